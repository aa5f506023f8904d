#include "core/LogFile.h"

#include "core/Errors.h"
#include "core/LogFileReadError.h"
#include "core/LongTask.h"
#include "core/ParallelSlices.h"
#include "core/RowReformatter.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"
#include "core/TextEncoding.h"
#include "core/TextFormats.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Progress is told every so many lines, not at each.
constexpr qsizetype linesPerReport = 16'384;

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
    /// Where the next line starts.
    qsizetype position() const { return m_position; }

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
    /// Appends the row to `rows`, its rate and cost to `vote`, and starts afresh.
    void flushInto(EventRows& rows, DecimalSeparatorVote& vote) {
        if (m_lines.isEmpty())
            return;
        for (const qsizetype amount : {EventColumn::HourlyRate, EventColumn::Cost})
            if (amount < m_lines.size())
                vote.count(m_lines[amount]);
        rows.append(EventRow::build(m_lines.size(), m_length, [this](qsizetype i, QChar* out) {
            return TextEncoding::decodeLine(m_lines[i], out);
        }));
        m_lines.clear();
    }

private:
    QVarLengthArray<QByteArrayView, EventColumn::Count> m_lines;
    qsizetype m_length = 0;
};

void appendLine(TextEncoding::Utf8Builder& out, QStringView text) {
    const qsizetype start = out.size();
    out.append(text);
    out.blankLineBreaksFrom(start, true);
    out.append('\r');
    out.append('\n');
}

// The file's size when every text is ASCII: the texts, a tab before each text after the date and
// a line end after each.
qsizetype asciiSize(const QString& rateText, const EventRows& rows) {
    qsizetype size = StringTable::fileHeader.size() + rateText.size() + 4;
    for (const EventRow& row : rows)
        size += row.textLength() + std::max<qsizetype>(3 * row.size() - 1, 0);
    return size;
}

// Rows take one line for the date and one for each further text, after the header and rate.
qsizetype lineOfRow(const EventRows& rows, qsizetype index) {
    qsizetype line = 3;
    for (qsizetype i = 0; i < index; ++i)
        line += rows.at(i).size();
    return line;
}

} // namespace

QByteArray LogFile::toBytes(const QString& rateText, const EventRows& rows,
                            TaskProgress* progress) {
    TextEncoding::Utf8Builder out(asciiSize(rateText, rows));
    appendLine(out, StringTable::fileHeader);
    appendLine(out, rateText);
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const EventRow& row = rows.at(index);
        TaskProgress::reachRow(progress, index, rows.size());
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out.append('\t');
            appendLine(out, row.view(i));
        }
    }
    return out.take();
}

void LogFile::write(QIODevice& device, const QString& fileName, const QString& rateText,
                    const EventRows& rows) {
    reportingLackOfMemory(StringTable::notEnoughMemoryToSave.arg(fileName), [&] {
        if (!SafeFileWriter::writeAll(device, toBytes(rateText, rows)))
            throw TarnbyError(StringTable::cannotWriteFile.arg(fileName, device.errorString()));
    });
}

void LogFile::writeFile(const QString& fileName, const QString& rateText, const EventRows& rows,
                        TaskProgress* progress) {
    reportingLackOfMemory(StringTable::notEnoughMemoryToSave.arg(fileName), [&] {
        if (progress)
            progress->beginPhase(0.0, 0.5, rows.size());
        const QByteArray bytes = toBytes(rateText, rows, progress);
        if (progress)
            progress->beginPhase(0.5, 1.0, bytes.size());
        SafeFileWriter::write(fileName, bytes, progress);
    });
}

namespace {

// The rows of a stretch of the file that starts at a line's start.
struct RowsRead {
    enum Stop { AtEnd, AtEmptyLine, AtFieldBeforeDate };
    EventRows rows;
    DecimalSeparatorVote vote;
    Stop stop = AtEnd;
    qsizetype lines = 0; // the lines read, the one it stopped at included
};

RowsRead readRows(QByteArrayView bytes, TaskProgress* progress) {
    RowsRead read;
    LineReader lines(bytes);
    RowLines row;
    QByteArrayView line;
    qsizetype reported = 0;
    while (lines.next(line)) {
        if (progress && lines.number() % linesPerReport == 0) {
            progress->advance(lines.position() - reported);
            reported = lines.position();
        }
        if (line.isEmpty()) {
            read.stop = RowsRead::AtEmptyLine;
            break;
        }
        if (line.front() != '\t') {
            row.flushInto(read.rows, read.vote);
            row.start(line);
        } else if (row.isEmpty()) {
            read.stop = RowsRead::AtFieldBeforeDate;
            break;
        } else {
            row.add(trimmedLine(line));
        }
    }
    row.flushInto(read.rows, read.vote);
    read.lines = lines.number();
    if (progress)
        progress->advance(lines.position() - reported);
    return read;
}

// Cuts the rows' bytes into about `parts` stretches, each starting at a date line, so that they
// can be read at once. Small files stay whole: a thread costs more than it saves.
QList<QByteArrayView> stretchesOf(QByteArrayView bytes, qsizetype parts) {
    constexpr qsizetype minimumStretch = 1 << 20;
    parts = std::clamp<qsizetype>(bytes.size() / minimumStretch, 1, parts);
    QList<QByteArrayView> stretches;
    qsizetype from = 0;
    for (qsizetype part = 1; part < parts; ++part) {
        qsizetype cut = std::max(from, bytes.size() * part / parts);
        // The first line after an LF that is a date line, neither a field nor empty.
        while (cut < bytes.size()) {
            const qsizetype lf = bytes.indexOf('\n', cut);
            if (lf < 0 || lf + 1 >= bytes.size()) {
                cut = bytes.size();
                break;
            }
            cut = lf + 1;
            const char first = bytes[cut];
            if (first != '\t' && first != '\r' && first != '\n')
                break;
        }
        if (cut >= bytes.size())
            break;
        stretches.append(bytes.sliced(from, cut - from));
        from = cut;
    }
    stretches.append(bytes.sliced(from));
    return stretches;
}

} // namespace

LogFileContent LogFile::parse(QByteArrayView bytes, const QString& fileName,
                              TaskProgress* progress) {
    LineReader lines(bytes);
    QByteArrayView line;
    if (!lines.next(line))
        throw TarnbyError(StringTable::emptyDataFile.arg(fileName));
    if (TextEncoding::decodeLine(trimmedLine(line)) != StringTable::fileHeader)
        throw NotALogFileError(StringTable::invalidFile.arg(fileName));
    if (!lines.next(line))
        throw LogFileReadError(StringTable::missingRateLine.arg(fileName), std::nullopt, {});

    LogFileContent content;
    content.rateText = TextEncoding::decodeLine(trimmedLine(line));
    content.separatorVote.count(trimmedLine(line));
    qsizetype lineNumber = lines.number();

    // A large file is read on every core, each stretch into rows of its own, then joined in order.
    const QList<QByteArrayView> stretches =
        stretchesOf(bytes.sliced(lines.position()), coreCount());
    std::vector<RowsRead> reads(stretches.size());
    forEachSlice(
        stretches.size(),
        [&](qsizetype begin, qsizetype end) {
            for (qsizetype i = begin; i < end; ++i)
                reads[i] = readRows(stretches[i], progress);
        },
        1);
    for (RowsRead& read : reads) {
        content.rows.append(std::move(read.rows));
        content.separatorVote.add(read.vote);
        lineNumber += read.lines;
        switch (read.stop) {
        case RowsRead::AtEnd:
            continue;
        case RowsRead::AtEmptyLine:
            throw LogFileReadError(
                StringTable::emptyDataLine.arg(fileName, QString::number(lineNumber)),
                content.rateText, content.rows);
        case RowsRead::AtFieldBeforeDate:
            // A field with no date line before it belongs to no row: not a file we wrote.
            throw NotALogFileError(StringTable::invalidFile.arg(fileName));
        }
    }
    // A file whose last line has no end and whose last event lacks some of its texts was cut
    // while it was written (a full disk, a crash): what is left of that event may be an amount
    // cut short, a plausible wrong figure, so it is left out and the damage reported.
    const bool lastLineUnended = !bytes.isEmpty() && bytes.back() != '\n' && bytes.back() != '\r';
    if (lastLineUnended && !content.rows.isEmpty() &&
        content.rows.constLast().size() < EventColumn::Count) {
        const qsizetype last = content.rows.size() - 1;
        const QString lineOfCut = QString::number(lineOfRow(content.rows, last));
        content.rows.removeLast();
        throw LogFileReadError(StringTable::fileEndsInsideEvent.arg(fileName, lineOfCut),
                               content.rateText, content.rows);
    }
    return content;
}

LogFileContent LogFile::read(QByteArrayView bytes, const QString& fileName,
                             const FormatSettings& settings, int decimals, TaskProgress* progress) {
    if (progress)
        progress->beginPhase(0.0, 0.5, bytes.size());
    LogFileContent content = parse(bytes, fileName, progress);
    if (progress)
        progress->beginPhase(0.5, 1.0, content.rows.size());
    reformat(content, fileName, settings, decimals, progress);
    return content;
}

namespace {

// The rate line is the rate box's own text and stays as it is, unless the file was written with
// the other decimal separator: then the same digits are shown with the current one.
QString rateTextIn(const QString& rateText, QChar writtenSeparator,
                   const FormatSettings& settings) {
    if (writtenSeparator == settings.decimalSeparator)
        return rateText;
    QChar separator;
    const TextFormats::NumberReading rate =
        TextFormats::readAmountText(rateText, writtenSeparator, &separator);
    if (rate.kind != TextFormats::NumberReading::Finite)
        return rateText;
    const qsizetype at = rateText.lastIndexOf(separator);
    qsizetype decimals = 0;
    while (at >= 0 && at + 1 + decimals < rateText.size() &&
           rateText.at(at + 1 + decimals).isDigit())
        ++decimals;
    return TextFormats::formatFixed(rate.value, int(decimals), settings);
}

} // namespace

void LogFile::reformat(LogFileContent& content, const QString& fileName,
                       const FormatSettings& settings, int decimals, TaskProgress* progress) {
    const QChar written = content.separatorVote.decimalSeparator(settings.decimalSeparator);
    content.rateText = rateTextIn(content.rateText, written, settings);
    const RowReformatter::Outcome outcome =
        RowReformatter(settings, decimals, written).reformat(content.rows, progress);
    content.rowsKeptAsWritten = outcome.rowsKeptAsWritten;
    if (outcome.shortRow)
        throw LogFileReadError(
            StringTable::eventLacksRateOrCost.arg(
                fileName, QString::number(lineOfRow(content.rows, *outcome.shortRow))),
            content.rateText, content.rows);
}

namespace {

// The device's bytes to its end. A file is read in parts, so that the progress of a large one can
// be shown.
QByteArray readToEnd(QIODevice& device, TaskProgress* progress) {
    if (device.isSequential())
        return device.readAll();
    constexpr qint64 part = qint64(4) << 20;
    const qint64 expected = device.size() - device.pos();
    QByteArray bytes(expected, Qt::Uninitialized);
    qint64 got = 0;
    while (got < expected) {
        const qint64 read = device.read(bytes.data() + got, std::min(part, expected - got));
        if (read <= 0)
            break;
        got += read;
        if (progress)
            progress->advance(read);
    }
    bytes.truncate(got);
    if (got == expected)
        bytes += device.readAll(); // whatever was added since the size was taken
    return bytes;
}

} // namespace

LogFileContent LogFile::read(QIODevice& device, const QString& fileName,
                             const FormatSettings& settings, int decimals, TaskProgress* progress) {
    if (!device.isReadable())
        throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, device.errorString()));
    if (!device.isSequential() && device.size() - device.pos() > maximumFileSize)
        throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, StringTable::fileTooLarge));
    return reportingLackOfMemory(StringTable::notEnoughMemoryToOpen.arg(fileName), [&] {
        // The file's bytes go as soon as they are read into rows, before the rows are priced.
        LogFileContent content = [&] {
            if (progress)
                progress->beginPhase(0.0, 0.3, device.isSequential() ? 0 : device.size());
            const QByteArray bytes = readToEnd(device, progress);
            const auto* file = qobject_cast<const QFileDevice*>(&device);
            if (file && file->error() != QFileDevice::NoError)
                throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, file->errorString()));
            if (progress)
                progress->beginPhase(0.3, 0.65, bytes.size());
            return parse(bytes, fileName, progress);
        }();
        if (progress)
            progress->beginPhase(0.65, 1.0, content.rows.size());
        reformat(content, fileName, settings, decimals, progress);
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
                                 int decimals, TaskProgress* progress) {
    checkCanOpen(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TarnbyError(StringTable::cannotOpenFile.arg(fileName, file.errorString()));
    return read(file, fileName, settings, decimals, progress);
}
