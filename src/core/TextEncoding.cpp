#include "core/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

QByteArray encode(QStringView text) {
    return text.toUtf8();
}

QString decode(QByteArrayView bytes) {
    // A byte-order mark is kept as a character, at the start of the text and of any line: the
    // data file must not take a marked header line for its own.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;

    // One stray byte must not garble the rest of the file: each line is read on its own. CR and
    // LF never occur inside a UTF-8 sequence, so cutting there splits no character. Neither
    // decoding gives more UTF-16 units than it takes bytes.
    text.resize(bytes.size());
    QChar* const start = text.data();
    QChar* out = start;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype to = from;
        while (to < bytes.size() && bytes[to] != '\r' && bytes[to] != '\n')
            ++to;
        while (to < bytes.size() && (bytes[to] == '\r' || bytes[to] == '\n'))
            ++to;
        const QByteArrayView line = bytes.sliced(from, to - from);
        utf8.resetState();
        QChar* const lineEnd = utf8.appendToBuffer(out, line);
        out = utf8.hasError() ? appendWindows1252(out, line) : lineEnd;
        from = to;
    }
    text.truncate(out - start);
    return text;
}

} // namespace TextEncoding
