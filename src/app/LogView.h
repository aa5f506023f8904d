#pragma once

#include "core/RowSorter.h"

#include <QList>
#include <QTableView>

class QMenu;
class ShownRowsModel;
class UserPrompts;

/// The event log as a list: one row per event shown in the columns of the log, rows picked one
/// or several at a time, a context menu of the commands on rows, and a double click or Enter on
/// a row to edit it. A click on a heading sorts the rows by that column, a second click the
/// other way round, a third brings back the log's own order.
///
/// Rows are told to and from the commands as their positions in the log, whatever the list
/// shows: the filter and the sort never decide which event a command changes.
///
/// A table without its grid or row numbers, not a tree: a tree view keeps some forty bytes for
/// every row it could show, forty megabytes for a log of a million events.
class LogView : public QTableView {
    Q_OBJECT
public:
    /// A sort that fails (out of memory, say) goes to the general error report of `prompts`.
    LogView(ShownRowsModel& model, UserPrompts& prompts, double scale, QWidget* parent = nullptr);

    /// The width in design pixels that the Comments column gets in a window this wide (outer
    /// width, design pixels): everything beyond the design width goes to it.
    static int commentsWidthFor(int outerWidth);
    /// Gives the Comments column its width for a window this wide (outer width, design pixels),
    /// no wider than the list leaves it beside the other columns, where the desktop's font has
    /// made them wider than designed, and never narrower than designed. So the rows show whole
    /// without a sideways scroll bar wherever they can.
    void fitCommentsTo(int outerWidth);

    /// The selected rows, in the order of the log.
    QList<int> selectedRows() const;
    /// The selected rows, in the order the list shows them.
    QList<int> selectedRowsAsShown() const;
    /// Selects these rows alone, those of them that show, and scrolls to the first shown.
    void selectRows(const QList<int>& rows);
    /// Where the first selected row shows, or -1 when none is selected.
    int firstSelectedPosition() const;
    /// Selects the row shown at `position` alone, or the last row when fewer show; no row when
    /// none shows.
    void selectRowShownAt(int position);
    /// The row a command on one row acts on: the current row when it is selected, otherwise
    /// the first selected row shown; -1 when none is.
    int rowToEdit() const;

    /// The context menu: `actions`, with `defaultAction` in bold as what a double click does.
    void setContextActions(const QList<QAction*>& actions, QAction* defaultAction);
    /// Like the window's bars, the commands on rows rest while an event is timed.
    void setCommandsEnabled(bool enabled) { m_commandsEnabled = enabled; }

signals:
    /// A row was double-clicked, or Enter pressed on the selected rows.
    void rowActivated(int row);
    /// The context menu is about to show: the commands' state is brought up to date.
    void aboutToShowMenu();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// Home and End go to the first and the last row, Left and Right move the view sideways, as
    /// in a list; the row keys are a table's.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    /// The list's inside changed size (the window's, or a vertical scroll bar came or went).
    bool viewportEvent(QEvent* event) override;

private:
    void showMenu(const QPoint& position);
    void sortBy(int column, Qt::SortOrder order);
    void fitComments();
    /// The log's positions of the rows at these indexes, in the list's order.
    QList<int> logRowsOf(const QModelIndexList& indexes) const;

    ShownRowsModel& m_model;
    UserPrompts& m_prompts;
    double m_scale;
    int m_outerWidth = 0; // the window's, in design pixels; 0 until it is first fitted
    QMenu* m_menu = nullptr;
    bool m_commandsEnabled = true;
};
