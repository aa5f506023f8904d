#pragma once

#include "core/BackgroundTask.h"
#include "core/FormatSettings.h"
#include "core/LogSummary.h"
#include "core/RowFilter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class LogDocument;

/// The summary of a log as the log changes: worked out again once after each burst of changes
/// (an event logged, edited, deleted, undone, a log opened or cleared, new decimal places), for a
/// period and a range of days that may change too. A large log is added up in the background, so
/// the window stays responsive: a newer adding up cancels the one it replaces, whose lines are
/// never shown. It adds up the rows the list shows: those of its words and its days.
class LiveSummary : public QObject {
    Q_OBJECT
public:
    LiveSummary(const LogDocument& document, FormatSettings settings, QObject* parent = nullptr);

    SummaryPeriod period() const { return m_period; }
    void setPeriod(SummaryPeriod period);
    const RowFilter& filter() const { return m_filter; }
    void setFilter(const RowFilter& filter);

    /// The lines as last worked out: none when the log or the range holds no event, or when the
    /// sums could not be made (problem() then says why).
    const QList<SummaryLine>& lines() const { return m_lines; }
    /// The decimal places of the log's money when the lines were worked out.
    int decimalPlaces() const { return m_decimals; }
    /// Why there are no lines although there are events, or empty.
    const QString& problem() const { return m_problem; }
    /// Whether new lines are being worked out.
    bool isPending() const;

    /// Whether the lines follow the log: only while they are shown, so a log changed while no
    /// one looks is not added up again and again. Turned on, the lines are brought up to date at
    /// once. Off at first.
    void setFollowing(bool following);

    /// Logs of this many events or more are added up in the background.
    static constexpr qsizetype rowsAddedUpAside = 150'000;

signals:
    /// The lines, the decimal places or the problem changed.
    void updated();

private:
    /// Works the lines out once control returns to the event loop, however many changes came
    /// before it.
    void scheduleUpdate();
    void update();
    struct Outcome {
        QList<SummaryLine> lines;
        QString problem;
    };
    /// Stops with SilentAbort once `progress`, if given, is cancelled.
    static Outcome outcomeOf(const LogSummary& summary, const EventRows& rows,
                             const RowFilter& filter, const FormatSettings& settings,
                             TaskProgress* progress);
    void show(Outcome outcome, int decimals);

    const LogDocument& m_document;
    const FormatSettings m_settings;
    SummaryPeriod m_period = SummaryPeriod::Month;
    RowFilter m_filter;
    QList<SummaryLine> m_lines;
    int m_decimals = 2;
    QString m_problem;
    bool m_following = false;
    bool m_stale = true; // the log, the period or the range changed since the lines were made
    QTimer m_due;
    BackgroundTask<Outcome> m_aside; // the lines being added up in the background
};
