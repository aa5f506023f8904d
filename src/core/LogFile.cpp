#include "core/LogFile.h"

#include "core/Errors.h"
#include "core/LogFileReadError.h"
#include "core/RowReformatter.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"
#include "core/TextEncoding.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <cstring>

namespace {

const QString lineEnd = QStringLiteral("\r\n");

// Splits the file's bytes into lines ended by CR, LF or CR LF; a line end after the last line
// makes no further, empty line. CR and LF are single bytes in both encodings a file may use.
class LineReader {
public:
    explicit LineReader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool next(QByteArrayView& line) {
        const qsizetype size = m_bytes.size();
        if (m_position >= size)
            return false;
        const char* const data = m_bytes.data();
        qsizetype end = lineEnd(data + m_position, data + size) - data;
        line = m_bytes.sliced(m_position, end - m_position);
        if (end < size)
            end += (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1;
        m_position = end;
        ++m_number;
        return true;
    }

    /// The number of the line `next` gave last, counted from 1.
    qsizetype number() const { return m_number; }

private:
    // The first CR or LF from `from` on, or `to`. Lines end in LF far more often than in CR, and
    // memchr finds a byte many at a time.
    static const char* lineEnd(const char* from, const char* to) {
        const auto* const lf = static_cast<const char*>(std::memchr(from, '\n', to - from));
        const char* const end = lf ? lf : to;
        const auto* const cr = static_cast<const char*>(std::memchr(from, '\r', end - from));
        return cr ? cr : end;
    }

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    qsizetype m_number = 0;
};

// Lines lose their surrounding spaces and control characters, tabs included, but no other
// white space: a no-break space around a text is part of it. Those are the bytes up to 0x20 in
// either encoding, a NUL included, so the bytes are trimmed before they are decoded.
QByteArrayView trimmedLine(QByteArrayView line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) <= ' ')
        --end;
    return line.sliced(begin, end - begin);
}

// The lines of one row as they stand in the file, the date line first, decoded into the row
// in one go.
class RowLines {
public:
    bool isEmpty() const { return m_lines.isEmpty(); }
    void start(QByteArrayView dateLine) {
        m_lines.clear();
        m_lines.append(dateLine);
        m_length = dateLine.size();
    }
    void add(QByteArrayView fieldLine) {
        m_lines.append(fieldLine);
        m_length += fieldLine.size();
    }
    /// Appends the row to `rows` and starts afresh.
    void flushInto(EventRows& rows) {
        if (m_lines.isEmpty())
            return;
        rows.append(EventRow::build(m_lines.size(), m_length, [this](qsizetype i, QChar* out) {
            return TextEncoding::decodeLine(m_lines[i], out);
        }));
        m_lines.clear();
    }

private:
    QVarLengthArray<QByteArrayView, EventColumn::Count> m_lines;
    qsizetype m_length = 0;
};

void appendLine(QString& out, QStringView text) {
    const qsizetype start = out.size();
    out += text;
    for (QChar *c = out.data() + start, *const end = out.data() + out.size(); c != end; ++c) {
        if (*c == u'\r' || *c == u'\n' || *c == u'\0')
            *c = u' ';
    }
    out += lineEnd;
}

// Rows take one line for the date and one for each further text, after the header and rate.
qsizetype lineOfRow(const EventRows& rows, qsizetype index) {
    qsizetype line = 3;
    for (qsizetype i = 0; i < index; ++i)
        line += rows.at(i).size();
    return line;
}

} // namespace

QByteArray LogFile::toBytes(const QString& rateText, const EventRows& rows) {
    QString text;
    appendLine(text, StringTable::fileHeader);
    appendLine(text, rateText);
    for (const EventRow& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += u'\t';
            appendLine(text, row.view(i));
        }
    }
    return TextEncoding::encode(text);
}

void LogFile::write(QIODevice& device, const QString& fileName, const QString& rateText,
                    const EventRows& rows) {
    reportingLackOfMemory(StringTable::notEnoughMemoryToSave.arg(fileName), [&] {
        if (!SafeFileWriter::writeAll(device, toBytes(rateText, rows)))
            throw TarnbyError(StringTable::cannotWriteFile.arg(fileName, device.errorString()));
    });
}

void LogFile::writeFile(const QString& fileName, const QString& rateText, const EventRows& rows) {
    reportingLackOfMemory(StringTable::notEnoughMemoryToSave.arg(fileName),
                          [&] { SafeFileWriter::write(fileName, toBytes(rateText, rows)); });
}

LogFileContent LogFile::parse(QByteArrayView bytes, const QString& fileName) {
    LineReader lines(bytes);
    QByteArrayView line;
    if (!lines.next(line))
        throw TarnbyError(StringTable::emptyDataFile.arg(fileName));
    if (TextEncoding::decodeLine(trimmedLine(line)) != StringTable::fileHeader)
        throw ECockup(StringTable::invalidFile.arg(fileName));
    if (!lines.next(line))
        throw LogFileReadError(StringTable::missingRateLine.arg(fileName), std::nullopt, {});

    LogFileContent content;
    content.rateText = TextEncoding::decodeLine(trimmedLine(line));
    RowLines row;
    while (lines.next(line)) {
        if (line.isEmpty()) {
            row.flushInto(content.rows);
            throw LogFileReadError(
                StringTable::emptyDataLine.arg(fileName, QString::number(lines.number())),
                content.rateText, content.rows);
        }
        if (line.front() != '\t') {
            row.flushInto(content.rows);
            row.start(line);
        } else if (row.isEmpty()) {
            // A field with no date line before it belongs to no row: not a file we wrote.
            throw ECockup(StringTable::invalidFile.arg(fileName));
        } else {
            row.add(trimmedLine(line));
        }
    }
    row.flushInto(content.rows);
    return content;
}

LogFileContent LogFile::read(QByteArrayView bytes, const QString& fileName,
                             const FormatSettings& settings, int decimals) {
    LogFileContent content = parse(bytes, fileName);
    reformat(content, fileName, settings, decimals);
    return content;
}

void LogFile::reformat(LogFileContent& content, const QString& fileName,
                       const FormatSettings& settings, int decimals) {
    if (const auto shortRow = RowReformatter(settings, decimals).reformat(content.rows))
        throw LogFileReadError(StringTable::eventLacksRateOrCost.arg(
                                   fileName, QString::number(lineOfRow(content.rows, *shortRow))),
                               content.rateText, content.rows);
}

LogFileContent LogFile::read(QIODevice& device, const QString& fileName,
                             const FormatSettings& settings, int decimals) {
    if (!device.isReadable())
        throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, device.errorString()));
    if (!device.isSequential() && device.size() - device.pos() > maximumFileSize)
        throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, StringTable::fileTooLarge));
    return reportingLackOfMemory(StringTable::notEnoughMemoryToOpen.arg(fileName), [&] {
        // The file's bytes go as soon as they are read into rows, before the rows are priced.
        LogFileContent content = [&] {
            const QByteArray bytes = device.readAll();
            const auto* file = qobject_cast<const QFileDevice*>(&device);
            if (file && file->error() != QFileDevice::NoError)
                throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, file->errorString()));
            return parse(bytes, fileName);
        }();
        reformat(content, fileName, settings, decimals);
        return content;
    });
}

void LogFile::checkCanOpen(const QString& fileName) {
    const QFileInfo info(fileName);
    // Anything but a regular file is refused before it is opened: opening a pipe waits for a
    // writer, and a device such as /dev/zero never ends.
    if (info.isDir())
        throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, StringTable::isAFolder));
    if (info.exists() && !info.isFile())
        throw TarnbyError(
            StringTable::cannotOpenFile.arg(fileName, StringTable::isNotARegularFile));
}

LogFileContent LogFile::readFile(const QString& fileName, const FormatSettings& settings,
                                 int decimals) {
    checkCanOpen(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, file.errorString()));
    return read(file, fileName, settings, decimals);
}
