#pragma once

#include "core/RecentLogs.h"

#include <QList>
#include <QObject>

class QAction;
class QMenu;

/// The logs used last, listed in the File menu before Exit: "&1 week.dat" to "&9 ...", each
/// with its full path as its tool tip and status tip. A log whose file is gone shows disabled,
/// and "Remove Missing Logs" takes such logs out; "Clear Recent Logs" empties the list. The
/// list is brought up to date whenever the menu opens.
class RecentLogsMenu : public QObject {
    Q_OBJECT
public:
    /// The entries go into `fileMenu` before `before`.
    RecentLogsMenu(QMenu& fileMenu, QAction* before, QObject* parent = nullptr);

    const QStringList& paths() const { return m_logs.paths(); }
    /// The list kept from the last run.
    void setPaths(const QStringList& paths);
    /// A log opened or saved: it comes first.
    void add(const QString& path);

signals:
    /// The user chose the log of `path`.
    void openRequested(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QAction* addItem(const QString& text, const char* name);

    QMenu& m_menu;
    QAction* m_before;
    RecentLogs m_logs;
    QList<QAction*> m_items;
};
