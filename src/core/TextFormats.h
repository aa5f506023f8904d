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

/// A digit 0 to 9 as the data file and the regional formats write them; no other script's.
constexpr bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

/// A duration as hours, minutes and seconds ("01:30:00", "25:00:00", "120:30:00"): at least two
/// digits of hours and every hour counted. The span is rounded to whole milliseconds, the
/// seconds are cut, and a negative span shows its absolute value.
QString formatDuration(double spanDays, const FormatSettings& settings);

/// Plain number: exactly `decimals` digits after the decimal separator, no grouping, no symbol.
/// Halves round away from zero as written ("2.675" gives 2.68); more than 18 digits before the
/// separator switch to scientific notation.
QString formatFixed(double value, int decimals, const FormatSettings& settings);
/// A money value as formatFixed writes a number: its digits exactly, rounded as formatCurrency
/// rounds them where it holds more places than `decimals`.
QString formatFixed(Currency amount, int decimals, const FormatSettings& settings);

/// The locale's currency format: symbol, grouping and exactly `decimals` decimals.
QString formatCurrency(Currency amount, int decimals, const FormatSettings& settings);

QString formatShortDate(TDateTime value, const FormatSettings& settings);
QString formatShortDate(QDate date, const FormatSettings& settings);
/// The days a row may be dated, as the Edit Event dialog offers them and tryParseShortDate reads
/// them: a year of two digits read as a four-digit one is no date in a log of work.
QDate earliestDate();
QDate latestDate();
/// A date as formatShortDate writes it (the locale's short date with a four-digit year),
/// surrounding spaces allowed, between earliestDate() and latestDate(): the day count of its
/// start. A day no calendar has ("31/02/2026") gives nothing.
std::optional<TDateTime> tryParseShortDate(QStringView text, const FormatSettings& settings);
QString formatLongDate(TDateTime value, const FormatSettings& settings);
QString formatLongTime(TDateTime value, const FormatSettings& settings);
/// The long time format without its seconds, for a moment a person reads at a glance.
QString formatTimeWithoutSeconds(TDateTime value, const FormatSettings& settings);
/// Always two-digit 24-hour hours, minutes and seconds with the locale's separator: the form the
/// time fields of the Edit Event dialog take.
QString formatTimeField(TDateTime value, const FormatSettings& settings);

/// What a text says as a number under the locale's decimal separator, surrounding spaces
/// allowed: a finite value, a number no double holds (its value then an infinity with the text's
/// sign, or NaN for a NaN spelled out), or no number at all.
struct NumberReading {
    enum Kind { Finite, NotFinite, NoNumber } kind = NoNumber;
    double value = 0.0;
};
NumberReading readNumberText(QStringView text, const FormatSettings& settings);

/// An amount as a data file holds it, which may have been written under other regional
/// settings than the ones in force. It reads as readNumberText reads it with `decimalSeparator`;
/// failing that, with its whole part in groups of three digits set apart by the other of point
/// and comma or by a space ("1,234.50" with a point, "1.234,50" or "1 234,50" with a comma);
/// failing that, in both ways with the other of point and comma as the decimal separator. So
/// "1.234" is 1.234 when `decimalSeparator` is a point and 1234 when it is a comma.
/// `separatorRead`, when given, is set to the decimal separator the text was read with.
NumberReading readAmountText(QStringView text, QChar decimalSeparator,
                             QChar* separatorRead = nullptr);

/// A number with the locale's decimal separator; surrounding spaces allowed. Only finite values
/// read: a number beyond a double's range, or an infinity or NaN spelled out, gives nothing, and
/// one too close to zero for a double reads as 0.
std::optional<double> tryParseNumber(QStringView text, const FormatSettings& settings);
double parseNumber(QStringView text, const FormatSettings& settings, double defaultValue);

/// A time of day (hours 0-23, minutes and seconds 0-59, an AM/PM marker allowed), in the
/// locale's long time pattern or as hours:minutes[:seconds]. The result is a fraction of a day.
std::optional<TDateTime> tryParseTime(QStringView text, const FormatSettings& settings);
TDateTime parseTime(QStringView text, const FormatSettings& settings, TDateTime defaultValue);
/// A time of day as a person types it into a time field: as tryParseTime() reads it, or with the
/// digits run together (9, 900, 0900, 93000) or a full stop between them (9.00); a day period
/// may stand with any of them (9am, 9:30 pm). Minutes and seconds left out are zero.
std::optional<TDateTime> readTypedTime(QStringView text, const FormatSettings& settings);

/// A duration as written by formatDuration (any number of hours), or else a time of day.
/// The result is in days.
double parseDuration(QStringView text, const FormatSettings& settings, double defaultValue);

} // namespace TextFormats
