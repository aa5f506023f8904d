#include "Cost.h"

#include "Currency.h"
#include "TextFormats.h"

#include <cmath>

namespace Cost {

qint64 wholeSecondsBetween(TDateTime a, TDateTime b) {
    const double milliseconds =
        std::round(std::fabs(b - a) * DateTimeConversion::millisecondsPerDay);
    if (!std::isfinite(milliseconds) || milliseconds > 9.0e18)
        return 0;
    return static_cast<qint64>(milliseconds) / 1000;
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
