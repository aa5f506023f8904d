#include "core/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace FilePaths {

QString identity(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath(); // empty for a file that does not exist
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

namespace {

// The file a path names as the system knows it, whatever the path: a hard link or a folder seen
// through a bind mount names the same file under another path.
std::optional<std::pair<quint64, quint64>> fileIdentity(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0)
        return std::pair<quint64, quint64>(quint64(status.st_dev), quint64(status.st_ino));
#else
    Q_UNUSED(path);
#endif
    return std::nullopt;
}

} // namespace

bool isSameFile(const QString& one, const QString& other) {
    if (one.isEmpty() || other.isEmpty())
        return false;
    const auto oneFile = fileIdentity(one);
    const auto otherFile = fileIdentity(other);
    if (oneFile && otherFile)
        return *oneFile == *otherFile;
    return identity(one) == identity(other);
}

bool isUsableStoredPath(const QString& text) {
    if (text.isEmpty() || text.size() > maximumLength || !QDir::isAbsolutePath(text))
        return false;
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString firstExistingFolder(const QStringList& folders) {
    for (const QString& folder : folders)
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return {};
}

} // namespace FilePaths
