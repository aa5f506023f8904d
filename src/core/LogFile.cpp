#include "core/LogFile.h"

#include "core/Errors.h"
#include "core/LogFileReadError.h"
#include "core/LogFileReader.h"
#include "core/LongTask.h"
#include "core/ParallelSlices.h"
#include "core/RowDateTimeRewriter.h"
#include "core/RowReformatter.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"
#include "core/TextEncoding.h"
#include "core/TextFormats.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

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
    reportingLackOfMemory(StringTable::notEnoughMemoryToSave().arg(fileName), [&] {
        if (!SafeFileWriter::writeAll(device, toBytes(rateText, rows)))
            throw TarnbyError(StringTable::cannotWriteFile().arg(fileName, device.errorString()));
    });
}

void LogFile::writeFile(const QString& fileName, const QString& rateText, const EventRows& rows,
                        TaskProgress* progress) {
    reportingLackOfMemory(StringTable::notEnoughMemoryToSave().arg(fileName), [&] {
        if (progress)
            progress->beginPhase(0.0, 0.5, rows.size());
        const QByteArray bytes = toBytes(rateText, rows, progress);
        if (progress)
            progress->beginPhase(0.5, 1.0, bytes.size());
        SafeFileWriter::write(fileName, bytes, progress);
    });
}

LogFileContent LogFile::parse(QByteArrayView bytes, const QString& fileName,
                              TaskProgress* progress) {
    return LogFileReader::parse(bytes, fileName, progress);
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
    // Dates and times first: the costs are worked out from the times as the reader reads them.
    const WrittenDateTimeFormat dateTimes = WrittenDateTimeFormat::detect(content.rows, settings);
    if (dateTimes.differs() || !dateTimes.choiceNote().isEmpty() || !dateTimes.readsEveryText()) {
        RowDateTimeRewriter(dateTimes.settings(), settings, dateTimes.datesDiffer(),
                            dateTimes.timesDiffer())
            .rewrite(content.rows);
        content.dateTimeFormat = dateTimes;
    }
    const RowReformatter::Outcome outcome =
        RowReformatter(settings, decimals, written).reformat(content.rows, progress);
    content.rowsKeptAsWritten = outcome.rowsKeptAsWritten;
    if (outcome.shortRow)
        throw LogFileReadError(StringTable::eventLacksRateOrCost().arg(
                                   fileName, QString::number(LogFileReader::lineOfRow(
                                                 content.rows, *outcome.shortRow))),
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
        if (progress) {
            progress->stopIfCancelled();
            progress->advance(read);
        }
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
        throw TarnbyError(StringTable::cannotOpenFile().arg(fileName, device.errorString()));
    if (!device.isSequential() && device.size() - device.pos() > maximumFileSize)
        throw TarnbyError(StringTable::cannotOpenFile().arg(fileName, StringTable::fileTooLarge()));
    return reportingLackOfMemory(StringTable::notEnoughMemoryToOpen().arg(fileName), [&] {
        // The file's bytes go as soon as they are read into rows, before the rows are priced;
        // a large file on disk is never held whole, only a part of it at a time.
        LogFileContent content = [&] {
            if (auto* file = qobject_cast<QFile*>(&device);
                file && device.pos() == 0 && LogFileReader::readsInParts(*file)) {
                if (progress)
                    progress->beginPhase(0.0, 0.65, file->size());
                return LogFileReader::parseFile(*file, fileName, progress);
            }
            if (progress)
                progress->beginPhase(0.0, 0.3, device.isSequential() ? 0 : device.size());
            const QByteArray bytes = readToEnd(device, progress);
            const auto* file = qobject_cast<const QFileDevice*>(&device);
            if (file && file->error() != QFileDevice::NoError)
                throw TarnbyError(StringTable::cannotOpenFile().arg(fileName, file->errorString()));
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
        throw TarnbyError(StringTable::cannotOpenFile().arg(fileName, StringTable::isAFolder()));
    if (info.exists() && !info.isFile())
        throw TarnbyError(
            StringTable::cannotOpenFile().arg(fileName, StringTable::isNotARegularFile()));
}

LogFileContent LogFile::readFile(const QString& fileName, const FormatSettings& settings,
                                 int decimals, TaskProgress* progress) {
    checkCanOpen(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TarnbyError(StringTable::cannotOpenFile().arg(fileName, file.errorString()));
    return read(file, fileName, settings, decimals, progress);
}
