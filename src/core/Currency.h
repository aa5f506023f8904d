#pragma once

#include <QStringView>
#include <QtGlobal>
#include <compare>
#include <optional>

class TarnbyError;

/// A money amount in fixed point: the stored integer is the amount times 10,000.
class Currency {
public:
    static constexpr qint64 scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 raw) {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    /// Multiplies by 10,000 and rounds to the nearest integer, ties to even, as the amount is
    /// written in decimal. Throws TarnbyError when the amount does not fit or is not a number.
    static Currency fromDouble(double amount);
    /// Rounds to `places` decimal places, halves away from zero as the amount is written ("2.675"
    /// gives 2.68), as a text in fixed notation rounds it. A money value holds four places: more
    /// round at four, fewer than none at none. Throws TarnbyError as fromDouble does.
    static Currency roundedTo(double amount, int places);
    /// The same, or nothing where roundedTo would throw.
    static std::optional<Currency> tryRoundedTo(double amount, int places);
    /// The error of an amount typed as `text` that no money value holds, however long the text.
    static TarnbyError tooLarge(QStringView text);

    /// The largest amount that a double, which a cost is worked out in, holds to the last
    /// ten-thousandth: 2^53 ten-thousandths, some 900 billion. A larger rate or cost read or
    /// typed would change its last digits on the way, without a word; none is taken.
    static constexpr double largestExact = 9007199254740992.0 / double(scale);
    static constexpr bool holdsExactly(double amount) {
        return amount >= -largestExact && amount <= largestExact; // false for NaN
    }

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / scale; }

    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    qint64 m_raw = 0;
};
