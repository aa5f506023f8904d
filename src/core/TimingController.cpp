/*
 * Drives a timed event from a QTimer. start() stores the session, restarts the sleep and absence
 * detectors and ticks at once. Each tick reads the wall clock once, passes it with the monotonic
 * time to the sleep detector, adds any absence found from idle time, and emits the elapsed and
 * cost texts. stopAt() and reset() both go through stopTicking(), which clears the session.
 * gapQuestionDue is raised once per pending gap, until settleGap() or gapQuestionPostponed()
 * clears the flag.
 */
#include "core/TimingController.h"

#include "core/IdleSource.h"

#include "core/Clock.h"
#include "core/Cost.h"
#include "core/Errors.h"
#include "core/TextFormats.h"

#include <algorithm>

TimingController::TimingController(const FormatSettings& settings, Clock& clock, QObject* parent)
    : QObject(parent), m_settings(settings), m_clock(clock) {
    m_timer.setObjectName(QStringLiteral("Timer"));
    m_timer.setInterval(tickInterval);
    connect(&m_timer, &QTimer::timeout, this, &TimingController::tick);
}

void TimingController::start(const TimingSession& session) {
    m_session = session;
    m_tickFailureTold = false;
    m_gapQuestionDue = false;
    // Read afresh: a session started at an earlier moment must not look like a gap to the first
    // tick.
    m_detector.start(m_clock.now(), m_monotonic->elapsedMs());
    m_absence.start();
    m_timer.start();
    emit timingChanged(true);
    emit started(m_session);
    // Ticking here shows the first figures at once instead of half a second later, when the timer
    // first fires.
    tick();
}

void TimingController::offerAbsence(TDateTime since) {
    if (isTiming())
        m_detector.addGap(TimingGap::absence(since, std::max(since, m_clock.now())));
}

WorkingEvent TimingController::stopAt(TDateTime end) {
    // The event is built before stopTicking() clears the session, which would otherwise lose its
    // start time and rate.
    const WorkingEvent event = eventUntil(end);
    stopTicking();
    emit stopped();
    return event;
}

void TimingController::eventSettled() {
    emit ended();
}

void TimingController::reset() {
    const bool wasTiming = isTiming();
    stopTicking();
    // Zero figures are shown, and ended is emitted, even when nothing was timed; stopped comes
    // only if timing was running.
    emit figuresChanged(TextFormats::formatDuration(0, m_settings),
                        TextFormats::formatCurrency(Currency(), m_decimals, m_settings));
    if (wasTiming)
        emit stopped();
    emit ended();
}

void TimingController::stopTicking() {
    m_timer.stop();
    m_gapQuestionDue = false;
    // When idle, the timer is still stopped but no timingChanged is emitted.
    if (!m_session.isRunning())
        return;
    m_session = {};
    emit timingChanged(false);
}

void TimingController::tick() {
    if (!isTiming())
        return;
    const TDateTime now = m_clock.now();
    emit ticked();
    m_detector.tick(now, m_monotonic->elapsedMs());
    if (m_idleSource && m_absence.thresholdMs() > 0)
        if (const std::optional<qint64> idle = m_idleSource->idleMs())
            if (const std::optional<TimingGap> absence = m_absence.tick(now, *idle))
                m_detector.addGap(*absence);
    // While the user is still away the question waits for them: a sleep during an absence is
    // then one gap with it, asked about once.
    if (m_detector.pendingGap() && !m_absence.awaySince() && !m_gapQuestionDue) {
        m_gapQuestionDue = true;
        emit gapQuestionDue();
    }
    const QString elapsed = m_session.elapsedText(now, m_settings);
    QString cost;
    try {
        cost = m_session.costText(now, m_decimals, m_settings);
    } catch (const TarnbyError& error) {
        // Ticks come twice a second: an amount beyond range is told once per event, not forever.
        if (!m_tickFailureTold) {
            m_tickFailureTold = true;
            emit tickFailed(error.message());
        }
        // The previous figures stay on screen, because figuresChanged is skipped for this tick.
        return;
    }
    emit figuresChanged(elapsed, cost);
}

void TimingController::showEventFigures(const WorkingEvent& event) {
    emit figuresChanged(TextFormats::formatDuration(event.endTime - event.startTime, m_settings),
                        Cost::costCurrencyText(event.startTime, event.endTime,
                                               event.hourlyRate.toDouble(), m_decimals,
                                               m_settings));
}

std::optional<GapOutcome> TimingController::settleGap(GapOutcome::Choice choice) {
    m_gapQuestionDue = false;
    const std::optional<TimingGap> gap = m_detector.takeGap();
    // The gap is taken from the detector before the check, so it is dropped even when timing has
    // already ended.
    if (!gap || !isTiming())
        return std::nullopt;
    return GapOutcome::of(choice, m_session, *gap, m_clock.now());
}
