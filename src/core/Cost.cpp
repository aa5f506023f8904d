/*
 * Works out what a span of time costs at an hourly rate. Every path starts from costOfSpan, which
 * multiplies whole seconds by the rate per second in long double. The result is rounded once
 * through Currency, so the plain and currency texts agree on the same amount. Only the plain text
 * survives amounts beyond Currency's range.
 */
#include "core/Cost.h"

#include "core/TextFormats.h"

namespace Cost {

qint64 wholeSecondsBetween(TDateTime a, TDateTime b) {
    return DateTimeConversion::wholeSecondsIn(b - a);
}

double costOfSpan(TDateTime a, TDateTime b, double hourlyRate) {
    // Example: 90 whole seconds at a rate of 12 gives 90 × (12 / 3600) = 0.3.
    const long double seconds = static_cast<long double>(wholeSecondsBetween(a, b));
    return static_cast<double>(seconds * (static_cast<long double>(hourlyRate) / 3600.0L));
}

Currency costOf(TDateTime a, TDateTime b, double hourlyRate, int decimals) {
    return Currency::roundedTo(costOfSpan(a, b, hourlyRate), decimals);
}

QString costText(double cost, int decimals, const FormatSettings& settings) {
    // Beyond Currency's range, tryRoundedTo gives nothing and the raw double is written instead,
    // so this text never throws.
    if (const std::optional<Currency> rounded = Currency::tryRoundedTo(cost, decimals))
        return TextFormats::formatFixed(*rounded, decimals, settings);
    return TextFormats::formatFixed(cost, decimals, settings);
}

QString costText(TDateTime a, TDateTime b, double hourlyRate, int decimals,
                 const FormatSettings& settings) {
    return costText(costOfSpan(a, b, hourlyRate), decimals, settings);
}

QString costCurrencyText(TDateTime a, TDateTime b, double hourlyRate, int decimals,
                         const FormatSettings& settings) {
    // costOf throws past Currency's range, so this text can throw where costText cannot.
    return TextFormats::formatCurrency(costOf(a, b, hourlyRate, decimals), decimals, settings);
}

} // namespace Cost
