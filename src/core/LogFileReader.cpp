#include "core/LogFileReader.h"

#include "core/Errors.h"
#include "core/LogFileLines.h"
#include "core/LogFileReadError.h"
#include "core/LongTask.h"
#include "core/ParallelSlices.h"
#include "core/StringTable.h"
#include "core/TextEncoding.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

qsizetype LogFileReader::lineOfRow(const EventRows& rows, qsizetype index) {
    // Rows take one line for the date and one for each further text, after the header and rate.
    qsizetype line = 3;
    for (qsizetype i = 0; i < index; ++i)
        line += rows.at(i).size();
    return line;
}

namespace {

// The header and the rate line: the content begun, and where the rows start.
struct Head {
    LogFileContent content;
    qsizetype lines = 0;
    qsizetype rowsStart = 0;
};

// Reads the header and the rate line at the start of `bytes`; false when they do not end within
// them (only a file's whole bytes are sure to hold them).
bool readHead(QByteArrayView bytes, const QString& fileName, bool whole, Head& head) {
    LogFileLines::LineReader lines(bytes);
    QByteArrayView line;
    const auto ended = [&] { return whole || lines.position() < bytes.size(); };
    if (!lines.next(line)) {
        if (!whole)
            return false;
        throw TarnbyError(StringTable::emptyDataFile().arg(fileName));
    }
    if (!ended())
        return false;
    if (TextEncoding::decodeLine(LogFileLines::trimmedLine(line)) != StringTable::fileHeader)
        throw NotALogFileError(StringTable::invalidFile().arg(fileName));
    if (!lines.next(line)) {
        if (!whole)
            return false;
        throw LogFileReadError(StringTable::missingRateLine().arg(fileName), std::nullopt, {});
    }
    if (!ended())
        return false;
    head.content.rateText = TextEncoding::decodeLine(LogFileLines::trimmedLine(line));
    head.content.separatorVote.count(LogFileLines::trimmedLine(line));
    head.lines = lines.number();
    head.rowsStart = lines.position();
    return true;
}

// Joins the stretches' rows in order, throwing as LogFile describes where one stopped early.
LogFileContent joined(Head head, std::vector<LogFileLines::RowsRead>& reads,
                      const QString& fileName, bool lastLineUnended) {
    LogFileContent& content = head.content;
    qsizetype lineNumber = head.lines;
    for (LogFileLines::RowsRead& read : reads) {
        // The first stretch's list becomes the log's, so two lists of every row never stand
        // side by side.
        if (content.rows.isEmpty())
            content.rows = std::move(read.rows);
        else
            content.rows.append(std::move(read.rows));
        read.rows = EventRows();
        content.separatorVote.add(read.vote);
        lineNumber += read.lines;
        switch (read.stop) {
        case LogFileLines::RowsRead::AtEnd:
            continue;
        case LogFileLines::RowsRead::AtEmptyLine:
            throw LogFileReadError(
                StringTable::emptyDataLine().arg(fileName, QString::number(lineNumber)),
                content.rateText, content.rows);
        case LogFileLines::RowsRead::AtFieldBeforeDate:
            // A field with no date line before it belongs to no row: not a file we wrote.
            throw NotALogFileError(StringTable::invalidFile().arg(fileName));
        }
    }
    // A file whose last line has no end and whose last event lacks some of its texts was cut
    // while it was written (a full disk, a crash): what is left of that event may be an amount
    // cut short, a plausible wrong figure, so it is left out and the damage reported.
    if (lastLineUnended && !content.rows.isEmpty() &&
        content.rows.constLast().size() < EventColumn::Count) {
        const qsizetype last = content.rows.size() - 1;
        const QString lineOfCut = QString::number(LogFileReader::lineOfRow(content.rows, last));
        content.rows.removeLast();
        throw LogFileReadError(StringTable::fileEndsInsideEvent().arg(fileName, lineOfCut),
                               content.rateText, content.rows);
    }
    return std::move(content);
}

} // namespace

LogFileContent LogFileReader::parse(QByteArrayView bytes, const QString& fileName,
                                    TaskProgress* progress) {
    Head head;
    readHead(bytes, fileName, true, head);
    // A large file is read on every core, each stretch into rows of its own, then joined in order.
    const QList<QByteArrayView> stretches =
        LogFileLines::stretchesOf(bytes.sliced(head.rowsStart), coreCount());
    std::vector<LogFileLines::RowsRead> reads(stretches.size());
    forEachSlice(
        stretches.size(),
        [&](qsizetype begin, qsizetype end) {
            for (qsizetype i = begin; i < end; ++i)
                reads[i] = LogFileLines::readRows(stretches[i], progress);
        },
        1);
    return joined(std::move(head), reads, fileName,
                  !bytes.isEmpty() && !LogFileLines::isLineEnd(bytes.back()));
}

namespace {

#ifdef Q_OS_UNIX
// A file this large or larger is read a part at a time; a smaller one is read whole, which
// costs no more memory than its parts would.
constexpr qint64 smallestReadInParts = qint64(16) << 20;

// Reads the file at `position` into `into` until it is full or the file ends; returns how much
// it read. Throws TarnbyError naming the file and the system's reason when a read fails.
qsizetype readAt(int handle, qint64 position, char* into, qsizetype size, const QString& fileName) {
    qsizetype got = 0;
    while (got < size) {
        const ssize_t read = ::pread(handle, into + got, std::size_t(size - got), position + got);
        if (read == 0)
            break;
        if (read < 0) {
            if (errno == EINTR)
                continue;
            throw TarnbyError(StringTable::cannotOpenFile().arg(fileName, qt_error_string(errno)));
        }
        got += read;
    }
    return got;
}

// Where a row begins after `from`, as LogFileLines::stretchesOf cuts: the first line after an LF
// that is a date line. -1 when none does before the file's end.
qint64 dateLineAfter(int handle, qint64 from, qsizetype lookSize, const QString& fileName) {
    QByteArray look(lookSize + 1, Qt::Uninitialized);
    qint64 at = from;
    for (;;) {
        const qsizetype got = readAt(handle, at, look.data(), look.size(), fileName);
        const QByteArrayView seen(look.constData(), got);
        for (qsizetype lf = seen.indexOf('\n'); lf >= 0 && lf + 1 < got;
             lf = seen.indexOf('\n', lf + 1)) {
            const char first = seen[lf + 1];
            if (first != '\t' && !LogFileLines::isLineEnd(first))
                return at + lf + 1;
        }
        if (got < look.size())
            return -1;
        at += got - 1; // the last byte again: an LF there starts the next look
    }
}

// Where the last whole row of `bytes` ends: the start of its last date line that follows a line
// end whose end is sure. 0 when no row is sure to be whole. Only the bytes from `from` on are
// looked at: those before hold no such start.
qsizetype wholeRowsEnd(QByteArrayView bytes, qsizetype from) {
    for (qsizetype at = bytes.size() - 1; at >= std::max<qsizetype>(from, 1); --at) {
        const char before = bytes[at - 1];
        const char first = bytes[at];
        // After a CR the line end may go on with an LF, which this is not.
        if (LogFileLines::isLineEnd(before) && first != '\t' && !LogFileLines::isLineEnd(first))
            return at;
    }
    return 0;
}

// The rows of the stretch of the file from `from` to `to` (-1: to the file's end, wherever that
// is by then), read a part at a time. `lastByte` gets the stretch's last byte.
LogFileLines::RowsRead readStretch(int handle, qint64 from, qint64 to, qsizetype partSize,
                                   const QString& fileName, TaskProgress* progress,
                                   char* lastByte) {
    LogFileLines::RowsRead stretch;
    QByteArray buffer;
    qint64 position = from;
    for (;;) {
        // What is left of the part before, then as much again as a part.
        const qsizetype kept = buffer.size();
        const qsizetype wanted =
            to < 0 ? partSize : qsizetype(std::min<qint64>(partSize, to - position));
        buffer.resize(kept + wanted);
        const qsizetype got = readAt(handle, position, buffer.data() + kept, wanted, fileName);
        buffer.resize(kept + got);
        position += got;
        const bool atEnd = got < wanted || position == to;
        if (progress) {
            progress->stopIfCancelled();
            progress->advance(got);
        }
        if (!buffer.isEmpty())
            *lastByte = buffer.back();
        const qsizetype whole = atEnd ? buffer.size() : wholeRowsEnd(buffer, kept);
        if (whole > 0) {
            LogFileLines::RowsRead read =
                LogFileLines::readRows(QByteArrayView(buffer).first(whole), nullptr);
            stretch.rows.append(std::move(read.rows));
            stretch.vote.add(read.vote);
            stretch.lines += read.lines;
            if (read.stop != LogFileLines::RowsRead::AtEnd) {
                stretch.stop = read.stop;
                return stretch;
            }
        }
        if (atEnd)
            return stretch;
        buffer.remove(0, whole); // a row longer than a part is read on into the next
    }
}
#endif

} // namespace

bool LogFileReader::readsInParts(QFile& file) {
#ifdef Q_OS_UNIX
    return file.handle() >= 0 && !file.isSequential() && file.size() >= smallestReadInParts;
#else
    Q_UNUSED(file);
    return false;
#endif
}

LogFileContent LogFileReader::parseFile(QFile& file, const QString& fileName,
                                        TaskProgress* progress, PartSizes sizes) {
#ifdef Q_OS_UNIX
    const int handle = file.handle();
    const qint64 size = file.size();
    // The header and the rate line, from a start that grows until it holds them.
    Head head;
    QByteArray start;
    for (qsizetype length = sizes.look;; length *= 4) {
        start.resize(length);
        start.resize(readAt(handle, 0, start.data(), length, fileName));
        const bool whole = start.size() < length;
        if (readHead(start, fileName, whole, head))
            break;
    }
    start = QByteArray();
    // Stretches on every core, each starting at a date line, the last to the file's end.
    const qint64 rows = head.rowsStart;
    QList<qint64> cuts{rows};
    const qsizetype parts = sizes.stretches > 0 ? sizes.stretches : coreCount();
    for (qsizetype part = 1; part < parts; ++part) {
        const qint64 cut =
            dateLineAfter(handle, std::max(cuts.constLast(), rows + (size - rows) * part / parts),
                          sizes.look, fileName);
        if (cut < 0)
            break;
        cuts.append(cut);
    }
    std::vector<LogFileLines::RowsRead> reads(cuts.size());
    std::vector<char> lastBytes(cuts.size(), '\n');
    forEachSlice(
        cuts.size(),
        [&](qsizetype begin, qsizetype end) {
            for (qsizetype i = begin; i < end; ++i)
                reads[i] = readStretch(handle, cuts[i], i + 1 < cuts.size() ? cuts[i + 1] : -1,
                                       sizes.part, fileName, progress, &lastBytes[i]);
        },
        1);
    return joined(std::move(head), reads, fileName, !LogFileLines::isLineEnd(lastBytes.back()));
#else
    Q_UNUSED(file);
    Q_UNUSED(progress);
    Q_UNUSED(sizes);
    throw TarnbyError(StringTable::cannotOpenFile().arg(fileName, QString()));
#endif
}
