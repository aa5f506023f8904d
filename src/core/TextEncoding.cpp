#include "core/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace TextEncoding {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five unassigned codes map to
// the C1 control characters of the same value, as Windows itself does.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QChar* appendWindows1252(QChar* out, QByteArrayView bytes) {
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = QChar((b >= 0x80 && b < 0xA0) ? windows1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

} // namespace

Utf8Builder::Utf8Builder(qsizetype expectedSize)
    : m_bytes(std::max<qsizetype>(expectedSize, 0), Qt::Uninitialized), m_begin(m_bytes.data()),
      m_out(m_begin), m_end(m_begin + m_bytes.size()) {}

void Utf8Builder::grow(qsizetype most) {
    const qsizetype used = size();
    m_bytes.resize(std::max(used + most, m_bytes.size() + m_bytes.size() / 2));
    m_begin = m_bytes.data();
    m_out = m_begin + used;
    m_end = m_begin + m_bytes.size();
}

void Utf8Builder::append(QStringView text) {
    // No UTF-16 unit takes more than three bytes; a pair of surrogates takes four.
    char* out = room(3 * text.size());
    const char16_t* const units = text.utf16();
    char16_t high = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        high |= units[i];
    if (high < 0x80) {
        // Plain ASCII, as most texts are: one byte for each unit, in loops the compiler widens.
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = static_cast<char>(units[i]);
        out += text.size();
    } else {
        // Each piece stands alone: a lone surrogate at its end is not held back for the next.
        QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        out = utf8.appendToBuffer(out, text);
    }
    m_out = out;
}

void Utf8Builder::blankLineBreaksFrom(qsizetype mark, bool alsoNul) {
    std::replace_if(
        m_begin + mark, m_out,
        [alsoNul](char c) { return c == '\r' || c == '\n' || (alsoNul && c == '\0'); }, ' ');
}

QByteArray Utf8Builder::take() {
    m_bytes.truncate(size());
    m_begin = m_out = m_end = nullptr;
    return std::move(m_bytes);
}

QChar* decodeLine(QByteArrayView line, QChar* out) {
    // Most lines are plain ASCII, which reads the same in both encodings.
    unsigned char high = 0;
    for (const char byte : line)
        high |= static_cast<unsigned char>(byte);
    if (high < 0x80) {
        for (const char byte : line)
            *out++ = QChar(char16_t(byte == 0 ? ' ' : byte));
        return out;
    }

    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QChar* end = utf8.appendToBuffer(out, line);
    if (utf8.hasError())
        end = appendWindows1252(out, line);
    std::replace(out, end, QChar(u'\0'), QChar(u' '));
    return end;
}

QString decodeLine(QByteArrayView line) {
    QString text(line.size(), Qt::Uninitialized);
    text.truncate(decodeLine(line, text.data()) - text.constData());
    return text;
}

} // namespace TextEncoding
