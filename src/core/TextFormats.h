#pragma once

#include "core/Currency.h"
#include "core/FormatSettings.h"
#include "core/TDateTime.h"

#include <QString>
#include <QStringView>
#include <optional>

/// The program's money, time and date texts: every formatter and parser takes the regional
/// settings it is to follow.
namespace TextFormats {

/// A duration as hours, minutes and seconds ("01:30:00", "25:00:00", "120:30:00"): at least two
/// digits of hours and every hour counted. The span is rounded to whole milliseconds, the
/// seconds are cut, and a negative span shows its absolute value.
QString formatDuration(double spanDays, const FormatSettings& settings);

/// Plain number: exactly `decimals` digits after the decimal separator, no grouping, no symbol.
/// Halves round away from zero as written ("2.675" gives 2.68); more than 18 digits before the
/// separator switch to scientific notation.
QString formatFixed(double value, int decimals, const FormatSettings& settings);

/// The locale's currency format: symbol, grouping and exactly `decimals` decimals.
QString formatCurrency(Currency amount, int decimals, const FormatSettings& settings);

QString formatShortDate(TDateTime value, const FormatSettings& settings);
QString formatLongDate(TDateTime value, const FormatSettings& settings);
QString formatLongTime(TDateTime value, const FormatSettings& settings);
/// The long time format without its seconds, for a moment a person reads at a glance.
QString formatTimeWithoutSeconds(TDateTime value, const FormatSettings& settings);
/// Always two-digit 24-hour hours, minutes and seconds with the locale's separator: the form the
/// time fields of the Edit Event dialog take.
QString formatTimeField(TDateTime value, const FormatSettings& settings);

/// A number with the locale's decimal separator; surrounding spaces allowed.
std::optional<double> tryParseNumber(QStringView text, const FormatSettings& settings);
double parseNumber(QStringView text, const FormatSettings& settings, double defaultValue);

/// A time of day (hours 0-23, minutes and seconds 0-59, an AM/PM marker allowed), in the
/// locale's long time pattern or as hours:minutes[:seconds]. The result is a fraction of a day.
std::optional<TDateTime> tryParseTime(QStringView text, const FormatSettings& settings);
TDateTime parseTime(QStringView text, const FormatSettings& settings, TDateTime defaultValue);

/// A duration as written by formatDuration (any number of hours), or else a time of day.
/// The result is in days.
double parseDuration(QStringView text, const FormatSettings& settings, double defaultValue);

} // namespace TextFormats
