#pragma once

#include "core/FormatSettings.h"
#include "core/WorkingEvent.h"

#include <QObject>

class Clock;
class EditEventDialog;
class LogDocument;
class LogHistory;
class QWidget;
class UserPrompts;

/// Events into the log through the Edit Event dialog: a stopped (or recovered) event is offered
/// there and logged on OK; a row is edited there. Every change goes through the log's history,
/// so Undo takes it back.
class EventEditor : public QObject {
    Q_OBJECT
public:
    EventEditor(LogDocument& document, LogHistory& history, const FormatSettings& settings,
                Clock& clock, UserPrompts& prompts, QWidget* dialogParent);

    /// Offers `event` in the dialog; OK logs it, dated the day it ended. False when the user
    /// cancelled. The event as the dialog gave it back becomes the working event.
    bool logEvent(const WorkingEvent& event);
    /// Edits row `row` in the dialog; false when the user cancelled or there is no such row.
    bool editRow(int row);

    /// The event the dialog last showed and gave back: its rate is the working rate.
    const WorkingEvent& workingEvent() const { return m_event; }

signals:
    void helpRequested(int context);

private:
    /// Shows the working event in the dialog; true, with the event and `comments` taken from
    /// it, when the user pressed OK.
    bool showDialog(const QString& comments, QString& commentsOut);

    LogDocument& m_document;
    LogHistory& m_history;
    Clock& m_clock;
    UserPrompts& m_prompts;
    EditEventDialog* m_dialog = nullptr; // one instance, reused for every event
    WorkingEvent m_event;
};
