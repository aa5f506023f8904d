#include "core/KeptCopy.h"

#include "core/Errors.h"
#include "core/InPlaceRecord.h"
#include "core/InterruptedWrites.h"
#include "core/RegularFileReader.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

bool isFree(const QString& path) {
    return RegularFileReader::kindOf(path) == RegularFileReader::Kind::Nothing;
}

// A name in `folder` that no copy and no marker has yet; the time in it tells the user which
// copy is which.
QString freshCopyPath(const QString& folder, const QString& fileName) {
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmsszzz-"_s);
    for (int attempt = 1;; ++attempt) {
        const QString path = QDir(folder).filePath(
            stamp + (attempt > 1 ? u"%1-"_s.arg(attempt) : QString()) + fileName);
        if (isFree(path) && isFree(InPlaceMarker::pathFor(path)))
            return path;
    }
}

// Written whole and flushed to the disk, with its entry in the folder, or not at all.
void writeCopy(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw TarnbyError(file.errorString());
    if (!SafeFileWriter::writeAll(file, bytes) || ::fsync(file.handle()) != 0 ||
        !SafeFileWriter::syncFolder(QFileInfo(path).absolutePath())) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QString::fromLocal8Bit(std::strerror(errno));
        file.close();
        QFile::remove(path);
        throw TarnbyError(reason);
    }
}

} // namespace

QString KeptCopy::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/unsaved"_s;
}

KeptCopy::KeptCopy(const QString& target, QByteArrayView previous, QByteArrayView next) {
    const QString where = folder();
    const QFileInfo file(target);
    const ContentDigest before = ContentDigest::of(previous);
    try {
        std::error_code error;
        std::filesystem::create_directories(QFileInfo(where).filesystemAbsoluteFilePath(), error);
        if (error)
            throw TarnbyError(QString::fromLocal8Bit(error.message()));
        m_path = freshCopyPath(where, file.fileName());
        // The marker first: a copy never stands without one, so none is ever left unnamed.
        m_marker = InPlaceMarker::create(
            InPlaceMarker::pathFor(m_path),
            InPlaceRecords::toBytes(
                {file.canonicalFilePath(), m_path,
                 DateTimeConversion::fromQDateTime(QDateTime::currentDateTime()), before,
                 ContentDigest::of(next)}));
        writeCopy(m_path, previous);
    } catch (const TarnbyError& error) {
        if (m_marker) {
            try {
                m_marker->remove();
            } catch (const TarnbyError&) {
            }
        }
        throw TarnbyError(StringTable::cannotWriteFile().arg(
            QDir::toNativeSeparators(file.absoluteFilePath()),
            StringTable::oldContentNotKept().arg(QDir::toNativeSeparators(where),
                                                 error.message())));
    }
    InterruptedWrites::settleWholeWritesOf(where, file.canonicalFilePath(), before);
}

void KeptCopy::settle() noexcept {
    // The copy before its marker: a marker without its copy is found whole at the next start,
    // while a copy without its marker would be named nowhere.
    if (!QFile::remove(m_path) && !isFree(m_path))
        return;
    try {
        m_marker->remove();
    } catch (const TarnbyError&) {
    }
}
