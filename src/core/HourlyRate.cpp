#include "core/HourlyRate.h"

#include "core/Errors.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"

#include <cmath>

Currency HourlyRate::fromText(const QString& text, const FormatSettings& settings) {
    if (text.trimmed().isEmpty())
        return Currency();
    const TextFormats::NumberReading rate = TextFormats::readNumberText(text, settings);
    // A number of any length reads: one of too many digits for a double is infinite, and as
    // much too large for a money value as one of 31 digits.
    if (rate.kind == TextFormats::NumberReading::NotFinite && std::isinf(rate.value))
        throw Currency::tooLarge(text);
    if (rate.kind != TextFormats::NumberReading::Finite)
        throw TarnbyError(StringTable::rateNotANumber().arg(
            text.trimmed(), TextFormats::formatFixed(45.0, 2, settings)));
    if (!Currency::holdsExactly(rate.value))
        throw Currency::tooLarge(text);
    return Currency::fromDouble(rate.value);
}
