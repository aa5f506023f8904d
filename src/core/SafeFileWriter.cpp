/*
 * Writes whole files so a failure never leaves a half-written one in place. write() goes through
 * SafeFileStream, which stages the bytes in a temporary file and commits it. writeInPlace() serves
 * folders where no temporary file can be made: it reads the old content, guards it with KeptCopy,
 * rewrites the file and restores it on failure. writeAll() feeds a device in 4 MiB parts and
 * reports progress, and syncFolder() flushes a folder's entries.
 */
#include "core/SafeFileWriter.h"

#include "core/Errors.h"
#include "core/KeptCopy.h"
#include "core/LongTask.h"
#include "core/SafeFileStream.h"
#include "core/StringTable.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

QString fullPathOf(const QString& fileName) {
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

void SafeFileWriter::write(const QString& fileName, const QByteArray& bytes,
                           TaskProgress* progress) {
    // A target that is not an ordinary file is refused here, before any byte is written. A failed
    // append is held by the stream and thrown by commit(); on that throw the stream's destructor
    // discards the temporary file.
    SafeFileStream file(fileName);
    file.append(bytes, progress);
    file.commit(progress);
}

void SafeFileWriter::writeInPlace(const QString& fileName, const QByteArray& bytes,
                                  TaskProgress* progress) {
    const QString fullPath = fullPathOf(fileName);
    QFile old(fileName);
    if (!old.open(QIODevice::ReadOnly))
        throw TarnbyError(StringTable::cannotCreateFile().arg(fullPath, old.errorString()));
    const QByteArray previous = old.readAll();
    // readAll() returns whatever it managed to read, so the error check is what keeps a short read
    // from being kept as the whole old content.
    if (old.error() != QFileDevice::NoError)
        throw TarnbyError(StringTable::cannotCreateFile().arg(fullPath, old.errorString()));
    old.close();

    // Whatever ends this write, a kill or a power cut included, the old content stays whole
    // somewhere from here on.
    KeptCopy kept(fileName, previous, bytes);
    // Returns a null string on success, or else the system's reason. The fsync makes sure the new
    // bytes are on the disk before the kept copy is settled.
    const auto rewrite = [&](const QByteArray& content, TaskProgress* shown) {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
            !writeAll(file, content, shown))
            return file.errorString();
        if (::fsync(file.handle()) != 0)
            return QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    };
    const QString reason = rewrite(bytes, progress);
    if (reason.isNull()) {
        kept.settle();
        return;
    }
    // The old content is written back without progress. If that succeeds, the file is as it was,
    // so the copy is no longer needed.
    if (rewrite(previous, nullptr).isNull()) {
        kept.settle();
        throw TarnbyError(StringTable::cannotWriteFile().arg(fullPath, reason) + u". "_s +
                          StringTable::fileAsItWas());
    }
    // The copy and its marker stay: the next start offers the copy back too.
    throw TarnbyError(StringTable::cannotWriteFile().arg(fullPath, reason) + u". "_s +
                      StringTable::fileKeptAside().arg(QDir::toNativeSeparators(kept.path())));
}

bool SafeFileWriter::syncFolder(const QString& folder) {
    const int descriptor =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

bool SafeFileWriter::writeAll(QIODevice& device, QByteArrayView bytes, TaskProgress* progress) {
    // In parts, so that the progress of a large file can be shown.
    constexpr qsizetype part = qsizetype(4) << 20;
    while (!bytes.isEmpty()) {
        // For example, 10 MiB goes out as 4, 4 and 2 MiB. A short write of 1 MiB slices off only
        // that much and retries the rest, while zero or less counts as refusal.
        const qint64 written = device.write(bytes.data(), std::min(bytes.size(), part));
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
        if (progress)
            progress->advance(written);
    }
    return true;
}
