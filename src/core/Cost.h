#pragma once

#include "core/FormatSettings.h"
#include "core/TDateTime.h"

#include <QString>

/// The price of a span of time at an hourly rate.
namespace Cost {

/// Complete seconds between two moments, in either order. The span is first rounded to whole
/// milliseconds, so it agrees with the elapsed-time text of the same two moments.
qint64 wholeSecondsBetween(TDateTime a, TDateTime b);

/// whole seconds x (rate / 3600), taken in extended precision.
double costOfSpan(TDateTime a, TDateTime b, double hourlyRate);

/// The cost in fixed notation.
QString CalcCostStr(TDateTime a, TDateTime b, double hourlyRate, int decimals,
                    const FormatSettings& settings);

/// The cost rounded to a money value first, then in the currency format. Throws TarnbyError
/// when the amount is beyond the range of a money value.
QString CalcCostCurrStr(TDateTime a, TDateTime b, double hourlyRate, int decimals,
                        const FormatSettings& settings);

} // namespace Cost
