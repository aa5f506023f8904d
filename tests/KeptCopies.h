#pragma once

#include "TestFiles.h"
#include "core/KeptCopy.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

/// The user's cache folder, where the old content of files written in place is kept, in a
/// temporary folder of its own for as long as this lives.
class TemporaryCacheFolder {
public:
    TemporaryCacheFolder()
        : m_wasSet(qEnvironmentVariableIsSet("XDG_CACHE_HOME")),
          m_saved(qgetenv("XDG_CACHE_HOME")) {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_folder.path()));
    }
    ~TemporaryCacheFolder() {
        if (m_wasSet)
            qputenv("XDG_CACHE_HOME", m_saved);
        else
            qunsetenv("XDG_CACHE_HOME");
    }
    TemporaryCacheFolder(const TemporaryCacheFolder&) = delete;
    TemporaryCacheFolder& operator=(const TemporaryCacheFolder&) = delete;

    /// Every name in the folder of the copies, markers included.
    static QStringList keptFiles() {
        return QDir(KeptCopy::folder())
            .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

private:
    QTemporaryDir m_folder;
    bool m_wasSet;
    QByteArray m_saved;
};

/// What a write in place of `path` from `before` to `after` leaves when its program is killed
/// once `written` bytes of `after` are in the file: the file cut there, and the old content kept
/// with its marker, held by nobody. Gives where the old content is kept.
inline QString leaveUnfinishedWrite(const QString& path, const QByteArray& before,
                                    const QByteArray& after, qsizetype written) {
    writeFile(path, before);
    const KeptCopy kept(path, before, after);
    writeFile(path, after.first(written));
    return kept.path();
}
