#include "app/EventEditor.h"

#include "core/Clock.h"
#include "core/HourlyRate.h"
#include "core/LogDocument.h"
#include "history/LogHistory.h"
#include "prompts/UserPrompts.h"

#include <cmath>

EventEditor::EventEditor(LogDocument& document, LogHistory& history, const FormatSettings& settings,
                         Clock& clock, UserPrompts& prompts, QWidget* dialogParent)
    : QObject(dialogParent), m_document(document), m_history(history), m_settings(settings),
      m_clock(clock), m_prompts(prompts) {
    m_dialog = new EditEventDialog(settings, prompts, dialogParent);
    connect(m_dialog, &EditEventDialog::helpRequested, this, &EventEditor::helpRequested);
}

bool EventEditor::showDialog(const QString& comments, const EditEventDialog::DateOffer& date,
                             EditEventDialog::CancelDiscards cancel, QString& commentsOut) {
    m_dialog->setDecimalPlaces(m_document.decimalPlaces());
    m_dialog->load(m_event, comments, date, cancel);
    if (m_prompts.runDialog(*m_dialog) != QDialog::Accepted)
        return false;
    m_event = m_dialog->workingEvent();
    m_date = m_dialog->date();
    commentsOut = m_dialog->comments();
    return true;
}

bool EventEditor::logEvent(const WorkingEvent& event, EditEventDialog::CancelDiscards cancel) {
    m_event = event;
    // The row is dated when the event ended: at Stop that is now; after an overnight sleep it is
    // the evening the computer was last seen running, not the morning it was asked about.
    const TDateTime ended = event.endTime;
    QString comments;
    if (!showDialog(QString(), {ended, std::nullopt}, cancel, comments))
        return false;
    m_history.addEvent(m_event, m_date.value_or(ended), comments);
    return true;
}

QList<int> EventEditor::addEvent() {
    const Currency rate = HourlyRate::fromText(m_document.rateText(), m_settings);
    // Now, to the minute, for both times: the user types the times of an event that is over.
    const TDateTime now = std::floor(m_clock.now() * 1440.0) / 1440.0;
    m_event = {rate, now, now};
    const TDateTime today = std::floor(now);
    QString comments;
    // Cancel adds nothing: the event was never timed.
    if (!showDialog(QString(), {today, std::nullopt}, EditEventDialog::CancelDiscards::Nothing,
                    comments))
        return {};
    return m_history.addEvent(m_event, m_date.value_or(today), comments);
}

bool EventEditor::editRow(int row) {
    if (row < 0 || row >= m_document.model().rowCount())
        return false;
    const TDateTime now = m_clock.now();
    m_event = m_document.eventAt(row, now - std::floor(now));
    // A date that reads as no day is offered as today, and kept as written unless changed.
    EditEventDialog::DateOffer date{std::floor(now), std::nullopt};
    if (const std::optional<TDateTime> day = m_document.dateAt(row))
        date.day = *day;
    else
        date.unreadableText = m_document.rows().at(row).viewOr(EventColumn::Date).toString();
    QString comments;
    if (!showDialog(m_document.commentsAt(row), date, EditEventDialog::CancelDiscards::Nothing,
                    comments))
        return false;
    m_history.editEvent(row, m_event, comments, m_date);
    return true;
}
