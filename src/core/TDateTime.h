#pragma once

#include <QDateTime>

/// A point in time as days since 1899-12-30, the time of day in the fraction. Durations are
/// differences of two such values.
using TDateTime = double;

/// Conversions between TDateTime and Qt's local date and time.
namespace DateTimeConversion {
TDateTime fromQDateTime(const QDateTime& local);
QDateTime toQDateTime(TDateTime value);
/// A time of day alone, as the fraction of a day.
TDateTime fromTime(const QTime& time);
inline constexpr double millisecondsPerDay = 86400000.0;
} // namespace DateTimeConversion
