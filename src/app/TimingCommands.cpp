#include "app/TimingCommands.h"

#include "app/EventEditor.h"
#include "core/Clock.h"
#include "core/GapQuestion.h"
#include "core/HourlyRate.h"
#include "core/LogDocument.h"
#include "core/StringTable.h"
#include "core/TimingController.h"
#include "prompts/UserPrompts.h"

TimingCommands::TimingCommands(TimingController& timing, EventEditor& events,
                               const LogDocument& document, const FormatSettings& settings,
                               Clock& clock, UserPrompts& prompts, QObject* parent)
    : QObject(parent), m_timing(timing), m_events(events), m_document(document),
      m_settings(settings), m_clock(clock), m_prompts(prompts) {}

void TimingCommands::startOrStop() {
    if (m_timing.isTiming()) {
        stopAndLog(m_clock.now());
        return;
    }
    // A rate that does not read is refused with a message naming it: nothing starts.
    const Currency rate = HourlyRate::fromText(m_document.rateText(), m_settings);
    if (rate < Currency()) {
        m_prompts.beep();
        m_prompts.showMessage(UserPrompts::Icon::Error, StringTable::negativeRate());
        return;
    }
    m_timing.start(TimingSession::started(m_clock.now(), rate));
}

bool TimingCommands::stopAndLog(TDateTime end) {
    // The journal keeps the event until it is in the log or given up in the dialog, so a crash
    // while the dialog is open loses nothing.
    const WorkingEvent event = m_timing.stopAt(end);
    bool logged = false;
    try {
        // Cancel there gives the event up, once the user has confirmed it for real work.
        logged = m_events.logEvent(event, EditEventDialog::CancelDiscards::TimedEvent);
    } catch (...) {
        m_timing.eventSettled();
        throw;
    }
    if (!logged) {
        // Given up: the panel must not go on showing time and money that are nowhere.
        m_timing.reset();
        return false;
    }
    m_timing.eventSettled();
    m_timing.showEventFigures(m_events.workingEvent());
    return true;
}

void TimingCommands::askAboutGap() {
    // Timing may have stopped, or a dialog opened, since the tick that found the gap.
    const std::optional<TimingGap> gap = m_timing.pendingGap();
    if (!m_timing.isTiming() || !gap || (m_mayAsk && !m_mayAsk())) {
        m_timing.gapQuestionPostponed();
        return;
    }
    int answer = 0; // Escape keeps the time, the answer that changes nothing
    try {
        answer =
            m_prompts.askChoice(UserPrompts::Icon::Question, GapQuestion::text(*gap, m_settings),
                                GapQuestion::answers(*gap, m_settings), 0);
    } catch (...) {
        m_timing.gapQuestionPostponed();
        throw;
    }
    // The timer ran on while the question was open: the gap settled includes any found since.
    const std::optional<GapOutcome> outcome = m_timing.settleGap(GapQuestion::choiceOf(answer));
    if (!outcome || !outcome->eventEnd)
        return; // the time is kept: timing goes on
    // A new event starts whatever becomes of the old one's row (a Cancel in its dialog gives it
    // up, as after Stop): the user has chosen to go on working.
    try {
        stopAndLog(*outcome->eventEnd);
    } catch (...) {
        if (outcome->session.isRunning())
            m_timing.start(outcome->session);
        throw;
    }
    if (outcome->session.isRunning())
        m_timing.start(outcome->session);
}

bool TimingCommands::settleTimedEvent() {
    if (!m_timing.isTiming())
        return true;
    // Cancel there cancels the close or the replacing, and timing goes on: nothing is lost.
    if (!m_events.logEvent(m_timing.eventUntil(m_clock.now()),
                           EditEventDialog::CancelDiscards::Nothing))
        return false;
    // The event is in the log now: timing ends, so a later Stop cannot log it twice.
    m_timing.stopAt(m_clock.now());
    m_timing.eventSettled();
    m_timing.showEventFigures(m_events.workingEvent());
    return true;
}
