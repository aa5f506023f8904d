#include "core/LogFileLines.h"

#include "core/LongTask.h"
#include "core/TextEncoding.h"

#include <QVarLengthArray>

#include <algorithm>

namespace LogFileLines {

namespace {

// Progress is told every so many lines, not at each.
constexpr qsizetype linesPerReport = 16'384;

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

} // namespace

RowsRead readRows(QByteArrayView bytes, TaskProgress* progress) {
    RowsRead read;
    LineReader lines(bytes);
    RowLines row;
    QByteArrayView line;
    qsizetype reported = 0;
    while (lines.next(line)) {
        if (progress && lines.number() % linesPerReport == 0) {
            progress->stopIfCancelled();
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

} // namespace LogFileLines
