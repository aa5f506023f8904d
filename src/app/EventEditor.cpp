#include "app/EventEditor.h"

#include "core/Clock.h"
#include "core/LogDocument.h"
#include "dialogs/EditEventDialog.h"
#include "history/LogHistory.h"
#include "prompts/UserPrompts.h"

#include <cmath>

EventEditor::EventEditor(LogDocument& document, LogHistory& history, const FormatSettings& settings,
                         Clock& clock, UserPrompts& prompts, QWidget* dialogParent)
    : QObject(dialogParent), m_document(document), m_history(history), m_clock(clock),
      m_prompts(prompts) {
    m_dialog = new EditEventDialog(settings, prompts, dialogParent);
    connect(m_dialog, &EditEventDialog::helpRequested, this, &EventEditor::helpRequested);
}

bool EventEditor::showDialog(const QString& comments, QString& commentsOut) {
    m_dialog->setDecimalPlaces(m_document.decimalPlaces());
    m_dialog->load(m_event, comments);
    if (m_prompts.runDialog(*m_dialog) != QDialog::Accepted)
        return false;
    m_event = m_dialog->workingEvent();
    commentsOut = m_dialog->comments();
    return true;
}

bool EventEditor::logEvent(const WorkingEvent& event) {
    m_event = event;
    // The row is dated when the event ended: at Stop that is now; after an overnight sleep it is
    // the evening the computer was last seen running, not the morning it was asked about.
    const TDateTime date = event.endTime;
    QString comments;
    if (!showDialog(QString(), comments))
        return false;
    m_history.addEvent(m_event, date, comments);
    return true;
}

bool EventEditor::editRow(int row) {
    if (row < 0 || row >= m_document.model().rowCount())
        return false;
    const TDateTime now = m_clock.now();
    m_event = m_document.eventAt(row, now - std::floor(now));
    QString comments;
    if (!showDialog(m_document.commentsAt(row), comments))
        return false;
    m_history.editEvent(row, m_event, comments);
    return true;
}
