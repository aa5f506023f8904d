#pragma once

#include <QList>
#include <QTreeView>

class EventLogModel;
class QMenu;

/// The event log as a list: one row per event in the columns of the log, rows picked one or
/// several at a time, a context menu of the commands on rows, and a double click or Enter on a
/// row to edit it.
class LogView : public QTreeView {
    Q_OBJECT
public:
    LogView(EventLogModel& model, double scale, QWidget* parent = nullptr);

    /// The width in design pixels that the Comments column gets in a window this wide (outer
    /// width, design pixels): everything beyond the design width goes to it.
    static int commentsWidthFor(int outerWidth);
    void fitCommentsTo(int outerWidth);

    /// The selected rows, in the order of the log.
    QList<int> selectedRows() const;
    /// Selects these rows alone and scrolls to the first of them.
    void selectRows(const QList<int>& rows);
    /// The row a command on one row acts on: the current row when it is selected, otherwise
    /// the first selected row; -1 when none is.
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

private:
    void showMenu(const QPoint& position);

    EventLogModel& m_model;
    double m_scale;
    QMenu* m_menu = nullptr;
    bool m_commandsEnabled = true;
};
