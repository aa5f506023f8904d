/*
 * Makes, finds and holds the markers of writes in place through POSIX descriptors and flock.
 * create writes a marker under a ".part" name, locks it, syncs it and only then renames it, so a
 * marker under its real name is always whole and held. takeIfUnheld and clearHalfMade take a
 * marker only when a non-blocking lock succeeds and the name still leads to the locked file. Each
 * InPlaceMarker owns its descriptor: a move hands it over and leaves -1 behind, closing it lets
 * the lock go, and the file stays until remove unlinks it.
 */
#include "core/InPlaceMarker.h"

#include "core/Errors.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A marker's name is its copy's, hidden and with this added. A copy's name begins with the time
// of its write, never with a dot, so no copy is ever taken for a marker, whatever its file's name.
const QString markerSuffix = u".writing"_s;
// A marker is written under this name first and renamed once whole and held: a marker under its
// own name is always whole, and always held while its write goes on.
const QString halfMadeSuffix = u".part"_s;

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A single write may take fewer bytes than asked, so it loops until all are written. An
// interrupted call is retried, and an error or a zero-byte write gives false.
bool writeWhole(int descriptor, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), std::size_t(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

// The descriptor of the regular file at `path` when nobody holds it; -1 otherwise.
int holdIfUnheld(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW refuses a symbolic link at the path. O_NONBLOCK keeps the open from waiting on a
    // special file such as a FIFO, which the S_ISREG test below then rejects.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    // Still the file of that name once held: its writer may have removed it meanwhile.
    struct stat held {};
    struct stat named {};
    // LOCK_NB fails at once when another program holds the lock. Comparing device and inode of the
    // held descriptor with the name's lstat catches a file unlinked or replaced between the open
    // and the lock.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::fstat(descriptor, &held) != 0 ||
        !S_ISREG(held.st_mode) || ::lstat(name.constData(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

QString InPlaceMarker::pathFor(const QString& copy) {
    const QFileInfo file(copy);
    // For example, the copy "/d/x.log" gives the marker "/d/.x.log.writing".
    return QDir(file.path()).filePath(u'.' + file.fileName() + markerSuffix);
}

QString InPlaceMarker::copyFor(const QString& marker) {
    const QFileInfo file(marker);
    const QString name = file.fileName();
    if (!name.startsWith(u'.') || !name.endsWith(markerSuffix))
        return {};
    // The reverse of pathFor: ".x.log.writing" gives "x.log" in the same folder. A name without
    // the leading dot or the suffix gives an empty path.
    return QDir(file.path()).filePath(name.sliced(1).chopped(markerSuffix.size()));
}

QStringList InPlaceMarker::markersIn(const QString& folder) {
    const QDir dir(folder);
    QStringList markers;
    // Hidden is needed because every marker name begins with a dot. Half-made names end in
    // ".part", so they are not listed here.
    for (const QString& name :
         dir.entryList({u".*"_s + markerSuffix}, QDir::Files | QDir::Hidden, QDir::Name))
        markers << dir.filePath(name);
    return markers;
}

void InPlaceMarker::clearHalfMade(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({u".*"_s + markerSuffix + halfMadeSuffix},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = dir.filePath(name);
        // A half-made file that its program still holds is being made now and is left alone. One
        // that nobody holds is unlinked while held, then closed.
        const int descriptor = holdIfUnheld(path);
        if (descriptor < 0)
            continue;
        ::unlink(QFile::encodeName(path).constData());
        ::close(descriptor);
    }
}

InPlaceMarker InPlaceMarker::create(const QString& path, QByteArrayView content) {
    const QString halfMade = path + halfMadeSuffix;
    const QByteArray halfMadeName = QFile::encodeName(halfMade);
    // O_EXCL makes the open fail when the half-made name already exists, so two writers never
    // share one.
    const int descriptor =
        ::open(halfMadeName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw TarnbyError(systemReason());
    const QByteArray name = QFile::encodeName(path);
    // The && chain stops at the first failure. The lock is taken before any byte is written, so
    // nobody can take the half-made file as unheld while it is being filled.
    const bool whole = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
                       writeWhole(descriptor, content) && ::fsync(descriptor) == 0;
    const bool named = whole && ::rename(halfMadeName.constData(), name.constData()) == 0;
    // syncFolder makes the rename itself durable. On either failure, the file is unlinked under
    // whichever name it has by then.
    if (!named || !SafeFileWriter::syncFolder(QFileInfo(path).absolutePath())) {
        // The reason is taken before unlink and close, which may change errno.
        const QString reason = systemReason();
        ::unlink(named ? name.constData() : halfMadeName.constData());
        ::close(descriptor);
        throw TarnbyError(reason);
    }
    return InPlaceMarker(path, descriptor);
}

std::optional<InPlaceMarker> InPlaceMarker::takeIfUnheld(const QString& path) {
    const int descriptor = holdIfUnheld(path);
    if (descriptor < 0)
        return std::nullopt;
    return InPlaceMarker(path, descriptor);
}

InPlaceMarker::InPlaceMarker(QString path, int descriptor)
    : m_path(std::move(path)), m_descriptor(descriptor) {}

InPlaceMarker::InPlaceMarker(InPlaceMarker&& other) noexcept
    : m_path(std::move(other.m_path)), m_descriptor(std::exchange(other.m_descriptor, -1)) {}

// The own descriptor is closed first, which lets its lock go before the other marker's is taken
// over.
InPlaceMarker& InPlaceMarker::operator=(InPlaceMarker&& other) noexcept {
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_path = std::move(other.m_path);
        m_descriptor = std::exchange(other.m_descriptor, -1);
    }
    return *this;
}

InPlaceMarker::~InPlaceMarker() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QByteArray InPlaceMarker::read(qint64 maximum) const {
    // It asks for one byte more than allowed so that a longer file shows as too long. pread at
    // explicit offsets leaves the descriptor's position untouched.
    QByteArray content(maximum + 1, Qt::Uninitialized);
    qint64 size = 0;
    while (size < content.size()) {
        const ssize_t got = ::pread(m_descriptor, content.data() + size,
                                    std::size_t(content.size() - size), off_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {};
        if (got == 0)
            break;
        size += got;
    }
    // With maximum 65536, a 70000-byte file reads 65537 bytes and gives empty.
    if (size > maximum)
        return {};
    content.truncate(size);
    return content;
}

void InPlaceMarker::remove() {
    // A file already gone (ENOENT) counts as removed. The descriptor, and so the lock, stays until
    // this object goes.
    if (::unlink(QFile::encodeName(m_path).constData()) != 0 && errno != ENOENT)
        throw TarnbyError(
            StringTable::cannotDeleteFile().arg(QDir::toNativeSeparators(m_path), systemReason()));
}
