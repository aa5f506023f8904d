#include "core/SafeFileWriter.h"

#include "core/Errors.h"
#include "core/LongTask.h"
#include "core/SafeFileStream.h"
#include "core/StringTable.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

QString fullPathOf(const QString& fileName) {
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

// Keeps the old content of a file that could be neither rewritten nor put back, so that nothing
// is lost; returns where, or an empty name when even that failed.
QString keepAside(const QString& fileName, const QByteArray& previous) {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/unsaved"_s;
    const QString copy = folder + u'/' +
                         QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmsszzz-"_s) +
                         QFileInfo(fileName).fileName();
    try {
        if (!QDir().mkpath(folder))
            return {};
        SafeFileWriter::write(copy, previous);
        return QDir::toNativeSeparators(copy);
    } catch (const TarnbyError&) {
        return {};
    }
}

} // namespace

void SafeFileWriter::write(const QString& fileName, const QByteArray& bytes,
                           TaskProgress* progress) {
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
    if (old.error() != QFileDevice::NoError)
        throw TarnbyError(StringTable::cannotCreateFile().arg(fullPath, old.errorString()));
    old.close();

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
    if (reason.isNull())
        return;
    if (rewrite(previous, nullptr).isNull())
        throw TarnbyError(StringTable::cannotWriteFile().arg(fullPath, reason) + u". "_s +
                          StringTable::fileAsItWas());
    const QString copy = keepAside(fileName, previous);
    throw TarnbyError(
        StringTable::cannotWriteFile().arg(fullPath, reason) + u". "_s +
        (copy.isEmpty() ? StringTable::fileNotPutBack() : StringTable::fileKeptAside().arg(copy)));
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
