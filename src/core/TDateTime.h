#pragma once

#include <QDateTime>

/// A point in time as days since 1899-12-30, the time of day in the fraction. Durations are
/// differences of two such values.
using TDateTime = double;

/// Conversions between TDateTime and Qt's local date and time.
namespace DateTimeConversion {
/// An invalid date and time gives NaN.
TDateTime fromQDateTime(const QDateTime& local);
/// Not a number, or a value far beyond any calendar date, gives an invalid QDateTime.
QDateTime toQDateTime(TDateTime value);
/// The calendar day and the time of day of a value, as toQDateTime() has them but without the
/// local time zone, which a date and time text needs none of and costs a look at the system's
/// zone each time; invalid for a value no date holds.
QDate toQDate(TDateTime value);
QTime toQTime(TDateTime value);
/// A time of day alone, as the fraction of a day.
TDateTime fromTime(const QTime& time);
/// A date alone, as the day count of its start (no fraction); an invalid date gives NaN.
TDateTime fromDate(const QDate& date);
inline constexpr double millisecondsPerDay = 86400000.0;
/// The complete seconds in a span of days, either sign: the span is first rounded to whole
/// milliseconds, then the part below a second is cut. The elapsed-time text and the cost both
/// count this way, so they always agree. Spans beyond any real one count 0.
qint64 wholeSecondsIn(double spanDays);
/// Whether wholeSecondsIn() counts the span, rather than taking it for none.
bool countsWholeSeconds(double spanDays);
} // namespace DateTimeConversion
