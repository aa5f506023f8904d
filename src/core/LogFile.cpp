#include "core/LogFile.h"

#include "core/Errors.h"
#include "core/LogFileReadError.h"
#include "core/RowReformatter.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"
#include "core/TextEncoding.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString lineEnd = QStringLiteral("\r\n");

// Splits text into lines ended by CR, LF or CR LF; a line end after the last line makes no
// further, empty line.
class LineReader {
public:
    explicit LineReader(QStringView text) : m_text(text) {}

    bool next(QStringView& line) {
        const qsizetype size = m_text.size();
        if (m_position >= size)
            return false;
        const char16_t* const data = m_text.utf16();
        qsizetype end = m_position;
        while (end < size && data[end] != u'\r' && data[end] != u'\n')
            ++end;
        line = m_text.sliced(m_position, end - m_position);
        if (end < size)
            end += (data[end] == u'\r' && end + 1 < size && data[end + 1] == u'\n') ? 2 : 1;
        m_position = end;
        ++m_number;
        return true;
    }

    /// The number of the line `next` gave last, counted from 1.
    qsizetype number() const { return m_number; }

private:
    QStringView m_text;
    qsizetype m_position = 0;
    qsizetype m_number = 0;
};

// Lines lose their surrounding spaces and control characters, tabs included, but no other
// white space: a no-break space around a text is part of it.
QStringView trimmedLine(QStringView line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && line[end - 1].unicode() <= u' ')
        --end;
    return line.sliced(begin, end - begin);
}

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
            appendLine(text, row.at(i));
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
    QString text = TextEncoding::decode(bytes);
    // The writer turns a NUL inside a text into a space; the reader does the same, so a stray
    // NUL costs one character, never the rows after it.
    text.replace(QChar(u'\0'), QChar(u' '));
    LineReader lines(text);

    QStringView line;
    if (!lines.next(line))
        throw TarnbyError(StringTable::emptyDataFile.arg(fileName));
    if (trimmedLine(line) != StringTable::fileHeader)
        throw ECockup(StringTable::invalidFile.arg(fileName));
    if (!lines.next(line))
        throw LogFileReadError(StringTable::missingRateLine.arg(fileName), std::nullopt, {});

    LogFileContent content;
    content.rateText = trimmedLine(line).toString();
    while (lines.next(line)) {
        if (line.isEmpty())
            throw LogFileReadError(
                StringTable::emptyDataLine.arg(fileName, QString::number(lines.number())),
                content.rateText, content.rows);
        if (line.front() != u'\t') {
            EventRow row;
            row.reserve(EventColumn::Count);
            row.append(line.toString());
            content.rows.append(std::move(row));
        } else if (content.rows.isEmpty()) {
            // A field with no date line before it belongs to no row: not a file we wrote.
            throw ECockup(StringTable::invalidFile.arg(fileName));
        } else {
            content.rows.last().append(trimmedLine(line).toString());
        }
    }
    return content;
}

LogFileContent LogFile::read(QByteArrayView bytes, const QString& fileName,
                             const FormatSettings& settings, int decimals) {
    LogFileContent content = parse(bytes, fileName);
    if (const auto shortRow = RowReformatter(settings, decimals).reformat(content.rows))
        throw LogFileReadError(StringTable::eventLacksRateOrCost.arg(
                                   fileName, QString::number(lineOfRow(content.rows, *shortRow))),
                               content.rateText, content.rows);
    return content;
}

LogFileContent LogFile::read(QIODevice& device, const QString& fileName,
                             const FormatSettings& settings, int decimals) {
    if (!device.isReadable())
        throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, device.errorString()));
    if (!device.isSequential() && device.size() - device.pos() > maximumFileSize)
        throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, StringTable::fileTooLarge));
    return reportingLackOfMemory(StringTable::notEnoughMemoryToOpen.arg(fileName), [&] {
        const QByteArray bytes = device.readAll();
        const auto* file = qobject_cast<const QFileDevice*>(&device);
        if (file && file->error() != QFileDevice::NoError)
            throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, file->errorString()));
        return read(bytes, fileName, settings, decimals);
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
