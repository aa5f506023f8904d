#include "core/FilePaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace FilePaths {

QString identity(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath(); // empty for a file that does not exist
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool isSameFile(const QString& one, const QString& other) {
    return !one.isEmpty() && !other.isEmpty() && identity(one) == identity(other);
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
