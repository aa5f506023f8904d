/*
 * Adds up rows into summary lines by period. Each dated row within the range finds the start of
 * its period, and that start picks or makes a line in a map ordered by date; rows whose date does
 * not read go to one undated line, and every counted row also adds to a total line. A period is
 * named with the locale's short date pattern in four-digit years and labelled with the same
 * pattern without its year. The lines come out in date order, then the undated line when it has
 * any events, then the total.
 */
#include "core/LogSummary.h"

#include "core/Errors.h"
#include "core/LongTask.h"
#include "core/TextFormats.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <map>

namespace {

// The short date pattern without its year and the separator beside it: "dd/MM", "MM-dd".
QString withoutYear(const QString& pattern) {
    // Removes each run of y together with at most one neighbouring character that is neither d nor
    // M: "dd/MM/yyyy" loses "/yyyy" and "yyyy-MM-dd" loses "yyyy-", leaving "dd/MM" and "MM-dd".
    static const QRegularExpression year(QStringLiteral("[^dM]?y+[^dM]?"));
    return QString(pattern).remove(year).trimmed();
}

// The short date pattern with the year in four digits, so that a summary over decades reads.
QString fourDigitYears(QString pattern) {
    // A two-digit year is widened in place, e.g. "dd/MM/yy" becomes "dd/MM/yyyy"; a pattern that
    // already has "yyyy" is left as it is.
    if (!pattern.contains(QStringLiteral("yyyy")))
        pattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return pattern;
}

} // namespace

LogSummary::LogSummary(SummaryPeriod period, FormatSettings settings)
    : m_period(period), m_settings(std::move(settings)), m_dates(m_settings),
      m_dayPattern(fourDigitYears(m_settings.shortDatePattern)),
      m_dayWithoutYear(withoutYear(m_settings.shortDatePattern)) {}

QDate LogSummary::periodStart(QDate date) const {
    switch (m_period) {
    case SummaryPeriod::Day:
        return date;
    case SummaryPeriod::Week: {
        const int firstDay = m_settings.locale.firstDayOfWeek();
        // Steps back to the week's first day; the +7 keeps the left side of % from going negative.
        // With Monday (1) first, a Sunday (7) gives (7-1+7)%7 = 6 days back; with Sunday (7)
        // first, a Wednesday (3) gives (3-7+7)%7 = 3.
        return date.addDays(-((date.dayOfWeek() - firstDay + 7) % 7));
    }
    case SummaryPeriod::Month:
        return QDate(date.year(), date.month(), 1);
    case SummaryPeriod::Year:
        return QDate(date.year(), 1, 1);
    }
    return date;
}

QString LogSummary::periodName(QDate first) const {
    const QLocale& locale = m_settings.locale;
    const QString day = locale.toString(first, m_dayPattern);
    switch (m_period) {
    case SummaryPeriod::Day:
        return day;
    case SummaryPeriod::Week:
        // Weeks starting on Monday are named by their ISO week number and the ISO week's own year,
        // which near New Year can differ from the calendar year of `first`.
        if (locale.firstDayOfWeek() == Qt::Monday) {
            int year = 0;
            const int week = first.weekNumber(&year);
            return QCoreApplication::translate("LogSummary", "Week %1, %2").arg(week).arg(year);
        }
        return QCoreApplication::translate("LogSummary", "Week of %1").arg(day);
    case SummaryPeriod::Month:
        return locale.standaloneMonthName(first.month()) + u' ' + QString::number(first.year());
    case SummaryPeriod::Year:
        return QString::number(first.year());
    }
    return day;
}

QString LogSummary::periodLabel(QDate first) const {
    const QLocale& locale = m_settings.locale;
    const QString day = locale.toString(first, m_dayWithoutYear);
    switch (m_period) {
    case SummaryPeriod::Day:
        return day;
    case SummaryPeriod::Week:
        if (locale.firstDayOfWeek() == Qt::Monday)
            return QCoreApplication::translate("LogSummary", "W%1").arg(first.weekNumber());
        return day;
    case SummaryPeriod::Month:
        return locale.standaloneMonthName(first.month(), QLocale::ShortFormat) + u' ' +
               QString::number(first.year());
    case SummaryPeriod::Year:
        return QString::number(first.year());
    }
    return day;
}

QList<SummaryLine> LogSummary::linesOf(const EventRows& rows, const DateRange& range,
                                       TaskProgress* progress) const {
    std::map<QDate, SummaryLine> periods;
    SummaryLine undated{SummaryLine::Kind::Undated,
                        QCoreApplication::translate("LogSummary", "Undated"),
                        QCoreApplication::translate("LogSummary", "Undated"),
                        {},
                        0,
                        0,
                        {},
                        0};
    SummaryLine total{SummaryLine::Kind::Total,
                      QCoreApplication::translate("LogSummary", "Total"),
                      QCoreApplication::translate("LogSummary", "Total"),
                      {},
                      0,
                      0,
                      {},
                      0};
    // Rows mostly come in date order, so the period of the row before is looked for first.
    QDate lastFirst;
    SummaryLine* lastLine = nullptr;
    for (qsizetype index = 0; index < rows.size(); ++index) {
        TaskProgress::reachRow(progress, index, rows.size());
        const EventRow& row = rows.at(index);
        const QDate date = m_dates.read(row.viewOr(EventColumn::Date));
        if (!range.contains(date))
            continue;
        SummaryLine* line = &undated;
        if (date.isValid()) {
            const QDate first = periodStart(date);
            if (first != lastFirst || !lastLine) {
                // A std::map keeps its elements in place as more are added, so lastLine stays
                // valid across later insertions.
                auto [at, added] = periods.try_emplace(first);
                if (added)
                    at->second = {SummaryLine::Kind::Period,
                                  periodName(first),
                                  periodLabel(first),
                                  first,
                                  0,
                                  0,
                                  {},
                                  0};
                lastFirst = first;
                lastLine = &at->second;
            }
            line = lastLine;
        }
        // The status bar's reading: a text that does not read adds nothing, a number beyond an
        // amount's range is refused as the totals refuse it.
        const double read = TextFormats::parseDuration(row.viewOr(EventColumn::ElapsedTime),
                                                       m_settings, std::nan(""));
        // A duration that does not read adds no time, but the row still counts as an event and as
        // unreadable.
        const double days = std::isnan(read) ? 0.0 : read;
        // The negated comparison also refuses infinity; below 1e9 days the seconds, at most
        // 8.64e13, fit in a qint64.
        if (!(std::fabs(days) < 1e9))
            throw TarnbyError(QCoreApplication::translate(
                                  "LogSummary", "The elapsed time %1 is too long to add up")
                                  .arg(row.viewOr(EventColumn::ElapsedTime)));
        // Rounded to whole seconds, e.g. half a day becomes 43200.
        const qint64 seconds = std::llround(days * 86400.0);
        const TextFormats::NumberReading cost =
            TextFormats::readNumberText(row.viewOr(EventColumn::Cost), m_settings);
        // A cost that does not read adds nothing; any other reading adds its value.
        const Currency money = cost.kind == TextFormats::NumberReading::NoNumber
                                   ? Currency()
                                   : Currency::fromDouble(cost.value);
        const bool unreadable =
            std::isnan(read) || cost.kind == TextFormats::NumberReading::NoNumber;
        // Every counted row adds to its period or undated line and again to the total.
        for (SummaryLine* sum : {line, &total}) {
            ++sum->events;
            sum->unreadable += unreadable ? 1 : 0;
            sum->seconds += seconds;
            qint64 added = 0;
            // Costs are added in raw units, and a sum that would overflow qint64 throws instead of
            // wrapping.
            if (__builtin_add_overflow(sum->cost.raw(), money.raw(), &added))
                throw TarnbyError(QCoreApplication::translate(
                    "LogSummary", "The total cost is too large for a money value"));
            sum->cost = Currency::fromRaw(added);
        }
    }
    QList<SummaryLine> lines;
    lines.reserve(qsizetype(periods.size()) + 2);
    for (auto& [first, line] : periods)
        lines.append(std::move(line));
    if (undated.events > 0)
        lines.append(undated);
    lines.append(total);
    return lines;
}

// Only these exact lowercase names are known; any other gives no period.
std::optional<SummaryPeriod> LogSummary::periodNamed(QStringView name) {
    if (name == u"day")
        return SummaryPeriod::Day;
    if (name == u"week")
        return SummaryPeriod::Week;
    if (name == u"month")
        return SummaryPeriod::Month;
    if (name == u"year")
        return SummaryPeriod::Year;
    return std::nullopt;
}

// Hours are not wrapped at 24: 90061 seconds give "25:01:01".
QString LogSummary::timeText(qint64 seconds) {
    const QChar zero = u'0';
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, zero)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}
