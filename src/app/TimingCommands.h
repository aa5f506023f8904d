#pragma once

#include "core/FormatSettings.h"
#include "core/TDateTime.h"

#include <QObject>

#include <functional>

class Clock;
class EventEditor;
class LogDocument;
class TimingController;
class UserPrompts;

/// The commands on the event being timed: Start and Stop (which offers the event in Edit
/// Event), the question after a gap in timing, and the event offered before the window closes.
class TimingCommands : public QObject {
    Q_OBJECT
public:
    TimingCommands(TimingController& timing, EventEditor& events, const LogDocument& document,
                   const FormatSettings& settings, Clock& clock, UserPrompts& prompts,
                   QObject* parent = nullptr);

    /// Whether a question may be asked now: not while another dialog is open, under which an
    /// answer could not act. Always, until set.
    void setMayAsk(std::function<bool()> mayAsk) { m_mayAsk = std::move(mayAsk); }

    /// Starts timing at the log's rate, or stops and offers the event.
    void startOrStop();
    /// Ends the event being timed at `end` and offers it in Edit Event; false when the user
    /// gave it up there.
    bool stopAndLog(TDateTime end);
    /// Asks about the gap the timing found, and does what the answer says.
    void askAboutGap();
    /// The event being timed, offered in Edit Event before its log is closed or replaced: OK
    /// logs it and timing ends; false, with timing going on, when the user cancelled. True at
    /// once when nothing is timed.
    bool settleTimedEvent();

private:
    TimingController& m_timing;
    EventEditor& m_events;
    const LogDocument& m_document;
    const FormatSettings m_settings;
    Clock& m_clock;
    UserPrompts& m_prompts;
    std::function<bool()> m_mayAsk;
};
