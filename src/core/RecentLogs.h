#pragma once

#include <QString>
#include <QStringList>

/// The logs opened or saved last, most recent first, as the File menu lists them and the
/// settings keep them. Each log is in it once, however its path was written.
class RecentLogs {
public:
    static constexpr int maximum = 9;

    RecentLogs() = default;
    /// The list as the settings held it: each path is taken as add() would take it, so a second
    /// mention of a log and any beyond the ninth are left out. Paths that cannot be a log's
    /// (FilePaths::isUsableStoredPath) are left out too.
    explicit RecentLogs(const QStringList& stored);

    const QStringList& paths() const { return m_paths; }
    bool isEmpty() const { return m_paths.isEmpty(); }

    /// `path` comes first, taken out from further down if it was there; the tenth log goes.
    void add(const QString& path);
    void remove(const QString& path);
    void clear() { m_paths.clear(); }
    /// Takes out the logs whose files are gone.
    void removeMissing();
    /// Whether the file of `path` is gone.
    static bool isMissing(const QString& path);

    /// The menu caption of entry `index` (from 0): "&1 week.dat", its access key the number.
    /// Ampersands in the name stay text; a very long name is shortened in the middle.
    static QString menuText(int index, const QString& path);

private:
    QStringList m_paths;
};
