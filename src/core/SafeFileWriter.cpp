#include "core/SafeFileWriter.h"

#include "core/Errors.h"
#include "core/StringTable.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void SafeFileWriter::write(const QString& fileName, const QByteArray& bytes) {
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
    if (!writeAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw TarnbyError(StringTable::cannotWriteFile.arg(fullPath, reason));
    }
    if (!file.commit())
        throw TarnbyError(StringTable::cannotWriteFile.arg(fullPath, file.errorString()));
}

bool SafeFileWriter::writeAll(QIODevice& device, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qint64 written = device.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}
