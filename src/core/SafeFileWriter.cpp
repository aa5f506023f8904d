#include "SafeFileWriter.h"

#include "Errors.h"
#include "StringTable.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void SafeFileWriter::write(const QString& fileName, const QByteArray& bytes) {
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw TarnbyError(StringTable::cannotCreateFile.arg(fullPath, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw TarnbyError(QStringLiteral("Cannot write file \"%1\". %2").arg(fullPath, reason));
    }
    if (!file.commit())
        throw TarnbyError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fullPath, file.errorString()));
}
