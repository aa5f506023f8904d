#pragma once

#include <QByteArrayView>
#include <QChar>

#include <array>

/// Which decimal separator, a point or a comma, the amounts of a data file were written with,
/// told from the file itself: a log written under one regional format and opened under another
/// must read "45.75" as it was meant, not as nothing, and "45.750" not as forty-five thousand.
///
/// Each rate and cost text votes. The program writes amounts without grouping, so the one point
/// or comma of a text such as "45.75" is its decimal separator; a text that groups shows it as
/// well: the last of a point and a comma ("1,234.50"), or the one that is not repeated
/// ("1.234.567"), when its groups are those of a number ("80.040.00" is none, and does not
/// vote). A text of one to three digits, a separator and three digits ("1.234", "45.750") might
/// also be a whole number in groups, so such texts decide only when no other text does. Texts
/// without a separator, or with anything but digits and a leading sign, do not vote. A file is
/// counted in parts on several threads, and the parts' votes added up.
class DecimalSeparatorVote {
public:
    /// Counts the vote of one text, as the file holds it: only its ASCII bytes matter.
    void count(QByteArrayView text);
    void add(const DecimalSeparatorVote& other);
    /// The separator the texts show, or `fallback` when they show neither or both alike.
    QChar decimalSeparator(QChar fallback) const;

private:
    using Votes = std::array<qsizetype, 2>; // for a point, for a comma
    Votes m_clear{};
    Votes m_ambiguous{};
};
