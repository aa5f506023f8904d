#include "core/HourlyRate.h"

#include "core/Errors.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"

Currency HourlyRate::fromText(const QString& text, const FormatSettings& settings) {
    if (text.trimmed().isEmpty())
        return Currency();
    const std::optional<double> rate = TextFormats::tryParseNumber(text, settings);
    if (!rate)
        throw TarnbyError(StringTable::rateNotANumber().arg(
            text.trimmed(), TextFormats::formatFixed(45.0, 2, settings)));
    return Currency::fromDouble(*rate);
}
