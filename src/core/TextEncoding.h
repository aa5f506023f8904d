#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// How the program's text files (the data file and the export) turn into bytes and back.
namespace TextEncoding {

/// Builds a file's bytes in the locale's encoding, which is UTF-8 on every current Linux system
/// (no byte-order mark), piece by piece, in one buffer that grows only when a piece would not
/// fit, so a large file is encoded once and never held as text as well.
class Utf8Builder {
public:
    /// `expectedSize`: the bytes expected in all, which for plain ASCII is the text's length.
    explicit Utf8Builder(qsizetype expectedSize);

    void append(QStringView text);
    void append(char ascii) {
        room(1);
        *m_out++ = ascii;
    }
    /// The bytes so far; a mark for blankLineBreaksFrom().
    qsizetype size() const { return m_out - m_begin; }
    /// The bytes so far, until the next change.
    QByteArrayView bytes() const { return QByteArrayView(m_begin, size()); }
    /// Starts again from no bytes, keeping the room made so far.
    void clear() { m_out = m_begin; }
    /// Replaces every CR and LF, and NUL too when `alsoNul`, with a space in the bytes from `mark`
    /// on. Those bytes stand for their characters alone, never for part of another.
    void blankLineBreaksFrom(qsizetype mark, bool alsoNul);
    QByteArray take();

private:
    // Where the next bytes go, with room for `most` of them. The bytes are written through plain
    // pointers: the buffer is never shared while it is built.
    char* room(qsizetype most) {
        if (m_end - m_out < most)
            grow(most);
        return m_out;
    }
    void grow(qsizetype most);

    QByteArray m_bytes;
    char* m_begin = nullptr;
    char* m_out = nullptr;
    char* m_end = nullptr;
};

/// One line of a text file, without its line end: read as UTF-8 when it is valid UTF-8, otherwise
/// as Windows-1252, so a file written on a Windows system keeps its accented letters and one
/// stray byte garbles no more than its own line. A byte-order mark is kept as a character, and a
/// NUL reads as a space. Writes the text from `out` on, at most `line.size()` characters, and
/// returns where it ends.
QChar* decodeLine(QByteArrayView line, QChar* out);
QString decodeLine(QByteArrayView line);

} // namespace TextEncoding
