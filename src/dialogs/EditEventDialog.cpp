#include "dialogs/EditEventDialog.h"

#include "controls/DateEdit.h"
#include "controls/Hints.h"
#include "controls/NumericEdit.h"
#include "controls/TimeMaskEdit.h"
#include "core/Cost.h"
#include "core/Errors.h"
#include "core/EventTimes.h"
#include "core/HourlyRate.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"
#include "dialogs/HelpKeyFilter.h"
#include "dialogs/NamedWidget.h"
#include "prompts/UserPrompts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

TDateTime timeOfDay(const TimeMaskEdit* field) {
    return DateTimeConversion::fromTime(field->time());
}

} // namespace

EditEventDialog::EditEventDialog(const FormatSettings& settings, UserPrompts& prompts,
                                 QWidget* parent)
    : OkCancelDialog(parent, &prompts), m_settings(settings) {
    setWindowTitle(tr("Edit Event"));
    HelpKeyFilter::setHelpContext(this, HelpTopic::EditEvent);
    createControls();
    arrangeControls();
    connectControls();
    setFormatSettings(settings);
}

void EditEventDialog::createControls() {
    m_dateLabel = named(new QLabel(tr("&Date"), m_content), "lblDate");
    m_dateField = named(new DateEdit(m_content), "deDate");
    m_keepDate = named(new QCheckBox(m_content), "cbKeepDate");
    m_startTimeLabel = named(new QLabel(tr("&Start Time"), m_content), "lblStartTime");
    m_endTimeLabel = named(new QLabel(tr("&End Time"), m_content), "lblEndTime");
    m_rateLabel = named(new QLabel(tr("Hourly &Rate"), m_content), "lblHourlyRate");
    m_commentsLabel = named(new QLabel(tr("&Comments"), m_content), "lblComments");
    m_startTime = named(new TimeMaskEdit(m_content), "meStartTime");
    m_endTime = named(new TimeMaskEdit(m_content), "meEndTime");
    m_rate = named(new NumericEdit(m_content), "reHourlyRate");
    m_comments = named(new QLineEdit(m_content), "edtComments");
    m_totals = named(new QGroupBox(tr("Totals"), m_content), "gbTotals");
    m_elapsed = named(new QLabel(m_totals), "lblElapsedTime");
    m_cost = named(new QLabel(m_totals), "lblCost");

    m_dateLabel->setBuddy(m_dateField);
    m_dateField->setDateRange(TextFormats::earliestDate(), TextFormats::latestDate());
    m_keepDate->hide();
    m_startTimeLabel->setBuddy(m_startTime);
    m_endTimeLabel->setBuddy(m_endTime);
    m_rateLabel->setBuddy(m_rate);
    m_commentsLabel->setBuddy(m_comments);
    for (QLabel* total : {m_elapsed, m_cost})
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rate->setText(QStringLiteral("0.00"));
    m_comments->setMaxLength(maxCommentLength);

    // The comment is one line: a pasted line break becomes a space as it is entered.
    connect(m_comments, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.contains(u'\n') && !text.contains(u'\r'))
            return;
        const int caret = m_comments->cursorPosition();
        QString oneLine = text;
        oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
        m_comments->setText(oneLine);
        m_comments->setCursorPosition(caret);
    });

    Hints::set({m_dateLabel, m_dateField}, tr("Event date|The day the event took place"));
    Hints::set({m_startTimeLabel, m_startTime}, tr("Event start time|The time the event started"));
    Hints::set({m_endTimeLabel, m_endTime}, tr("Event end time|The time the event ended"));
    Hints::set({m_rateLabel, m_rate},
               tr(" Hourly Rate|Hourly Rate - do not use a currency symbol"));
    Hints::set({m_commentsLabel, m_comments},
               tr("Comments|Comments about the event, maximum 75 characters (10-15 words)"));
    Hints::set(m_elapsed, tr("Elapsed Time"));
    Hints::set(m_cost, tr("Cost"));
}

void EditEventDialog::arrangeControls() {
    // The design's arrangement below the date: times side by side, the rate below the start
    // time with the totals beside it, the comments across the foot of the frame.
    const int fieldWidth = designPixels(120);
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_dateField, m_startTime, m_endTime, m_rate})
        field->setMinimumWidth(fieldWidth);

    auto* totals = new QVBoxLayout(m_totals);
    totals->setContentsMargins(designPixels(8), designPixels(6), designPixels(9), designPixels(6));
    totals->setSpacing(designPixels(11));
    for (QLabel* total : {m_elapsed, m_cost}) {
        total->setMinimumWidth(designPixels(80));
        totals->addWidget(total, 0, Qt::AlignRight);
    }
    m_totals->setMinimumSize(designPixels(121), designPixels(73));

    auto* grid = new QGridLayout(m_content);
    grid->setContentsMargins(designPixels(12), designPixels(8), designPixels(12), designPixels(8));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(designPixels(3));
    grid->setColumnMinimumWidth(1, designPixels(31));
    grid->addWidget(m_dateLabel, 0, 0);
    grid->addWidget(m_dateField, 1, 0);
    grid->addWidget(m_keepDate, 1, 2);
    grid->setRowMinimumHeight(2, designPixels(9));
    grid->addWidget(m_startTimeLabel, 3, 0);
    grid->addWidget(m_endTimeLabel, 3, 2);
    grid->addWidget(m_startTime, 4, 0);
    grid->addWidget(m_endTime, 4, 2);
    grid->setRowMinimumHeight(5, designPixels(9));
    grid->addWidget(m_rateLabel, 6, 0);
    grid->addWidget(m_rate, 7, 0);
    grid->setRowMinimumHeight(8, designPixels(12));
    grid->addWidget(m_commentsLabel, 9, 0);
    grid->addWidget(m_totals, 5, 2, 5, 1);
    grid->addWidget(m_comments, 10, 0, 1, 3);
    grid->setRowStretch(8, 1);

    m_helpButton = addHelpButton(helpContext);

    // The order users learned before the Date field came: the comment and the figures first,
    // the date (a past day is the exception) after them.
    setTabOrder(m_comments, m_startTime);
    setTabOrder(m_startTime, m_endTime);
    setTabOrder(m_endTime, m_rate);
    setTabOrder(m_rate, m_dateField);
    setTabOrder(m_dateField, m_keepDate);
    setTabOrder(m_keepDate, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_helpButton);
}

void EditEventDialog::connectControls() {
    // The totals follow an exit queued: they may report an error, and its message must not
    // open in the middle of the focus change.
    for (TimeMaskEdit* field : {m_startTime, m_endTime}) {
        connect(field, &TimeMaskEdit::exited, this, &EditEventDialog::updateTotals,
                Qt::QueuedConnection);
        connect(field, &TimeMaskEdit::invalidInput, this, [this, field] { refuseTime(*field); });
    }
    connect(m_rate, &NumericEdit::exited, this, &EditEventDialog::updateTotals,
            Qt::QueuedConnection);
    connect(m_dateField, &DateEdit::invalidInput, this, &EditEventDialog::refuseDate);
    connect(m_keepDate, &QCheckBox::toggled, this, &EditEventDialog::followKeepDate);
}

void EditEventDialog::setFormatSettings(const FormatSettings& settings) {
    m_settings = settings;
    m_startTime->setFormatSettings(settings);
    m_endTime->setFormatSettings(settings);
    m_dateField->setFormatSettings(settings);
}

void EditEventDialog::setDecimalPlaces(int decimals) {
    m_decimals = decimals;
}

void EditEventDialog::load(const WorkingEvent& event, const QString& comments,
                           const DateOffer& date, CancelDiscards cancel) {
    m_event = event;
    m_cancelDiscards = cancel;
    m_dateField->setDate(DateTimeConversion::toQDateTime(date.day).date());
    // A row's date that reads as no day is never rewritten unasked: Keep holds it, and the
    // field waits, showing the day it would take instead, until the user unticks Keep.
    const bool keep = date.unreadableText.has_value();
    if (keep) {
        const QString written = *date.unreadableText;
        const QString shown = m_keepDate->fontMetrics().elidedText(
            written.simplified(), Qt::ElideMiddle, designPixels(90));
        m_keepDate->setText(
            tr("&Keep \u201c%1\u201d").arg(QString(shown).replace(u'&', QStringLiteral("&&"))));
        Hints::set(m_keepDate,
                   tr("Keep the date as written|The log dates this event \u201c%1\u201d, "
                      "which reads as no date: it stays as written unless you untick "
                      "this and pick a date")
                       .arg(written));
    }
    m_keepDate->setChecked(keep);
    m_keepDate->setVisible(keep);
    followKeepDate();
    m_date = keep ? std::nullopt : std::optional(date.day);
    m_startTime->setTime(DateTimeConversion::toQTime(event.startTime));
    m_endTime->setTime(DateTimeConversion::toQTime(event.endTime));
    m_rate->setText(TextFormats::formatFixed(event.hourlyRate.toDouble(), m_decimals, m_settings));
    // The totals are those of the times and the rate as shown, whole seconds and all, which are
    // what OK logs: the figures the user confirms are the figures billed.
    updateTotals();
    // The limit is for typing: a longer comment kept in a log must not be cut by opening it.
    m_comments->setMaxLength(std::max(maxCommentLength, static_cast<int>(comments.size())));
    m_comments->setText(comments);
}

QString EditEventDialog::comments() const {
    return m_comments->text();
}

std::optional<TDateTime> EditEventDialog::date() const {
    return m_date;
}

void EditEventDialog::followKeepDate() {
    m_dateField->setEnabled(!m_keepDate->isChecked());
}

void EditEventDialog::refuseDate() {
    // The field still holds the last day that read: the example shows the format in it.
    report(StringTable::notADate().arg(
        m_dateField->text().trimmed(),
        TextFormats::formatShortDate(DateTimeConversion::fromDate(m_dateField->date()),
                                     m_settings)));
}

void EditEventDialog::refuseTime(TimeMaskEdit& field) {
    // Esc answers with the last good time, so one key gets the user out of a slip; Enter goes
    // back to the text to correct it.
    const QString question =
        StringTable::notATime().arg(field.text().trimmed(),
                                    TextFormats::formatTimeWithoutSeconds(
                                        DateTimeConversion::fromTime(QTime(9, 30)), m_settings),
                                    QStringLiteral("0930"));
    const QStringList choices = {StringTable::correctTimeChoice(),
                                 StringTable::putBackTimeChoice().arg(field.lastGoodText())};
    constexpr int putBack = 1;
    if (prompts().askChoice(UserPrompts::Icon::Warning, question, choices, putBack) == putBack)
        field.putBackLastGoodText();
}

void EditEventDialog::accept() {
    if (takeFields())
        OkCancelDialog::accept();
}

void EditEventDialog::reject() {
    if (mayCancel())
        OkCancelDialog::reject();
}

bool EditEventDialog::mayCancel() {
    // Esc is a reflex after Stop: one key must not throw away hours of timed work. The figures
    // asked about are those the dialog shows, which the user has just seen.
    if (m_cancelDiscards != CancelDiscards::TimedEvent ||
        EventTimes::mayDiscardUnasked(m_event.startTime, m_event.endTime))
        return true;
    const QString question =
        StringTable::discardTimedEventQuestion().arg(m_elapsed->text(), m_cost->text());
    return prompts().askYesNo(UserPrompts::Icon::Question, question) == UserPrompts::Answer::Yes;
}

void EditEventDialog::showEvent(QShowEvent* event) {
    OkCancelDialog::showEvent(event);
    if (!event->spontaneous())
        m_comments->setFocus(Qt::TabFocusReason);
}

void EditEventDialog::showTotals(TDateTime start, TDateTime end, double hourlyRate) {
    m_elapsed->setText(TextFormats::formatDuration(end - start, m_settings));
    try {
        m_cost->setText(Cost::costCurrencyText(start, end, hourlyRate, m_decimals, m_settings));
    } catch (const TarnbyError& error) {
        report(error.message()); // the label keeps the last amount it could show
    }
}

void EditEventDialog::updateTotals() {
    // A time still being corrected complains for itself; the totals wait for it.
    if (!m_startTime->time().isValid() || !m_endTime->time().isValid())
        return;
    const TDateTime start = timeOfDay(m_startTime);
    const TDateTime end = EventTimes::endAfterStart(start, timeOfDay(m_endTime));
    // The rate as OK will take it, rounded to a money value, so the cost shown is the cost
    // logged. A rate still being typed that does not read yet leaves the last totals.
    const TextFormats::NumberReading typed =
        TextFormats::readNumberText(m_rate->text(), m_settings);
    // Too many digits for a double: as much too large as a rate of 31 digits.
    if (typed.kind == TextFormats::NumberReading::NotFinite && std::isinf(typed.value)) {
        report(Currency::tooLarge(m_rate->text()).message());
        return;
    }
    if (typed.kind != TextFormats::NumberReading::Finite)
        return;
    double rate = typed.value;
    try {
        rate = Currency::fromDouble(typed.value).toDouble();
    } catch (const TarnbyError&) {
        // Beyond the range of a money value: the totals say so, and OK refuses it.
    }
    showTotals(start, end, rate);
}

bool EditEventDialog::mayLogLength(TDateTime start, TDateTime end) {
    // An end typed a little before the start reads as the next day: a day's worth of billing
    // that is far likelier a slip of the keys. Normal nights across midnight pass unasked.
    if (end - start <= EventTimes::longOvernightDays || timeOfDay(m_endTime) >= start)
        return true;
    const QString question = StringTable::longOvernightQuestion().arg(
        TextFormats::formatDuration(end - start, m_settings));
    return prompts().askYesNoCancel(UserPrompts::Icon::Question, question) ==
           UserPrompts::Answer::Yes;
}

bool EditEventDialog::takeFields() {
    if (m_dateField->isEnabled() && !m_dateField->textReads()) {
        m_dateField->refuseInput();
        return false;
    }
    for (TimeMaskEdit* field : {m_startTime, m_endTime}) {
        if (!field->time().isValid()) {
            field->refuseInput();
            return false;
        }
    }
    try {
        const Currency rate = HourlyRate::fromText(m_rate->text(), m_settings);
        const TDateTime start = timeOfDay(m_startTime);
        const TDateTime end = EventTimes::endAfterStart(start, timeOfDay(m_endTime));
        if (!mayLogLength(start, end))
            return false;
        m_event = {rate, start, end};
        m_date.reset();
        if (!m_keepDate->isChecked())
            m_date = DateTimeConversion::fromDate(m_dateField->date());
        return true;
    } catch (const TarnbyError& error) {
        report(error.message());
        m_rate->setFocus(Qt::OtherFocusReason);
        return false;
    }
}
