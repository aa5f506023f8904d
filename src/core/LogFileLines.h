#pragma once

#include "core/DecimalSeparatorVote.h"
#include "core/EventRow.h"

#include <QByteArrayView>
#include <QList>

#include <cstring>

class TaskProgress;

/// The lines of a data file's bytes and the rows they make, as LogFileReader reads them: a whole
/// file's rows, or a stretch of them at a time.
namespace LogFileLines {

/// Splits the file's bytes into lines ended by CR, LF or CR LF; a line end after the last line
/// makes no further, empty line. CR and LF are single bytes in both encodings a file may use.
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

/// Lines lose their surrounding spaces and control characters, tabs included, but no other
/// white space: a no-break space around a text is part of it. Those are the bytes up to 0x20 in
/// either encoding, a NUL included, so the bytes are trimmed before they are decoded.
inline QByteArrayView trimmedLine(QByteArrayView line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) <= ' ')
        --end;
    return line.sliced(begin, end - begin);
}

/// CR or LF, a line end in both encodings a file may use.
inline bool isLineEnd(char byte) {
    return byte == '\n' || byte == '\r';
}

/// The rows of a stretch of the file that starts at a line's start.
struct RowsRead {
    enum Stop { AtEnd, AtEmptyLine, AtFieldBeforeDate };
    EventRows rows;
    DecimalSeparatorVote vote;
    Stop stop = AtEnd;
    qsizetype lines = 0; // the lines read, the one it stopped at included
};

/// The rows of `bytes`, which start at a line's start, up to the first empty line or field
/// line before any date line; progress told to `progress` when given (which may cancel).
RowsRead readRows(QByteArrayView bytes, TaskProgress* progress);

/// Cuts the rows' bytes into about `parts` stretches, each starting at a date line, so that they
/// can be read at once. Small files stay whole: a thread costs more than it saves.
QList<QByteArrayView> stretchesOf(QByteArrayView bytes, qsizetype parts);

} // namespace LogFileLines
