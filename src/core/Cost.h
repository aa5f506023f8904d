#pragma once

#include "core/Currency.h"
#include "core/FormatSettings.h"
#include "core/TDateTime.h"

#include <QString>

/// The price of a span of time at an hourly rate. A cost is rounded once, at the decimal places
/// in force, and every text of it is written from that one amount: what the timing panel and
/// the Edit Event dialog show is what the row logs.
namespace Cost {

/// Complete seconds between two moments, in either order. The span is first rounded to whole
/// milliseconds, so it agrees with the elapsed-time text of the same two moments.
qint64 wholeSecondsBetween(TDateTime a, TDateTime b);

/// whole seconds x (rate / 3600), taken in extended precision, not yet rounded.
double costOfSpan(TDateTime a, TDateTime b, double hourlyRate);

/// The cost rounded at `decimals` places (at most the four a money value holds), halves away
/// from zero as the unrounded cost is written. Throws TarnbyError when the amount is beyond the
/// range of a money value.
Currency costOf(TDateTime a, TDateTime b, double hourlyRate, int decimals);

/// An unrounded cost (costOfSpan) in fixed notation, rounded as costOf rounds it. Beyond the
/// range of a money value it is the number itself at `decimals` places ("1E20", "INF"), as a row
/// holds whatever it was given.
QString costText(double cost, int decimals, const FormatSettings& settings);
/// The cost of the span in fixed notation, as a row logs it.
QString costText(TDateTime a, TDateTime b, double hourlyRate, int decimals,
                 const FormatSettings& settings);

/// The same cost in the currency format. Throws TarnbyError when the amount is beyond the range
/// of a money value.
QString costCurrencyText(TDateTime a, TDateTime b, double hourlyRate, int decimals,
                         const FormatSettings& settings);

} // namespace Cost
