#include "core/RecentLogs.h"

#include "core/FilePaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Enough for any name a person gives a log; a longer one would stretch the menu off the screen.
constexpr qsizetype longestShownName = 60;

} // namespace

RecentLogs::RecentLogs(const QStringList& stored) {
    // The oldest first, so the first one stored ends up first again.
    for (auto path = stored.crbegin(); path != stored.crend(); ++path)
        if (FilePaths::isUsableStoredPath(*path))
            add(*path);
}

void RecentLogs::add(const QString& path) {
    if (path.isEmpty())
        return;
    remove(path);
    m_paths.prepend(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
    while (m_paths.size() > maximum)
        m_paths.removeLast();
}

void RecentLogs::remove(const QString& path) {
    const QString identity = FilePaths::identity(path);
    m_paths.removeIf(
        [&identity](const QString& kept) { return FilePaths::identity(kept) == identity; });
}

void RecentLogs::removeMissing() {
    m_paths.removeIf(&RecentLogs::isMissing);
}

bool RecentLogs::isMissing(const QString& path) {
    return !QFileInfo(path).isFile();
}

QString RecentLogs::menuText(int index, const QString& path) {
    QString name = QFileInfo(path).fileName();
    if (name.size() > longestShownName) {
        const qsizetype half = (longestShownName - 1) / 2;
        name = name.left(half) + QChar(0x2026) + name.right(half);
    }
    name.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(QString::number(index + 1), name);
}
