/*
 * Keeps the list's rows as the log's positions in m_shown, or keeps no list at all while every row
 * shows in the log's order, and answers Qt's proxy calls by translating through it. setFilter and
 * setRowSort work out the new list with work(), through the runner for a large log, and then swap
 * it in with changeLayout so that persistent indexes follow their rows. Each change the log
 * signals is mirrored. In log order it passes straight through. Otherwise rows are shifted, shown,
 * hidden or moved one at a time, or the whole list is redone as a new layout past
 * rowsToldOneByOne. positionOf answers from m_positions, which is rebuilt after any step sets
 * m_positionsStale.
 */
#include "core/ShownRowsModel.h"

#include "core/LongTask.h"
#include "core/RowRuns.h"
#include "core/StringTable.h"

#include <algorithm>
#include <numeric>

namespace {

// The list 0 to count-1 in order: count 3 gives {0, 1, 2}.
QList<int> everyRow(qsizetype count) {
    QList<int> rows(count);
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

} // namespace

ShownRowsModel::ShownRowsModel(const EventLogModel& log, FormatSettings settings,
                               LongTaskRunner* runner, QObject* parent)
    : QAbstractProxyModel(parent), m_log(log), m_settings(std::move(settings)), m_runner(runner),
      m_sorter(RowSort(), m_settings) {
    // Qt's proxies take a source they could change; this one only shows the log, whose rows
    // change through the log's history alone.
    QAbstractProxyModel::setSourceModel(const_cast<EventLogModel*>(&log));
    // Each change of the log reaches the list only through these handlers, which turn log
    // positions into the positions shown.
    connect(&log, &QAbstractItemModel::rowsAboutToBeInserted, this,
            &ShownRowsModel::logRowsAboutToBeInserted);
    connect(&log, &QAbstractItemModel::rowsInserted, this, &ShownRowsModel::logRowsInserted);
    connect(&log, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &ShownRowsModel::logRowsAboutToBeRemoved);
    connect(&log, &QAbstractItemModel::rowsRemoved, this, &ShownRowsModel::logRowsRemoved);
    connect(&log, &QAbstractItemModel::dataChanged, this, &ShownRowsModel::logDataChanged);
    connect(&log, &QAbstractItemModel::modelAboutToBeReset, this,
            &ShownRowsModel::logAboutToBeReset);
    connect(&log, &QAbstractItemModel::modelReset, this, &ShownRowsModel::logReset);
    connect(&log, &QAbstractItemModel::headerDataChanged, this,
            &QAbstractItemModel::headerDataChanged);
}

void ShownRowsModel::setFilter(const RowFilter& filter) {
    if (filter == m_filter)
        return;
    // No active filter and no sort means the list is the log itself: no row list is built, and
    // m_shown is left empty.
    const bool everything = !filter.isActive() && !m_sort.isOn();
    QList<int> shown;
    // The rows are worked out before anything changes, so a throw from work leaves every field as
    // it was.
    if (!everything)
        shown = work(StringTable::filteringLog(), filter, m_sort);
    std::optional<RowMatcher> matcher;
    if (filter.isActive())
        matcher.emplace(filter, m_settings);
    // All four fields change together between the layout signals, so the list never sees a filter
    // paired with rows it did not choose.
    changeLayout([&] {
        m_filter = filter;
        m_matcher = std::move(matcher);
        m_allInLogOrder = everything;
        m_shown = std::move(shown);
    });
}

void ShownRowsModel::setRowSort(const RowSort& sort) {
    if (sort == m_sort)
        return;
    const bool everything = !m_filter.isActive() && !sort.isOn();
    QList<int> shown;
    if (!everything)
        shown = work(StringTable::sortingLog(), m_filter, sort);
    // The sorter is built before the layout change, so nothing in the change itself has to build
    // anything.
    RowSorter sorter(sort, m_settings);
    changeLayout([&] {
        m_sort = sort;
        m_sorter = std::move(sorter);
        m_allInLogOrder = everything;
        m_shown = std::move(shown);
    });
}

QList<int> ShownRowsModel::work(const QString& title, const RowFilter& filter,
                                const RowSort& sort) const {
    // The work has copies of its own: the rows are shared, not copied.
    const EventRows rows = m_log.rows();
    // compute reads these copies rather than m_shown, m_filter and m_sort.
    const QList<int> current = shownLogRows();
    const RowFilter currentFilter = m_filter;
    const RowSort currentSort = m_sort;
    const FormatSettings& settings = m_settings;
    QList<int> result;
    const auto compute = [&](TaskProgress* progress) {
        // Only the sort changed, so the same rows are just reordered. With the sort off, sorting
        // the positions restores the log's order: {7, 2, 5} becomes {2, 5, 7}.
        if (filter == currentFilter) { // only the order changes
            result = current;
            if (sort.isOn())
                RowSorter(sort, settings).sortRows(rows, result, progress);
            else
                std::sort(result.begin(), result.end());
            return;
        }
        const RowMatcher matcher(filter, settings);
        // Typing on in the search field: only the rows shown can still match, in their order.
        if (sort == currentSort && RowMatcher::narrows(filter, currentFilter)) {
            // The sort is unchanged, so the current rows are already in its order and
            // matchingAmong keeps it.
            result = matcher.matchingAmong(rows, current, progress);
            return;
        }
        // Otherwise every row is matched afresh (every row is taken when the filter is off) and
        // then sorted.
        result = filter.isActive() ? matcher.matchingRows(rows, progress) : everyRow(rows.size());
        RowSorter(sort, settings).sortRows(rows, result, progress);
    };
    // Only a log of largeLog rows or more goes to the runner, with the title it shows. A smaller
    // log, or a model without a runner, computes on the spot with no progress.
    if (m_runner && rows.size() >= largeLog)
        m_runner->run(title, [&](TaskProgress& progress) { compute(&progress); });
    else
        compute(nullptr);
    return result;
}

// Works from the current matcher and sorter, over the whole log, without progress.
QList<int> ShownRowsModel::showAfresh() const {
    QList<int> shown =
        m_matcher ? m_matcher->matchingRows(m_log.rows()) : everyRow(m_log.rowCount());
    m_sorter.sortRows(m_log.rows(), shown);
    return shown;
}

void ShownRowsModel::changeLayout(const std::function<void()>& change) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The list's selection and current row are held as persistent indexes: each follows its
    // row of the log to wherever it is shown now, or goes with it.
    const QModelIndexList before = persistentIndexList();
    // Each persistent index's log row is read before the change, while logRowAt still reads the
    // old list; -1 marks an index outside the rows.
    QList<int> logRows;
    logRows.reserve(before.size());
    for (const QModelIndex& index : before)
        logRows.append(index.row() >= 0 && index.row() < rowCount() ? logRowAt(index.row()) : -1);
    change();
    // The cache must be marked stale before positionOf runs below, or it would answer from the old
    // list.
    m_positionsStale = true;
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int position = logRows[i] >= 0 ? positionOf(logRows[i]) : -1;
        // A row now hidden gets an invalid index, so it drops out of the selection.
        after.append(position >= 0 ? index(position, before[i].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    // Sent after layoutChanged, so that totals are counted from the new list.
    emit shownRowsChanged();
}

// `position` must be below rowCount(); in log order it is returned unchecked.
int ShownRowsModel::logRowAt(int position) const {
    return m_allInLogOrder ? position : m_shown.at(position);
}

int ShownRowsModel::positionOf(int logRow) const {
    if (logRow < 0 || logRow >= m_log.rowCount())
        return -1;
    if (m_allInLogOrder)
        return logRow;
    // Unsorted, m_shown is ascending, so a binary search finds the row: with {2, 5, 9}, row 5
    // gives 1 and row 6 gives -1.
    if (!m_sort.isOn()) {
        const auto found = std::lower_bound(m_shown.begin(), m_shown.end(), logRow);
        return found != m_shown.end() && *found == logRow ? int(found - m_shown.begin()) : -1;
    }
    // A sorted list cannot be searched, so a table from log row to position is rebuilt once after
    // each change; later lookups are direct.
    if (m_positionsStale) {
        m_positions.assign(std::size_t(m_log.rowCount()), -1);
        for (qsizetype position = 0; position < m_shown.size(); ++position)
            if (const auto row = std::size_t(m_shown[position]); row < m_positions.size())
                m_positions[row] = int(position);
        m_positionsStale = false;
    }
    return m_positions[std::size_t(logRow)];
}

QList<int> ShownRowsModel::shownLogRows() const {
    return m_allInLogOrder ? everyRow(m_log.rowCount()) : m_shown;
}

EventRows ShownRowsModel::shownRows() const {
    if (m_allInLogOrder)
        return m_log.rows();
    EventRows rows;
    rows.reserve(m_shown.size());
    for (const int row : m_shown)
        rows.append(m_log.row(row));
    return rows;
}

// Unsorted, m_shown is already in log order.
EventLogModel::Totals ShownRowsModel::shownTotals() const {
    if (m_allInLogOrder)
        return m_log.totals();
    if (!m_sort.isOn())
        return m_log.totalsOf(m_shown);
    // Sorted, the rows shown are gathered in log order by asking positionOf about every log row,
    // since totals are summed in log order.
    QList<int> inLogOrder;
    inLogOrder.reserve(m_shown.size());
    for (int row = 0; row < m_log.rowCount(); ++row)
        if (positionOf(row) >= 0)
            inLogOrder.append(row);
    return m_log.totalsOf(inLogOrder);
}

bool ShownRowsModel::matches(int logRow) const {
    // With no matcher, because the filter is off, every row matches.
    return !m_matcher || m_matcher->matches(m_log.row(logRow));
}

int ShownRowsModel::placeFor(int logRow) const {
    if (m_sort.isOn())
        return int(m_sorter.insertionPoint(m_log.rows(), m_shown, logRow));
    // Unsorted, the new row goes at the ascending list's lower bound: with {2, 5, 9}, row 6 goes
    // at 2.
    return int(std::lower_bound(m_shown.begin(), m_shown.end(), logRow) - m_shown.begin());
}

void ShownRowsModel::showRow(int logRow) {
    // `logRow` must not be shown already, or it would appear twice.
    const int position = placeFor(logRow);
    beginInsertRows({}, position, position);
    m_shown.insert(position, logRow);
    m_positionsStale = true;
    endInsertRows();
}

void ShownRowsModel::shiftRowsFrom(int first, int by) {
    // Shown log positions at or past `first` move by `by`. Inserting log rows 4 and 5 (first 4, by
    // 2) turns a shown 7 into 9; removing them uses first 6 and by -2.
    for (int& row : m_shown)
        if (row >= first)
            row += by;
    m_positionsStale = true;
}

void ShownRowsModel::logRowsAboutToBeInserted(const QModelIndex&, int first, int last) {
    // In log order each change of the log is a change of this model at the same positions, so
    // begin and end pair with the log's own signals.
    if (m_allInLogOrder)
        beginInsertRows({}, first, last);
}

void ShownRowsModel::logRowsInserted(const QModelIndex&, int first, int last) {
    if (m_allInLogOrder) {
        endInsertRows();
        emit shownRowsChanged();
        return;
    }
    // Shown rows at or past the insertion are shifted first, so that m_shown names log rows as
    // they are after the insert and cannot collide with the new ones.
    shiftRowsFrom(first, last - first + 1);
    QList<int> arrived(last - first + 1);
    std::iota(arrived.begin(), arrived.end(), first);
    if (m_matcher)
        arrived = m_matcher->matchingAmong(m_log.rows(), arrived);
    if (arrived.isEmpty())
        return;
    // Up to rowsToldOneByOne matching new rows are inserted one by one in their places; more are
    // merged into the list and the whole list is reordered as one layout change.
    if (arrived.size() <= rowsToldOneByOne) {
        for (const int row : arrived)
            showRow(row);
        emit shownRowsChanged();
        return;
    }
    changeLayout([&] {
        QList<int> shown = m_shown + arrived;
        if (m_sort.isOn())
            m_sorter.sortRows(m_log.rows(), shown);
        else
            std::sort(shown.begin(), shown.end());
        m_shown = std::move(shown);
    });
}

void ShownRowsModel::logRowsAboutToBeRemoved(const QModelIndex&, int first, int last) {
    if (m_allInLogOrder) {
        beginRemoveRows({}, first, last);
        return;
    }
    // The rows go from the list while the log still holds them, so the list may still read them.
    QList<int> leaving;
    for (qsizetype position = 0; position < m_shown.size(); ++position)
        if (m_shown[position] >= first && m_shown[position] <= last)
            leaving.append(int(position));
    if (leaving.isEmpty())
        return;
    // Each run is taken out as one block of `count` positions starting at `first`.
    const QList<RowRun> runs = rowRunsOf(leaving);
    // More than rowsToldOneByOne runs are removed as a single layout change.
    if (runs.size() > rowsToldOneByOne) {
        changeLayout([&] {
            m_shown.removeIf([first, last](int row) { return row >= first && row <= last; });
        });
        return;
    }
    // Runs go from the last back, so removing one does not move the positions of those before it.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginRemoveRows({}, run->first, run->first + run->count - 1);
        m_shown.remove(run->first, run->count);
        m_positionsStale = true;
        endRemoveRows();
    }
}

void ShownRowsModel::logRowsRemoved(const QModelIndex&, int first, int last) {
    // Otherwise the shown rows past the removed ones are renumbered to the log positions they now
    // have.
    if (m_allInLogOrder)
        endRemoveRows();
    else
        shiftRowsFrom(last + 1, -(last - first + 1));
    emit shownRowsChanged();
}

void ShownRowsModel::logDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                    const QList<int>& roles) {
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    if (m_allInLogOrder) {
        emit dataChanged(index(topLeft.row(), topLeft.column()),
                         index(bottomRight.row(), bottomRight.column()), roles);
        emit shownRowsChanged();
        return;
    }
    // More than rowsToldOneByOne changed rows, shown or not, are worked out afresh in one layout
    // change.
    if (bottomRight.row() - topLeft.row() + 1 > rowsToldOneByOne) {
        changeLayout([&] { m_shown = showAfresh(); });
        return;
    }
    // Each changed row may now match or not, and may belong elsewhere in the sort.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const int at = positionOf(row);
        const bool shows = matches(row);
        if (at < 0) {
            if (shows)
                showRow(row);
            continue;
        }
        if (!shows) {
            beginRemoveRows({}, at, at);
            m_shown.remove(at);
            m_positionsStale = true;
            endRemoveRows();
            continue;
        }
        // To find the row's new place, it is taken out, placeFor is asked against the rest, and it
        // is put back where it was, so the list still matches what the view was told until
        // beginMoveRows.
        if (m_sort.isOn()) {
            m_shown.remove(at);
            const int to = placeFor(row);
            m_shown.insert(at, row);
            if (to != at) {
                // A move, not a removal and an insertion: the row keeps its selection.
                beginMoveRows({}, at, at, {}, to > at ? to + 1 : to);
                m_shown.remove(at);
                m_shown.insert(to, row);
                m_positionsStale = true;
                endMoveRows();
                continue;
            }
        }
        // The row stays where it was, so only its cells are refreshed.
        emit dataChanged(index(at, 0), index(at, columnCount() - 1), roles);
    }
    emit shownRowsChanged();
}

void ShownRowsModel::logAboutToBeReset() {
    beginResetModel();
}

void ShownRowsModel::logReset() {
    if (!m_allInLogOrder) {
        try {
            // The old list names rows of the log before the reset, so it is worked out afresh.
            m_shown = showAfresh();
        } catch (...) {
            // Out of memory for the list of rows shown: every row shows rather than none.
            m_filter = {};
            m_matcher.reset();
            m_sort = {};
            m_sorter = RowSorter(m_sort, m_settings);
            m_allInLogOrder = true;
            m_shown.clear();
        }
    }
    // Stale in both paths, since the log's rows are new.
    m_positionsStale = true;
    endResetModel();
    emit shownRowsChanged();
}

QModelIndex ShownRowsModel::mapToSource(const QModelIndex& proxyIndex) const {
    // An index of another model maps to nothing.
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    return m_log.index(logRowAt(proxyIndex.row()), proxyIndex.column());
}

QModelIndex ShownRowsModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid())
        return {};
    const int position = positionOf(sourceIndex.row());
    return position < 0 ? QModelIndex() : index(position, sourceIndex.column());
}

QModelIndex ShownRowsModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex ShownRowsModel::parent(const QModelIndex&) const {
    return {};
}

// The rows are flat, so a sibling is simply the index at that row and column.
QModelIndex ShownRowsModel::sibling(int row, int column, const QModelIndex&) const {
    return index(row, column);
}

int ShownRowsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_allInLogOrder ? m_log.rowCount() : int(m_shown.size());
}

int ShownRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_log.columnCount();
}

bool ShownRowsModel::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && rowCount() > 0;
}

QVariant ShownRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The headings are the log's whether or not any row shows.
    return m_log.headerData(section, orientation, role);
}
