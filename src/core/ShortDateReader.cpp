#include "core/ShortDateReader.h"

#include <utility>

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isNumber(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

ShortDateReader::ShortDateReader(const FormatSettings& settings)
    : m_locale(settings.locale), m_pattern(settings.shortDatePattern) {
    // Qt's date pattern: runs of d, M and y; text in single quotes, '' for a quote itself.
    m_numbersOnly = true;
    QString text;
    const auto endText = [&] {
        if (!text.isEmpty())
            m_pieces.append({Part::Text, std::exchange(text, QString())});
    };
    bool lastWasNumber = false;
    for (qsizetype i = 0; i < m_pattern.size() && m_numbersOnly;) {
        const QChar c = m_pattern[i];
        if (c == u'\'') {
            qsizetype end = i + 1;
            if (end < m_pattern.size() && m_pattern[end] == u'\'') {
                text += u'\'';
                i = end + 1;
                continue;
            }
            for (; end < m_pattern.size(); ++end) {
                if (m_pattern[end] != u'\'') {
                    text += m_pattern[end];
                } else if (end + 1 < m_pattern.size() && m_pattern[end + 1] == u'\'') {
                    text += u'\'';
                    ++end;
                } else {
                    break;
                }
            }
            i = end + 1;
            lastWasNumber = false;
            continue;
        }
        if (!isAsciiLetter(c)) {
            text += c;
            lastWasNumber = false;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < m_pattern.size() && m_pattern[i + run] == c)
            ++run;
        Part part = Part::Text;
        if (c == u'd' && run <= 2)
            part = Part::Day;
        else if (c == u'M' && run <= 2)
            part = Part::Month;
        else if (c == u'y' && run == 4)
            part = Part::Year;
        // Names of days and months, two-digit years, numbers with nothing between them: the
        // locale's parser knows what to make of those.
        if (part == Part::Text || lastWasNumber) {
            m_numbersOnly = false;
            break;
        }
        endText();
        m_pieces.append({part, QString()});
        lastWasNumber = true;
        i += run;
    }
    endText();
    if (!m_numbersOnly)
        m_pieces.clear();
}

QDate ShortDateReader::read(QStringView text) const {
    text = text.trimmed();
    if (text.isEmpty())
        return {};
    if (m_numbersOnly)
        return readNumbers(text);
    return m_locale.toDate(text.toString(), m_pattern);
}

QDate ShortDateReader::readNumbers(QStringView text) const {
    int day = 0, month = 0, year = 0;
    qsizetype at = 0;
    for (const Piece& piece : m_pieces) {
        if (piece.part == Part::Text) {
            if (!text.sliced(at).startsWith(piece.text))
                return {};
            at += piece.text.size();
            continue;
        }
        // A day or a month has one or two digits, whatever the pattern; a year four.
        const qsizetype most = piece.part == Part::Year ? 4 : 2;
        const qsizetype least = piece.part == Part::Year ? 4 : 1;
        int value = 0;
        qsizetype digits = 0;
        while (at < text.size() && digits < most && isNumber(text[at])) {
            value = value * 10 + (text[at].unicode() - u'0');
            ++at;
            ++digits;
        }
        if (digits < least)
            return {};
        (piece.part == Part::Day ? day : piece.part == Part::Month ? month : year) = value;
    }
    if (at != text.size())
        return {};
    return QDate(year, month, day); // invalid unless such a day exists
}

QDate ShortDateReader::readTyped(QStringView text, const FormatSettings& settings) {
    text = text.trimmed();
    // Only the plain form of ISO 8601: Qt's reading of it takes times and other forms as well.
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-') {
        const QDate iso = QDate::fromString(text.toString(), QStringLiteral("yyyy-MM-dd"));
        if (iso.isValid())
            return iso;
    }
    return ShortDateReader(settings).read(text);
}
