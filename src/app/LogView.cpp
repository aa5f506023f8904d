/*
 * Shows the shown-rows model as a list with one line to a row, and translates between list
 * positions and log rows: positions from the selection go through logRowAt, and log rows to select
 * go through positionOf. Columns start at the design's scaled widths. Once the window has passed
 * its width to fitCommentsTo, every viewport resize refits the Comments column. A heading click
 * runs the sort through runReported and then sets the indicator from the model's actual sort.
 * Enter, Home, End, Left and Right act as in a list, and the context menu shows only while
 * commands are enabled.
 */
#include "app/LogView.h"

#include "controls/DesignMetrics.h"
#include "controls/Hints.h"
#include "core/RowRuns.h"
#include "core/ShownRowsModel.h"
#include "prompts/CommandBoundary.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The list window's width in the design; commentsWidthFor gives any width beyond it to Comments.
constexpr int listWindowDesignWidth = 600;
constexpr int designCommentsWidth = 120;
// Column widths in design pixels; Comments is then set by the window's width.
constexpr int columnWidths[EventColumn::Count] = {75, 75, 75, 80, 80, 60, designCommentsWidth};

} // namespace

LogView::LogView(ShownRowsModel& model, UserPrompts& prompts, double scale, QWidget* parent)
    : QTableView(parent), m_model(model), m_prompts(prompts), m_scale(scale) {
    setObjectName(QStringLiteral("eventList"));
    setModel(&model);
    // One line of text to a row, as in a list: no grid, no row numbers, a row as high as a line.
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Fixed sections: no row is sized to its content, and each keeps the height set below.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is measured as the style would size one item showing a single character, so
    // rows follow the desktop's font rather than a fixed number.
    QStyleOptionViewItem line;
    initViewItemOption(&line);
    line.features |= QStyleOptionViewItem::HasDisplay;
    line.text = QStringLiteral("0");
    const int lineHeight =
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), this).height();
    verticalHeader()->setMinimumSectionSize(lineHeight);
    verticalHeader()->setDefaultSectionSize(lineHeight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The sort is the window's command, not the view's: it may take a while and may fail.
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(true);
    // Clearable lets a third click on a heading remove the indicator, which reaches sortBy as
    // column -1.
    horizontalHeader()->setSortIndicatorClearable(true);
    // Column -1 shows no indicator: the list starts in the log's own order.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // With the view's own sorting off, this signal is the only path from a heading click to a
    // sort.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &LogView::sortBy);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The design's widths, or wider where the desktop's font needs it for a heading.
    for (int column = 0; column < EventColumn::Count; ++column)
        setColumnWidth(column, std::max(DesignMetrics::scaled(scale, columnWidths[column]),
                                        horizontalHeader()->sectionSizeHint(column)));
    Hints::set(this, tr("The Log|The Event Log - Double click to edit the event"));
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowActivated(m_model.logRowAt(index.row())); });
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("eventListMenu"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &LogView::showMenu);
}

int LogView::commentsWidthFor(int outerWidth) {
    // Example: an outer width of 750 gives 120 + 150 = 270; any width up to 600 gives 120.
    return designCommentsWidth + std::max(0, outerWidth - listWindowDesignWidth);
}

void LogView::fitCommentsTo(int outerWidth) {
    m_outerWidth = outerWidth;
    fitComments();
}

void LogView::fitComments() {
    // The sum of the widths of the columns before Comments.
    int others = 0;
    for (int column = 0; column < EventColumn::Comments; ++column)
        others += columnWidth(column);
    const int designed = DesignMetrics::scaled(m_scale, commentsWidthFor(m_outerWidth));
    const int least = DesignMetrics::scaled(m_scale, designCommentsWidth);
    const int room = viewport()->width() - others;
    // The designed width is capped by the room left, but never below the least width, so a narrow
    // window gets a sideways scroll bar rather than a squeezed column. Example at scale 1, outer
    // width 700, others 440, viewport 600: designed 220, room 160, width 160.
    setColumnWidth(EventColumn::Comments, std::max(least, std::min(designed, room)));
}

bool LogView::viewportEvent(QEvent* event) {
    // The base class handles the event first, so the viewport already has its new size when
    // fitComments reads it.
    const bool handled = QTableView::viewportEvent(event);
    // m_outerWidth stays 0 until fitCommentsTo has run, so no resize refits before the window has
    // given its width.
    if (event->type() == QEvent::Resize && m_outerWidth > 0)
        fitComments();
    return handled;
}

QList<int> LogView::logRowsOf(const QModelIndexList& indexes) const {
    QList<int> positions;
    positions.reserve(indexes.size());
    for (const QModelIndex& index : indexes)
        positions.append(index.row());
    // Sorting the positions first gives the list's order; only then are they turned into log rows,
    // which can end up in any order.
    std::sort(positions.begin(), positions.end());
    for (int& row : positions)
        row = m_model.logRowAt(row);
    return positions;
}

QList<int> LogView::selectedRowsAsShown() const {
    return logRowsOf(selectionModel()->selectedRows());
}

QList<int> LogView::selectedRows() const {
    QList<int> rows = selectedRowsAsShown();
    // Sorted again, now by log row, for commands that act in the log's order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void LogView::selectRows(const QList<int>& rows) {
    QList<int> positions;
    // A negative position marks a row that does not show; such rows are skipped.
    for (const int row : rows)
        if (const int position = m_model.positionOf(row); position >= 0)
            positions.append(position);
    std::sort(positions.begin(), positions.end());
    QItemSelection selection;
    // Each run of positions becomes one range spanning every column, rather than one range per
    // row.
    for (const RowRun& run : rowRunsOf(positions))
        selection.select(m_model.index(run.first, 0),
                         m_model.index(run.first + run.count - 1, EventColumn::Count - 1));
    // ClearAndSelect drops any earlier selection, also when the selection is empty, so an empty
    // list clears it.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (positions.isEmpty())
        return;
    const QModelIndex first = m_model.index(positions.first(), 0);
    // NoUpdate moves the current index to the first selected row without touching the selection
    // just made.
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    scrollTo(first);
}

int LogView::firstSelectedPosition() const {
    int first = -1;
    // Keeps the least row over all selected indexes.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void LogView::selectRowShownAt(int position) {
    const int count = m_model.rowCount();
    // Clamped into the shown rows: a position past the end, as after deleting the last rows, picks
    // the last row. Example: with 10 rows shown, position 12 becomes 9.
    selectRows(count > 0 ? QList<int>{m_model.logRowAt(std::clamp(position, 0, count - 1))}
                         : QList<int>{});
}

int LogView::rowToEdit() const {
    const QModelIndex current = currentIndex();
    // The current index counts only when its row is also selected; otherwise the first selected
    // row in list order is used.
    if (current.isValid() && selectionModel()->isRowSelected(current.row()))
        return m_model.logRowAt(current.row());
    const QList<int> selected = selectedRowsAsShown();
    return selected.isEmpty() ? -1 : selected.first();
}

void LogView::sortBy(int column, Qt::SortOrder order) {
    // runReported reports a failure; the model's sort is read back afterwards, whatever happened.
    runReported(m_prompts, [&] { m_model.setRowSort({column, order}); });
    // The headings show the order the rows are in, also when the sort failed.
    const RowSort sort = m_model.rowSort();
    // Blocked so that setting the indicator does not emit sortIndicatorChanged and call sortBy
    // again.
    const QSignalBlocker quiet(horizontalHeader());
    horizontalHeader()->setSortIndicator(sort.column, sort.order);
}

void LogView::setContextActions(const QList<QAction*>& actions, QAction* defaultAction) {
    m_menu->clear();
    m_menu->addActions(actions);
    m_menu->setDefaultAction(defaultAction);
}

void LogView::keyPressEvent(QKeyEvent* event) {
    // Enter on a row edits it; without one, or while an event is timed, it goes on to the
    // window, where it starts and stops the timer. The number pad's Enter is the same key.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && m_commandsEnabled) {
        if (const int row = rowToEdit(); row >= 0) {
            emit rowActivated(row);
            return;
        }
    }
    // Every other key, and Enter when there is no row to edit, goes to the table's own handling.
    QTableView::keyPressEvent(event);
}

QModelIndex LogView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const int rows = model()->rowCount();
    switch (action) {
    case MoveHome:
    case MoveEnd:
        // With no rows there is no first or last row, so no index is given to move to.
        if (rows == 0)
            return {};
        // Keeps the current column, so the cursor moves only between rows.
        return model()->index(action == MoveHome ? 0 : rows - 1,
                              current.isValid() ? current.column() : 0);
    case MoveLeft:
    case MoveRight:
        horizontalScrollBar()->triggerAction(action == MoveLeft
                                                 ? QAbstractSlider::SliderSingleStepSub
                                                 : QAbstractSlider::SliderSingleStepAdd);
        // The current index comes back unchanged: only the view moves, by one step of the
        // horizontal scroll bar.
        return current;
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void LogView::showMenu(const QPoint& position) {
    // Below the rows too: Add Event needs no row.
    if (!m_commandsEnabled)
        return;
    // Emitted before popup, so whatever it updates is in place by the time the menu shows.
    emit aboutToShowMenu();
    m_menu->popup(viewport()->mapToGlobal(position));
}
