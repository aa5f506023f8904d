#include "core/DecimalSeparatorVote.h"

namespace {

constexpr qsizetype forPoint = 0;
constexpr qsizetype forComma = 1;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `digits` is a whole number in groups: one to three digits, then groups of three, each
// after `separator`, with at least one separator.
bool isGrouped(QByteArrayView digits, char separator) {
    qsizetype group = 0;
    bool first = true;
    for (const char c : digits) {
        if (isDigit(c)) {
            ++group;
            continue;
        }
        if (c != separator || (first ? group < 1 || group > 3 : group != 3))
            return false;
        first = false;
        group = 0;
    }
    return !first && group == 3;
}

} // namespace

void DecimalSeparatorVote::count(QByteArrayView text) {
    qsizetype start = 0;
    if (!text.isEmpty() && (text.front() == '-' || text.front() == '+'))
        start = 1;
    qsizetype points = 0;
    qsizetype commas = 0;
    qsizetype last = -1; // where the last separator stands
    for (qsizetype i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' || c == ',') {
            ++(c == '.' ? points : commas);
            last = i;
        } else if (!isDigit(c)) {
            return;
        }
    }
    if (last < 0)
        return;
    const qsizetype lastKind = text[last] == '.' ? forPoint : forComma;
    const char otherSeparator = lastKind == forPoint ? ',' : '.';
    const qsizetype before = last - start;
    const qsizetype after = text.size() - last - 1;
    if (points > 0 && commas > 0) {
        // Groups, then the decimal separator: "1,234.50". Other mixtures are no amount.
        if (after > 0 && isGrouped(text.sliced(start, before), otherSeparator))
            ++m_clear[lastKind];
    } else if (points + commas > 1) {
        // The repeated one sets groups apart: "1.234.567", but not "80.040.00".
        if (isGrouped(text.sliced(start), text[last]))
            ++m_clear[1 - lastKind];
    } else {
        // A group never starts with 0, and never stands alone before the separator.
        const bool mightBeGroups = after == 3 && before >= 1 && before <= 3 && text[start] != '0';
        ++(mightBeGroups ? m_ambiguous : m_clear)[lastKind];
    }
}

void DecimalSeparatorVote::add(const DecimalSeparatorVote& other) {
    for (qsizetype kind : {forPoint, forComma}) {
        m_clear[kind] += other.m_clear[kind];
        m_ambiguous[kind] += other.m_ambiguous[kind];
    }
}

QChar DecimalSeparatorVote::decimalSeparator(QChar fallback) const {
    for (const Votes& votes : {m_clear, m_ambiguous}) {
        if (votes[forPoint] > votes[forComma])
            return u'.';
        if (votes[forComma] > votes[forPoint])
            return u',';
    }
    return fallback;
}
