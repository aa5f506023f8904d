#include "core/SafeFileWriter.h"

#include "core/Errors.h"
#include "core/LongTask.h"
#include "core/StringTable.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

void SafeFileWriter::write(const QString& fileName, const QByteArray& bytes,
                           TaskProgress* progress) {
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    QSaveFile file(fileName);
    // A folder that lets the file be rewritten but refuses new files (a shared folder with
    // restricted rights) has no room for the temporary copy; only there is the file written in
    // place.
    file.setDirectWriteFallback(true);
    // Unbuffered, every byte goes to the disk in a write of ours, whose failure carries the
    // system's reason. A write buffer would be flushed at the end, where a partial flush is
    // reported without one, and commit() would not even notice it failed (QTBUG-75077).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw TarnbyError(StringTable::cannotCreateFile.arg(fullPath, file.errorString()));
    if (!writeAll(file, bytes, progress)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw TarnbyError(StringTable::cannotWriteFile.arg(fullPath, reason));
    }
    if (!file.commit())
        throw TarnbyError(StringTable::cannotWriteFile.arg(fullPath, file.errorString()));
}

bool SafeFileWriter::writeAll(QIODevice& device, QByteArrayView bytes, TaskProgress* progress) {
    // In parts, so that the progress of a large file can be shown.
    constexpr qsizetype part = qsizetype(4) << 20;
    while (!bytes.isEmpty()) {
        const qint64 written = device.write(bytes.data(), std::min(bytes.size(), part));
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
        if (progress)
            progress->advance(written);
    }
    return true;
}
