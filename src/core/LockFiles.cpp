#include "core/LockFiles.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace LockFiles {

bool namesItsOwner(QByteArrayView content) {
    const qsizetype lineEnd = content.indexOf('\n');
    if (lineEnd < 0)
        return false;
    bool read = false;
    const qint64 process = content.first(lineEnd).toByteArray().toLongLong(&read);
    return read && process > 0;
}

#ifdef Q_OS_UNIX

bool removeIfUnheld(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Read only: a lock file may be read-only and still be cleared, its folder being ours.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The locks QLockFile's owner takes on it: flock() for programs on this machine, a record lock
    // for those on other machines sharing the folder, which a read lock of ours would meet.
    bool unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (unheld) {
        struct flock region {};
        region.l_type = F_RDLCK;
        region.l_whence = SEEK_SET;
        unheld = ::fcntl(fd, F_SETLK, &region) != -1;
    }
    // Still the file that was opened: another program may have cleared it and made its own.
    struct stat opened {};
    struct stat named {};
    const bool same = ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
                      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    const bool removed = unheld && same && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

#else

bool removeIfUnheld(const QString& path) {
    // Elsewhere QLockFile's owner keeps the file open without leave to delete it.
    return QFile::remove(path);
}

#endif

} // namespace LockFiles
