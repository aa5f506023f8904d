#pragma once

#include "core/AbsenceDetector.h"
#include "core/ElapsedTimerClock.h"
#include "core/FormatSettings.h"
#include "core/GapOutcome.h"
#include "core/SleepDetector.h"
#include "core/TimingSession.h"
#include "core/WorkingEvent.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

class Clock;
class IdleSource;

/// The event being timed, below the widgets: the half-second tick, the timing session, and the
/// computer's running time beside the wall clock, which shows when the computer slept. It tells
/// the window what to show and when a gap needs the user's answer; the window asks it.
class TimingController : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds tickInterval{500};

    TimingController(const FormatSettings& settings, Clock& clock, QObject* parent = nullptr);

    /// The computer's running time; the controller counts its own until one is set. Set it
    /// before timing starts.
    void setMonotonicClock(MonotonicClock& clock) { m_monotonic = &clock; }
    /// Where the user's idle time comes from; none by default.
    void setIdleSource(IdleSource* source) { m_idleSource = source; }
    /// After how many minutes without input the user counts as away from the computer, so that
    /// their return brings the gap question; 0 asks nothing.
    void setAwayAfterMinutes(int minutes) { m_absence.setThresholdMs(qint64(minutes) * 60000); }
    /// Since when the user has been away while an event is timed, while they are.
    const std::optional<TDateTime>& awaySince() const { return m_absence.awaySince(); }
    /// The event just started again was being timed while the user was away from `since` on (a
    /// run that ended meanwhile kept it): the time from then to now is a gap to ask about.
    void offerAbsence(TDateTime since);
    /// The places of the cost shown while timing.
    void setDecimalPlaces(int places) { m_decimals = places; }

    bool isTiming() const { return m_session.isRunning(); }
    const TimingSession& session() const { return m_session; }
    /// Whether the tick is running (for tests that step it by hand).
    bool isTicking() const { return m_timer.isActive(); }

    /// Starts timing `session` and shows its figures at once.
    void start(const TimingSession& session);
    /// The event being timed, were it to end at `end`; timing goes on.
    WorkingEvent eventUntil(TDateTime end) const {
        return {m_session.hourlyRate(), m_session.startTime(), end};
    }
    /// Stops timing at `end` and gives the event that was timed. The event still waits for its
    /// dialog: call eventSettled() once it is logged or given up.
    WorkingEvent stopAt(TDateTime end);
    /// The stopped event is in the log, or the user gave it up.
    void eventSettled();
    /// Idle with zero figures, the event (if any) given up: a new or another log.
    void reset();

    /// One tick: reads the clock once, so the elapsed time and the cost show the same moment,
    /// and notices a gap.
    void tick();
    /// Shows the final figures of an event that was logged.
    void showEventFigures(const WorkingEvent& event);

    /// The gap found while timing that the user has not been asked about yet.
    const std::optional<TimingGap>& pendingGap() const { return m_detector.pendingGap(); }
    /// The user's answer about the gap: what it does to the event, or nothing when timing
    /// ended meanwhile. The gap taken includes any found while the question was open.
    std::optional<GapOutcome> settleGap(GapOutcome::Choice choice);
    /// The question could not be asked now (another dialog is open): a later tick asks it.
    void gapQuestionPostponed() { m_gapQuestionDue = false; }

signals:
    /// Timing started or stopped: the window enables or disables what rests while timing.
    void timingChanged(bool timing);
    /// The elapsed time and cost to show.
    void figuresChanged(const QString& elapsed, const QString& cost);
    /// A tick could not work out the cost (an amount beyond range); told once per event.
    void tickFailed(const QString& message);
    /// A gap waits for the user's answer; told once, until it is settled or postponed. Connect
    /// it queued, so the tick is over and the timer goes on while the question is open.
    void gapQuestionDue();

    // For the recovery journal.
    void started(const TimingSession& session);
    /// Timing stopped; its event is not in the log yet.
    void stopped();
    /// The event is in the log or given up, or there was none.
    void ended();
    /// A tick while timing: the program still runs and times the event.
    void ticked();

private:
    void stopTicking();

    const FormatSettings m_settings;
    Clock& m_clock;
    ElapsedTimerClock m_ownMonotonic;
    MonotonicClock* m_monotonic = &m_ownMonotonic;
    int m_decimals = 2;
    QTimer m_timer;
    TimingSession m_session;
    SleepDetector m_detector;
    AbsenceDetector m_absence;
    IdleSource* m_idleSource = nullptr;
    bool m_gapQuestionDue = false;
    bool m_tickFailureTold = false;
};
