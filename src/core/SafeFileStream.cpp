#include "core/SafeFileStream.h"

#include "core/Errors.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Small writes (a PDF writer's, for one) are gathered into parts this large.
constexpr qsizetype partSize = qsizetype(1) << 20;

// For tests and the crash harness: TARNBY_TEST_WRITE_IN_PLACE names a folder whose existing files
// are written in place, as in a folder that takes no new files. Making a real one (chattr +i)
// needs the superuser and a file system that has the flag.
bool writtenInPlaceForTests(const QFileInfo& target) {
    const QString folder = qEnvironmentVariable("TARNBY_TEST_WRITE_IN_PLACE");
    return !folder.isEmpty() && target.isFile() &&
           QFileInfo(folder).canonicalFilePath() ==
               QFileInfo(target.absolutePath()).canonicalFilePath();
}

} // namespace

SafeFileStream::SafeFileStream(const QString& fileName)
    : m_fileName(fileName),
      m_fullPath(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())),
      m_file(fileName) {
    refuseUnlessReplaceable(fileName);
    const QFileInfo target(fileName);
    m_inPlace = writtenInPlaceForTests(target);
    // Unbuffered, every byte goes to the disk in a write of ours, whose failure carries the
    // system's reason. A write buffer would be flushed at the end, where a partial flush is
    // reported without one, and commit() would not even notice it failed (QTBUG-75077).
    if (!m_inPlace && !m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (!target.exists() || !target.isWritable())
            throw TarnbyError(
                StringTable::cannotCreateFile().arg(m_fullPath, m_file.errorString()));
        m_inPlace = true;
    }
    QIODevice::open(QIODevice::WriteOnly);
}

void SafeFileStream::refuseUnlessReplaceable(const QString& fileName) {
    // Links are followed: a link to a device is a device.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile())
        throw TarnbyError(StringTable::cannotCreateFile().arg(
            QDir::toNativeSeparators(target.absoluteFilePath()),
            target.isDir() ? StringTable::isAFolder() : StringTable::isNotARegularFile()));
}

SafeFileStream::~SafeFileStream() {
    if (m_file.isOpen())
        m_file.cancelWriting(); // the temporary file goes with the stream
}

qint64 SafeFileStream::readData(char*, qint64) {
    return -1;
}

qint64 SafeFileStream::writeData(const char* data, qint64 length) {
    append(QByteArrayView(data, length));
    return length; // a failure is reported by commit(), naming the file
}

bool SafeFileStream::writeBuffer(TaskProgress* progress) {
    if (!SafeFileWriter::writeAll(m_file, m_buffer, progress)) {
        m_failure = m_file.errorString();
        m_file.cancelWriting();
        m_buffer = QByteArray();
        return false;
    }
    m_buffer.clear();
    return true;
}

void SafeFileStream::append(QByteArrayView bytes, TaskProgress* progress) {
    if (!m_failure.isNull())
        return;
    if (m_inPlace || bytes.size() + m_buffer.size() < partSize) {
        if (m_buffer.capacity() < partSize && !m_inPlace)
            m_buffer.reserve(partSize);
        m_buffer.append(bytes);
        return;
    }
    if (!m_buffer.isEmpty() && !writeBuffer())
        return;
    if (!SafeFileWriter::writeAll(m_file, bytes, progress)) {
        m_failure = m_file.errorString();
        m_file.cancelWriting();
    }
}

void SafeFileStream::commit(TaskProgress* progress) {
    QIODevice::close();
    if (m_inPlace) {
        SafeFileWriter::writeInPlace(m_fileName, m_buffer, progress);
        return;
    }
    if (m_failure.isNull() && !m_buffer.isEmpty())
        writeBuffer(progress);
    if (!m_failure.isNull())
        throw TarnbyError(StringTable::cannotWriteFile().arg(m_fullPath, m_failure));
    if (!m_file.commit())
        throw TarnbyError(StringTable::cannotWriteFile().arg(m_fullPath, m_file.errorString()));
}
