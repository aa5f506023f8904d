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
    if (!file.open(QIODevice::WriteOnly))
        throw TarnbyError(StringTable::cannotCreateFile.arg(fullPath, file.errorString()));
    // commit() does not notice when flushing its write buffer fails and would put a truncated
    // file in place of the old one (QTBUG-75077), so the buffer is flushed and checked first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw TarnbyError(StringTable::cannotWriteFile.arg(fullPath, reason));
    }
    if (!file.commit())
        throw TarnbyError(StringTable::cannotWriteFile.arg(fullPath, file.errorString()));
}
