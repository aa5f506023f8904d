/*
 * Reads a file only when it is a regular file, and only up to a size bound. On Unix the path is
 * checked with stat or lstat before anything is opened, then opened without blocking, and without
 * following a link when links are refused. The opened descriptor is then checked again with fstat,
 * and its size is compared with the bound before any bytes are allocated. Elsewhere,
 * std::filesystem gives the type and QFile reads the file. The refused, missing and tooLarge
 * helpers build every Result that reports no bytes.
 */
#include "core/RegularFileReader.h"

#include "core/StringTable.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace RegularFileReader {

namespace {

// A Refused result carries only its reason; its bytes stay empty and its size 0.
Result refused(const QString& reason) {
    Result result;
    result.status = Result::Refused;
    result.reason = reason;
    return result;
}

// A default Result has status Missing, so an empty one reports that nothing is at the path.
Result missing() {
    return {};
}

Result tooLarge() {
    return refused(StringTable::tooLargeToRead());
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

// A file that vanished between the check and the open reports Missing, not an error; any other
// errno becomes the system's own message.
Result reasonOf(int error) {
    if (error == ENOENT)
        return missing();
    // O_NOFOLLOW met a link after all: it was put there since it was looked at.
    if (error == ELOOP)
        return refused(StringTable::isALink());
    return refused(qt_error_string(error));
}

// Owns one descriptor and closes it on every return from read. Copying is deleted, so the
// descriptor cannot be closed twice. A negative descriptor from a failed open is never closed.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

// lstat reports a link as Other, whatever it points to; any failure of lstat, not only a missing
// file, gives Nothing.
Kind kindOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return Kind::Nothing;
    return S_ISREG(info.st_mode) ? Kind::RegularFile : Kind::Other;
}

Result read(const QString& path, qint64 maximumSize, qint64 bytesWanted, Links links) {
    const QByteArray name = QFile::encodeName(path);
    const bool follow = links == Links::Follow;
    // Looked at first, so a pipe is never opened at all; then opened without following a link
    // and without waiting, and looked at again through the descriptor, in case it was swapped.
    struct stat info {};
    // With Follow, stat describes the link's target, so the S_ISLNK test can only succeed when
    // links are refused and lstat is used.
    if ((follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        return reasonOf(errno);
    if (S_ISLNK(info.st_mode))
        return refused(StringTable::isALink());
    if (!S_ISREG(info.st_mode))
        return refused(StringTable::isNotARegularFile());
    // O_NONBLOCK keeps the open from waiting on a pipe swapped in since the check; O_CLOEXEC keeps
    // the descriptor out of child processes.
    const Descriptor file(
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW)));
    if (file.fd() < 0)
        return reasonOf(errno);
    // The object actually opened is checked again, and its size is the one used below.
    if (::fstat(file.fd(), &info) != 0)
        return reasonOf(errno);
    if (!S_ISREG(info.st_mode))
        return refused(StringTable::isNotARegularFile());
    // The size is refused before any buffer is sized, so a huge file never allocates.
    if (info.st_size > maximumSize)
        return tooLarge();

    Result result;
    result.status = Result::Read;
    result.size = info.st_size;
    // A file that grows meanwhile is read no further than its size when it was looked at.
    const qint64 wanted = std::clamp<qint64>(bytesWanted, 0, info.st_size);
    result.bytes.resize(wanted);
    qint64 done = 0;
    // One read call may return fewer bytes than asked, so reading repeats until the wanted count
    // or end of file.
    while (done < wanted) {
        const ssize_t got =
            ::read(file.fd(), result.bytes.data() + done, static_cast<std::size_t>(wanted - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return reasonOf(errno);
        if (got == 0)
            break; // it shrank meanwhile
        done += got;
    }
    // The buffer is cut down to what arrived when the file shrank, so bytes never ends in unread
    // zeroes.
    result.bytes.truncate(done);
    return result;
}

#else

Kind kindOf(const QString& path) {
    std::error_code error;
    const auto status =
        std::filesystem::symlink_status(QFileInfo(path).filesystemFilePath(), error);
    if (error || status.type() == std::filesystem::file_type::not_found)
        return Kind::Nothing;
    return status.type() == std::filesystem::file_type::regular ? Kind::RegularFile : Kind::Other;
}

// The type is checked by path before QFile opens the file, and the size is taken from the opened
// file.
Result read(const QString& path, qint64 maximumSize, qint64 bytesWanted, Links links) {
    std::error_code error;
    const auto status =
        links == Links::Follow
            ? std::filesystem::status(QFileInfo(path).filesystemFilePath(), error)
            : std::filesystem::symlink_status(QFileInfo(path).filesystemFilePath(), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return missing();
    if (status.type() == std::filesystem::file_type::symlink)
        return refused(StringTable::isALink());
    if (status.type() != std::filesystem::file_type::regular)
        return refused(StringTable::isNotARegularFile());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? refused(file.errorString()) : missing();
    if (file.size() > maximumSize)
        return tooLarge();
    Result result;
    result.status = Result::Read;
    result.size = file.size();
    result.bytes = file.read(std::clamp<qint64>(bytesWanted, 0, result.size));
    return result;
}

#endif

} // namespace RegularFileReader
