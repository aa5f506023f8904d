#include "core/LiveSummary.h"

#include "core/Errors.h"
#include "core/LogDocument.h"

namespace {

// Why the lines could not be made: the exception being handled, as the error report words it.
QString currentProblem() {
    return withFullStop(currentExceptionMessage().value_or(QString()));
}

} // namespace

LiveSummary::LiveSummary(const LogDocument& document, FormatSettings settings, QObject* parent)
    : QObject(parent), m_document(document), m_settings(std::move(settings)) {
    m_due.setSingleShot(true);
    m_due.setInterval(0);
    connect(&m_due, &QTimer::timeout, this, &LiveSummary::update);
    const EventLogModel* log = &m_document.model();
    connect(log, &QAbstractItemModel::rowsInserted, this, &LiveSummary::scheduleUpdate);
    connect(log, &QAbstractItemModel::rowsRemoved, this, &LiveSummary::scheduleUpdate);
    connect(log, &QAbstractItemModel::rowsMoved, this, &LiveSummary::scheduleUpdate);
    connect(log, &QAbstractItemModel::dataChanged, this, &LiveSummary::scheduleUpdate);
    connect(log, &QAbstractItemModel::modelReset, this, &LiveSummary::scheduleUpdate);
    connect(log, &QAbstractItemModel::layoutChanged, this, &LiveSummary::scheduleUpdate);
    // Rows kept as they were at new places still show their money at the new ones.
    connect(&m_document, &LogDocument::decimalPlacesChanged, this, &LiveSummary::scheduleUpdate);
}

void LiveSummary::setFollowing(bool following) {
    m_following = following;
    if (following && m_stale)
        update();
}

void LiveSummary::setPeriod(SummaryPeriod period) {
    if (period == m_period)
        return;
    m_period = period;
    scheduleUpdate();
}

void LiveSummary::setFilter(const RowFilter& filter) {
    if (filter == m_filter)
        return;
    m_filter = filter;
    scheduleUpdate();
}

bool LiveSummary::isPending() const {
    return m_due.isActive() || m_aside.isValid();
}

void LiveSummary::scheduleUpdate() {
    m_stale = true;
    if (m_following)
        m_due.start();
}

LiveSummary::Outcome LiveSummary::outcomeOf(const LogSummary& summary, const EventRows& rows,
                                            const RowFilter& filter, const FormatSettings& settings,
                                            TaskProgress* progress) {
    Outcome outcome;
    try {
        if (filter.text.trimmed().isEmpty()) {
            outcome.lines = summary.linesOf(rows, filter.dates, progress);
        } else {
            // The words first; the days as the summary reads them, so that an undated event
            // with the words still shows as Undated where every day is taken.
            const RowMatcher words({filter.text, {}}, settings);
            EventRows matching;
            for (const int row : words.matchingRows(rows, progress))
                matching.append(rows.at(row));
            outcome.lines = summary.linesOf(matching, filter.dates, progress);
        }
        // A total alone stands for no event at all: nothing to show.
        if (outcome.lines.size() == 1 && outcome.lines.constFirst().events == 0)
            outcome.lines.clear();
    } catch (const SilentAbort&) {
        throw;
    } catch (...) {
        outcome.problem = currentProblem();
    }
    return outcome;
}

void LiveSummary::update() {
    m_due.stop();
    m_stale = false;
    const LogSummary summary(m_period, m_settings);
    const int decimals = m_document.decimalPlaces();
    // Anything still being added up is older than this: it stops, and must not replace it.
    m_aside.abandon();
    if (m_document.rows().size() < rowsAddedUpAside) {
        show(outcomeOf(summary, m_document.rows(), m_filter, m_settings, nullptr), decimals);
        return;
    }
    // The work takes copies: the rows are shared, so a change meanwhile detaches the log's own
    // instead of pulling them from under it.
    m_aside = BackgroundTask<Outcome>::run(
        [summary, rows = m_document.rows(), filter = m_filter,
         settings = m_settings](TaskProgress& progress) {
            return outcomeOf(summary, rows, filter, settings, &progress);
        },
        this,
        [this, decimals] {
            Outcome outcome;
            try {
                outcome = m_aside.take();
            } catch (...) {
                outcome.problem = currentProblem();
            }
            show(std::move(outcome), decimals);
        });
}

void LiveSummary::show(Outcome outcome, int decimals) {
    m_lines = std::move(outcome.lines);
    m_problem = std::move(outcome.problem);
    m_decimals = decimals;
    emit updated();
}
