#pragma once

#include "core/FormatSettings.h"
#include "core/WorkingEvent.h"
#include "dialogs/EditEventDialog.h"

#include <QList>
#include <QObject>

class Clock;
class LogDocument;
class LogHistory;
class QWidget;
class UserPrompts;

/// Events into the log through the Edit Event dialog: a stopped (or recovered) event is offered
/// there and logged on OK; an event that was never timed is added there; a row is edited there.
/// Every change goes through the log's history, so Undo takes it back.
class EventEditor : public QObject {
    Q_OBJECT
public:
    EventEditor(LogDocument& document, LogHistory& history, const FormatSettings& settings,
                Clock& clock, UserPrompts& prompts, QWidget* dialogParent);

    /// Offers `event` in the dialog; OK logs it, dated the day it ended unless the user picked
    /// another. False when the user cancelled, which `cancel` says gives the event up or not.
    /// The event as the dialog gave it back becomes the working event.
    bool logEvent(const WorkingEvent& event, EditEventDialog::CancelDiscards cancel);
    /// Offers a new event in the dialog, dated today, starting and ending now, at the log's
    /// rate; OK adds it at the end of the log. The rows added, none when the user cancelled. A
    /// rate that does not read is refused with a message naming it (TarnbyError), before the
    /// dialog opens.
    QList<int> addEvent();
    /// Edits row `row` in the dialog; false when the user cancelled or there is no such row.
    bool editRow(int row);

    /// The event the dialog last showed and gave back: its rate is the working rate.
    const WorkingEvent& workingEvent() const { return m_event; }

signals:
    void helpRequested(int context);

private:
    /// Shows the working event in the dialog; true, with the event, the date and `comments`
    /// taken from it, when the user pressed OK.
    bool showDialog(const QString& comments, const EditEventDialog::DateOffer& date,
                    EditEventDialog::CancelDiscards cancel, QString& commentsOut);

    LogDocument& m_document;
    LogHistory& m_history;
    const FormatSettings m_settings;
    Clock& m_clock;
    UserPrompts& m_prompts;
    EditEventDialog* m_dialog = nullptr; // one instance, reused for every event
    WorkingEvent m_event;
    std::optional<TDateTime> m_date; // the date the dialog gave back
};
