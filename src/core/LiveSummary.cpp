#include "core/LiveSummary.h"

#include "core/Errors.h"
#include "core/LogDocument.h"

#include <QPromise>
#include <QThreadPool>

#include <memory>

LiveSummary::LiveSummary(const LogDocument& document, FormatSettings settings, QObject* parent)
    : QObject(parent), m_document(document), m_settings(std::move(settings)) {
    m_due.setSingleShot(true);
    m_due.setInterval(0);
    connect(&m_due, &QTimer::timeout, this, &LiveSummary::update);
    connect(&m_aside, &QFutureWatcher<Outcome>::finished, this, [this] {
        if (!m_awaitingAside || m_aside.future().resultCount() == 0)
            return;
        m_awaitingAside = false;
        show(m_aside.future().takeResult(), m_asideDecimals);
    });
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
    return m_due.isActive() || m_awaitingAside;
}

void LiveSummary::scheduleUpdate() {
    m_stale = true;
    if (m_following)
        m_due.start();
}

LiveSummary::Outcome LiveSummary::outcomeOf(const LogSummary& summary, const EventRows& rows,
                                            const RowFilter& filter,
                                            const FormatSettings& settings) {
    Outcome outcome;
    try {
        if (filter.text.trimmed().isEmpty()) {
            outcome.lines = summary.linesOf(rows, filter.dates);
        } else {
            // The words first; the days as the summary reads them, so that an undated event
            // with the words still shows as Undated where every day is taken.
            const RowMatcher words({filter.text, {}}, settings);
            EventRows matching;
            for (const int row : words.matchingRows(rows))
                matching.append(rows.at(row));
            outcome.lines = summary.linesOf(matching, filter.dates);
        }
        // A total alone stands for no event at all: nothing to show.
        if (outcome.lines.size() == 1 && outcome.lines.constFirst().events == 0)
            outcome.lines.clear();
    } catch (...) {
        outcome.problem = withFullStop(currentExceptionMessage().value_or(QString()));
    }
    return outcome;
}

void LiveSummary::update() {
    m_due.stop();
    m_stale = false;
    const LogSummary summary(m_period, m_settings);
    const int decimals = m_document.decimalPlaces();
    if (m_document.rows().size() < rowsAddedUpAside) {
        // Anything still added up aside is older than this, and must not replace it.
        m_awaitingAside = false;
        m_aside.setFuture(QFuture<Outcome>());
        show(outcomeOf(summary, m_document.rows(), m_filter, m_settings), decimals);
        return;
    }
    // The thread takes copies: the rows are shared, so a change meanwhile detaches the log's
    // own instead of pulling them from under it. A newer change starts another and the
    // watcher follows that one only.
    auto promise = std::make_shared<QPromise<Outcome>>();
    m_asideDecimals = decimals;
    m_awaitingAside = true;
    m_aside.setFuture(promise->future());
    QThreadPool::globalInstance()->start(
        [promise, summary, rows = m_document.rows(), filter = m_filter, settings = m_settings] {
            promise->start();
            promise->addResult(outcomeOf(summary, rows, filter, settings));
            promise->finish();
        });
}

void LiveSummary::show(Outcome outcome, int decimals) {
    m_lines = std::move(outcome.lines);
    m_problem = std::move(outcome.problem);
    m_decimals = decimals;
    emit updated();
}
