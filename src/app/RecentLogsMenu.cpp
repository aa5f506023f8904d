/*
 * Keeps the File menu's recent-log items in step with a RecentLogs list. setPaths and add change
 * the list and call rebuild, and so does every opening of the menu. rebuild removes every item it
 * made before and then inserts a fresh set before m_before: one item per path, Remove Missing Logs
 * when a path is missing, then Clear Recent Logs and a separator. m_items records exactly those
 * items, and the tool-tip filter checks it before it shows anything.
 */
#include "app/RecentLogsMenu.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace {

// The object name that marks a log's item. The two command items get other names, so the filter
// can tell them apart.
constexpr char logItemName[] = "recentLog";

} // namespace

RecentLogsMenu::RecentLogsMenu(QMenu& fileMenu, QAction* before, QObject* parent)
    : QObject(parent), m_menu(fileMenu), m_before(before) {
    // A file's name alone can be the same in two folders: the tool tip tells them apart.
    m_menu.installEventFilter(this);
    connect(&m_menu, &QMenu::aboutToShow, this, &RecentLogsMenu::rebuild);
}

bool RecentLogsMenu::eventFilter(QObject* watched, QEvent* event) {
    // Only the logs show their tool tips: the menu's other items would repeat their captions.
    if (watched == &m_menu && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QAction* item = m_menu.actionAt(help->pos());
        // An item not made here, or one of the two commands, falls through to the menu's own
        // handling.
        if (item && m_items.contains(item) &&
            item->objectName() == QLatin1StringView(logItemName)) {
            QToolTip::showText(help->globalPos(), item->toolTip(), &m_menu);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RecentLogsMenu::setPaths(const QStringList& paths) {
    m_logs = RecentLogs(paths);
    rebuild();
}

void RecentLogsMenu::add(const QString& path) {
    m_logs.add(path);
    rebuild();
}

// The menu owns the item, and m_items records it so that the next rebuild removes it.
QAction* RecentLogsMenu::addItem(const QString& text, const char* name) {
    auto* item = new QAction(text, &m_menu);
    item->setObjectName(QLatin1String(name));
    m_menu.insertAction(m_before, item);
    m_items << item;
    return item;
}

void RecentLogsMenu::rebuild() {
    // Later, not now: the item chosen may be the one whose signal is running.
    for (QAction* item : std::as_const(m_items)) {
        m_menu.removeAction(item);
        item->deleteLater();
    }
    m_items.clear();
    // An empty list leaves no items at all, not even Clear or the separator.
    if (m_logs.isEmpty())
        return;

    bool anyMissing = false;
    const QStringList& paths = m_logs.paths();
    for (int index = 0; index < paths.size(); ++index) {
        const QString path = paths.at(index);
        // Index 0 is the first path in the list, the log added last.
        QAction* item = addItem(RecentLogs::menuText(index, path), logItemName);
        item->setToolTip(path);
        item->setStatusTip(path);
        const bool missing = RecentLogs::isMissing(path);
        item->setEnabled(!missing);
        anyMissing = anyMissing || missing;
        // The path is captured by value, so the slot opens the log this item showed even after the
        // list changes.
        connect(item, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    }
    if (anyMissing) {
        QAction* removeMissing = addItem(tr("Remove &Missing Logs"), "removeMissingLogs");
        removeMissing->setStatusTip(tr("Takes the logs whose files are gone out of this list"));
        connect(removeMissing, &QAction::triggered, this, [this] {
            m_logs.removeMissing();
            rebuild();
        });
    }
    QAction* clear = addItem(tr("Clear Recent &Logs"), "clearRecentLogs");
    clear->setStatusTip(tr("Empties this list; the logs themselves stay as they are"));
    connect(clear, &QAction::triggered, this, [this] {
        m_logs.clear();
        rebuild();
    });
    // The separator goes into m_items as well, so it is removed with the rest. It sits between the
    // logs and m_before.
    m_items << m_menu.insertSeparator(m_before);
}
