#pragma once

#include "core/Currency.h"
#include "core/DateRange.h"
#include "core/EventRow.h"
#include "core/FormatSettings.h"
#include "core/ShortDateReader.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TaskProgress;

/// The periods a summary groups the log's events by.
enum class SummaryPeriod { Day, Week, Month, Year };

/// One line of a summary: a period, the events dated in it, their time and their money.
struct SummaryLine {
    enum class Kind { Period, Undated, Total };
    Kind kind = Kind::Period;
    QString name;  // "December 2026", "Undated", "Total"
    QString label; // the name in short, for a chart's axis: "Dec 2026"
    QDate first;   // the period's first day; null for the undated and the total lines
    qsizetype events = 0;
    qint64 seconds = 0; // the Elapsed Time texts read as durations, to the second
    Currency cost;      // the Cost texts read as numbers, exactly
    /// Events whose elapsed time or cost does not read, counted in with 0 for it.
    qsizetype unreadable = 0;

    friend bool operator==(const SummaryLine&, const SummaryLine&) = default;
};

/// Where the hours and the money went: the events grouped by the day, week, month or year of
/// their date, a line per period in date order, then the events whose date does not read (never
/// dropped), then the total. Money and time are added exactly, so the periods add up to the
/// total to the penny and the second.
class LogSummary {
public:
    /// `settings` read the rows' dates, times and amounts and name the periods; weeks start on
    /// the first day of the week of `settings.locale`.
    LogSummary(SummaryPeriod period, FormatSettings settings);

    /// The lines of the rows dated in `range` (a row whose date does not read lies only in the
    /// range of every day, as in the list's filter). Throws TarnbyError when a cost is a number
    /// beyond the range of an amount, as the totals do, and SilentAbort once `progress`, if
    /// given, is cancelled.
    QList<SummaryLine> linesOf(const EventRows& rows, const DateRange& range = {},
                               TaskProgress* progress = nullptr) const;

    /// The first day of the period holding `date`.
    QDate periodStart(QDate date) const;
    /// The name of the period that starts on `first`: the day's short date with four digits of
    /// year, "Week 51, 2026" (ISO week numbers) where weeks start on Monday or else "Week of"
    /// its first day, the month's name and year, or the year.
    QString periodName(QDate first) const;
    /// The name in short: the day's short date without its year, "W51" (ISO week numbers) or
    /// the first day's short date without its year, the month's short name and year, or the
    /// year.
    QString periodLabel(QDate first) const;

    /// "day", "week", "month", "year" as typed on the command line.
    static std::optional<SummaryPeriod> periodNamed(QStringView name);
    /// Seconds as "hh:mm:ss", every hour counted.
    static QString timeText(qint64 seconds);

private:
    SummaryPeriod m_period;
    FormatSettings m_settings;
    ShortDateReader m_dates;
    QString m_dayPattern;     // the short date with four digits of year, for names
    QString m_dayWithoutYear; // for labels
};
