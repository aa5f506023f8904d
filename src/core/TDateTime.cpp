/*
 * Converts between TDateTime day counts, whose fraction is the time of day, and Qt's dates and
 * times, all measured from the Julian day of 1899-12-30. dayAndTimeOf() does every split back into
 * a day and a millisecond time. Non-finite or far-out values become NaN or invalid Qt values.
 */
#include "core/TDateTime.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {
const qint64 epochJulianDay = QDate(1899, 12, 30).toJulianDay();
}

namespace DateTimeConversion {

TDateTime fromQDateTime(const QDateTime& local) {
    if (!local.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    const QDateTime value = local.toLocalTime();
    // Example: 1900-01-01 06:00 local is 2 days after day 0 plus 21600000/86400000, giving 2.25.
    return static_cast<double>(value.date().toJulianDay() - epochJulianDay) +
           value.time().msecsSinceStartOfDay() / millisecondsPerDay;
}

bool countsWholeSeconds(double spanDays) {
    const double milliseconds = std::round(std::fabs(spanDays) * millisecondsPerDay);
    // 9.0e18 stays under qint64's maximum, so the cast in wholeSecondsIn() cannot overflow.
    return std::isfinite(milliseconds) && milliseconds <= 9.0e18;
}

qint64 wholeSecondsIn(double spanDays) {
    if (!countsWholeSeconds(spanDays))
        return 0;
    // Example: a span of 1999.6 ms rounds to 2000 and counts 2 seconds, while 1999.4 ms rounds to
    // 1999 and counts 1.
    return static_cast<qint64>(std::round(std::fabs(spanDays) * millisecondsPerDay)) / 1000;
}

TDateTime fromTime(const QTime& time) {
    return time.msecsSinceStartOfDay() / millisecondsPerDay;
}

TDateTime fromDate(const QDate& date) {
    if (!date.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(date.toJulianDay() - epochJulianDay);
}

namespace {

// The day and the time of day of `value`, to the millisecond; nothing for a value no date holds.
std::optional<std::pair<QDate, QTime>> dayAndTimeOf(TDateTime value) {
    // A day count this far out is no date at all, and would overflow the conversion below.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    // floor keeps the fraction non-negative before day 0, so -0.25 gives day -1 at 18:00.
    double days = std::floor(value);
    qint64 msecs = std::llround((value - days) * millisecondsPerDay);
    // A fraction just below 1 can round to a whole day of milliseconds; it is carried into the
    // next day so QTime gets a valid time.
    if (msecs >= 86400000) {
        days += 1;
        msecs -= 86400000;
    }
    return std::pair(QDate::fromJulianDay(epochJulianDay + static_cast<qint64>(days)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

} // namespace

QDateTime toQDateTime(TDateTime value) {
    const auto dayAndTime = dayAndTimeOf(value);
    return dayAndTime ? QDateTime(dayAndTime->first, dayAndTime->second) : QDateTime();
}

QDate toQDate(TDateTime value) {
    const auto dayAndTime = dayAndTimeOf(value);
    return dayAndTime ? dayAndTime->first : QDate();
}

QTime toQTime(TDateTime value) {
    const auto dayAndTime = dayAndTimeOf(value);
    return dayAndTime ? dayAndTime->second : QTime();
}

} // namespace DateTimeConversion
