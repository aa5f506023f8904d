#include "core/Cost.h"

#include "core/Currency.h"
#include "core/TextFormats.h"

namespace Cost {

qint64 wholeSecondsBetween(TDateTime a, TDateTime b) {
    return DateTimeConversion::wholeSecondsIn(b - a);
}

double costOfSpan(TDateTime a, TDateTime b, double hourlyRate) {
    const long double seconds = static_cast<long double>(wholeSecondsBetween(a, b));
    return static_cast<double>(seconds * (static_cast<long double>(hourlyRate) / 3600.0L));
}

QString CalcCostStr(TDateTime a, TDateTime b, double hourlyRate, int decimals,
                    const FormatSettings& settings) {
    return TextFormats::formatFixed(costOfSpan(a, b, hourlyRate), decimals, settings);
}

QString CalcCostCurrStr(TDateTime a, TDateTime b, double hourlyRate, int decimals,
                        const FormatSettings& settings) {
    return TextFormats::formatCurrency(Currency::fromDouble(costOfSpan(a, b, hourlyRate)), decimals,
                                       settings);
}

} // namespace Cost
