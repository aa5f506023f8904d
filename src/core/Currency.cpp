#include "core/Currency.h"

#include "core/Errors.h"
#include "core/StringTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

TarnbyError amountTooLarge(double amount) {
    return TarnbyError(StringTable::amountTooLarge().arg(amount, 0, 'g', 17));
}

} // namespace

TarnbyError Currency::tooLarge(QStringView text) {
    // A number of hundreds of digits is told by its start: the message stays one line.
    constexpr qsizetype shownLength = 24;
    text = text.trimmed();
    const QString shown = text.size() > shownLength
                              ? text.first(shownLength - 1).toString() + u'\u2026'
                              : text.toString();
    return TarnbyError(StringTable::amountTooLarge().arg(shown));
}

namespace {

enum class Halves { ToEven, AwayFromZero };

// The amount in ten-thousandths, rounded at `places` (0 to 4); nothing when it is not a number or
// no money value holds it.
std::optional<qint64> roundedRaw(double amount, int places, Halves halves) {
    // Beyond 10^15 no amount fits, and the text below keeps to a bounded length.
    if (!(std::fabs(amount) < 1e15))
        return std::nullopt;

    // The rounding works on the shortest decimal text of the double, the number the user typed
    // or was shown: a typed 0.00015 is a true half and goes to the even 2, although its binary
    // value lies a hair below 1.5 ten-thousandths.
    // Room for the longest fixed text below 10^15: the smallest subnormal has 324 decimals.
    char text[400];
    const char* const end =
        std::to_chars(text, text + sizeof text, std::fabs(amount), std::chars_format::fixed).ptr;
    const char* p = text;
    quint64 magnitude = 0;
    for (; p < end && *p != '.'; ++p)
        magnitude = magnitude * 10 + static_cast<quint64>(*p - '0');
    if (p < end)
        ++p;
    for (int place = 0; place < places; ++place)
        magnitude = magnitude * 10 + static_cast<quint64>(p < end ? *p++ - '0' : 0);
    if (p < end) {
        const char first = *p++;
        const bool aboveHalf = std::any_of(p, end, [](char c) { return c != '0'; });
        const bool up = halves == Halves::AwayFromZero
                            ? first >= '5'
                            : first > '5' || (first == '5' && (aboveHalf || magnitude % 2 == 1));
        if (up)
            ++magnitude;
    }
    for (int place = places; place < 4; ++place)
        magnitude *= 10;

    const bool negative = amount < 0;
    const quint64 largest = static_cast<quint64>(std::numeric_limits<qint64>::max()) + negative;
    if (magnitude > largest)
        return std::nullopt;
    return negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
}

Currency checked(std::optional<qint64> raw, double amount) {
    if (std::isnan(amount))
        throw TarnbyError(StringTable::amountNotANumber());
    if (!raw)
        throw amountTooLarge(amount);
    return Currency::fromRaw(*raw);
}

} // namespace

Currency Currency::fromDouble(double amount) {
    return checked(roundedRaw(amount, 4, Halves::ToEven), amount);
}

Currency Currency::roundedTo(double amount, int places) {
    return checked(roundedRaw(amount, std::clamp(places, 0, 4), Halves::AwayFromZero), amount);
}

std::optional<Currency> Currency::tryRoundedTo(double amount, int places) {
    const std::optional<qint64> raw =
        roundedRaw(amount, std::clamp(places, 0, 4), Halves::AwayFromZero);
    if (!raw)
        return std::nullopt;
    return fromRaw(*raw);
}
