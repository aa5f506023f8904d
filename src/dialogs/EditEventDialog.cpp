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
    lblDate = named(new QLabel(tr("&Date"), Bevel1), "lblDate");
    deDate = named(new DateEdit(Bevel1), "deDate");
    cbKeepDate = named(new QCheckBox(Bevel1), "cbKeepDate");
    lblStartTime = named(new QLabel(tr("&Start Time"), Bevel1), "lblStartTime");
    lblEndTime = named(new QLabel(tr("&End Time"), Bevel1), "lblEndTime");
    lblHourlyRate = named(new QLabel(tr("Hourly &Rate"), Bevel1), "lblHourlyRate");
    lblComments = named(new QLabel(tr("&Comments"), Bevel1), "lblComments");
    meStartTime = named(new TimeMaskEdit(Bevel1), "meStartTime");
    meEndTime = named(new TimeMaskEdit(Bevel1), "meEndTime");
    reHourlyRate = named(new NumericEdit(Bevel1), "reHourlyRate");
    edtComments = named(new QLineEdit(Bevel1), "edtComments");
    gbTotals = named(new QGroupBox(tr("Totals"), Bevel1), "gbTotals");
    lblElapsedTime = named(new QLabel(gbTotals), "lblElapsedTime");
    lblCost = named(new QLabel(gbTotals), "lblCost");

    lblDate->setBuddy(deDate);
    deDate->setDateRange(TextFormats::earliestDate(), TextFormats::latestDate());
    cbKeepDate->hide();
    lblStartTime->setBuddy(meStartTime);
    lblEndTime->setBuddy(meEndTime);
    lblHourlyRate->setBuddy(reHourlyRate);
    lblComments->setBuddy(edtComments);
    for (QLabel* total : {lblElapsedTime, lblCost})
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    reHourlyRate->setText(QStringLiteral("0.00"));
    edtComments->setMaxLength(maxCommentLength);

    // The comment is one line: a pasted line break becomes a space as it is entered.
    connect(edtComments, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.contains(u'\n') && !text.contains(u'\r'))
            return;
        const int caret = edtComments->cursorPosition();
        QString oneLine = text;
        oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
        edtComments->setText(oneLine);
        edtComments->setCursorPosition(caret);
    });

    Hints::set({lblDate, deDate}, tr("Event date|The day the event took place"));
    Hints::set({lblStartTime, meStartTime}, tr("Event start time|The time the event started"));
    Hints::set({lblEndTime, meEndTime}, tr("Event end time|The time the event ended"));
    Hints::set({lblHourlyRate, reHourlyRate},
               tr(" Hourly Rate|Hourly Rate - do not use a currency symbol"));
    Hints::set({lblComments, edtComments},
               tr("Comments|Comments about the event, maximum 75 characters (10-15 words)"));
    Hints::set(lblElapsedTime, tr("Elapsed Time"));
    Hints::set(lblCost, tr("Cost"));
}

void EditEventDialog::arrangeControls() {
    // The design's arrangement below the date: times side by side, the rate below the start
    // time with the totals beside it, the comments across the foot of the frame.
    const int fieldWidth = designPixels(120);
    for (QWidget* field :
         std::initializer_list<QWidget*>{deDate, meStartTime, meEndTime, reHourlyRate})
        field->setMinimumWidth(fieldWidth);

    auto* totals = new QVBoxLayout(gbTotals);
    totals->setContentsMargins(designPixels(8), designPixels(6), designPixels(9), designPixels(6));
    totals->setSpacing(designPixels(11));
    for (QLabel* total : {lblElapsedTime, lblCost}) {
        total->setMinimumWidth(designPixels(80));
        totals->addWidget(total, 0, Qt::AlignRight);
    }
    gbTotals->setMinimumSize(designPixels(121), designPixels(73));

    auto* grid = new QGridLayout(Bevel1);
    grid->setContentsMargins(designPixels(12), designPixels(8), designPixels(12), designPixels(8));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(designPixels(3));
    grid->setColumnMinimumWidth(1, designPixels(31));
    grid->addWidget(lblDate, 0, 0);
    grid->addWidget(deDate, 1, 0);
    grid->addWidget(cbKeepDate, 1, 2);
    grid->setRowMinimumHeight(2, designPixels(9));
    grid->addWidget(lblStartTime, 3, 0);
    grid->addWidget(lblEndTime, 3, 2);
    grid->addWidget(meStartTime, 4, 0);
    grid->addWidget(meEndTime, 4, 2);
    grid->setRowMinimumHeight(5, designPixels(9));
    grid->addWidget(lblHourlyRate, 6, 0);
    grid->addWidget(reHourlyRate, 7, 0);
    grid->setRowMinimumHeight(8, designPixels(12));
    grid->addWidget(lblComments, 9, 0);
    grid->addWidget(gbTotals, 5, 2, 5, 1);
    grid->addWidget(edtComments, 10, 0, 1, 3);
    grid->setRowStretch(8, 1);

    HelpBtn = addHelpButton(helpContext);

    // The order users learned before the Date field came: the comment and the figures first,
    // the date (a past day is the exception) after them.
    setTabOrder(edtComments, meStartTime);
    setTabOrder(meStartTime, meEndTime);
    setTabOrder(meEndTime, reHourlyRate);
    setTabOrder(reHourlyRate, deDate);
    setTabOrder(deDate, cbKeepDate);
    setTabOrder(cbKeepDate, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);
}

void EditEventDialog::connectControls() {
    // The totals follow an exit queued: they may report an error, and its message must not
    // open in the middle of the focus change.
    for (TimeMaskEdit* field : {meStartTime, meEndTime}) {
        connect(field, &TimeMaskEdit::exited, this, &EditEventDialog::meStartTimeExit,
                Qt::QueuedConnection);
        connect(field, &TimeMaskEdit::invalidInput, this, [this, field] { refuseTime(*field); });
    }
    connect(reHourlyRate, &NumericEdit::exited, this, &EditEventDialog::meStartTimeExit,
            Qt::QueuedConnection);
    connect(deDate, &DateEdit::invalidInput, this, &EditEventDialog::refuseDate);
    connect(cbKeepDate, &QCheckBox::toggled, this, &EditEventDialog::followKeepDate);
}

void EditEventDialog::setFormatSettings(const FormatSettings& settings) {
    m_settings = settings;
    meStartTime->setFormatSettings(settings);
    meEndTime->setFormatSettings(settings);
    deDate->setFormatSettings(settings);
}

void EditEventDialog::setDecimalPlaces(int decimals) {
    m_decimals = decimals;
}

void EditEventDialog::load(const WorkingEvent& event, const QString& comments,
                           const DateOffer& date, CancelDiscards cancel) {
    m_event = event;
    m_cancelDiscards = cancel;
    deDate->setDate(DateTimeConversion::toQDateTime(date.day).date());
    // A row's date that reads as no day is never rewritten unasked: Keep holds it, and the
    // field waits, showing the day it would take instead, until the user unticks Keep.
    const bool keep = date.unreadableText.has_value();
    if (keep) {
        const QString written = *date.unreadableText;
        const QString shown = cbKeepDate->fontMetrics().elidedText(
            written.simplified(), Qt::ElideMiddle, designPixels(90));
        cbKeepDate->setText(
            tr("&Keep \u201c%1\u201d").arg(QString(shown).replace(u'&', QStringLiteral("&&"))));
        Hints::set(cbKeepDate,
                   tr("Keep the date as written|The log dates this event \u201c%1\u201d, "
                      "which reads as no date: it stays as written unless you untick "
                      "this and pick a date")
                       .arg(written));
    }
    cbKeepDate->setChecked(keep);
    cbKeepDate->setVisible(keep);
    followKeepDate();
    m_date = keep ? std::nullopt : std::optional(date.day);
    meStartTime->setTime(DateTimeConversion::toQTime(event.startTime));
    meEndTime->setTime(DateTimeConversion::toQTime(event.endTime));
    reHourlyRate->setText(
        TextFormats::formatFixed(event.hourlyRate.toDouble(), m_decimals, m_settings));
    // The totals are those of the times and the rate as shown, whole seconds and all, which are
    // what OK logs: the figures the user confirms are the figures billed.
    CalcTotals();
    // The limit is for typing: a longer comment kept in a log must not be cut by opening it.
    edtComments->setMaxLength(std::max(maxCommentLength, static_cast<int>(comments.size())));
    edtComments->setText(comments);
}

QString EditEventDialog::comments() const {
    return edtComments->text();
}

std::optional<TDateTime> EditEventDialog::date() const {
    return m_date;
}

void EditEventDialog::followKeepDate() {
    deDate->setEnabled(!cbKeepDate->isChecked());
}

void EditEventDialog::refuseDate() {
    // The field still holds the last day that read: the example shows the format in it.
    report(StringTable::notADate().arg(
        deDate->text().trimmed(),
        TextFormats::formatShortDate(DateTimeConversion::fromDate(deDate->date()), m_settings)));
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
    if (OKBtnClick())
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
        StringTable::discardTimedEventQuestion().arg(lblElapsedTime->text(), lblCost->text());
    return prompts().askYesNo(UserPrompts::Icon::Question, question) == UserPrompts::Answer::Yes;
}

void EditEventDialog::showEvent(QShowEvent* event) {
    OkCancelDialog::showEvent(event);
    if (!event->spontaneous())
        edtComments->setFocus(Qt::TabFocusReason);
}

void EditEventDialog::showTotals(TDateTime start, TDateTime end, double hourlyRate) {
    lblElapsedTime->setText(TextFormats::formatDuration(end - start, m_settings));
    try {
        lblCost->setText(Cost::costCurrencyText(start, end, hourlyRate, m_decimals, m_settings));
    } catch (const TarnbyError& error) {
        report(error.message()); // the label keeps the last amount it could show
    }
}

void EditEventDialog::meStartTimeExit() {
    CalcTotals();
}

void EditEventDialog::CalcTotals() {
    // A time still being corrected complains for itself; the totals wait for it.
    if (!meStartTime->time().isValid() || !meEndTime->time().isValid())
        return;
    const TDateTime start = timeOfDay(meStartTime);
    const TDateTime end = EventTimes::endAfterStart(start, timeOfDay(meEndTime));
    // The rate as OK will take it, rounded to a money value, so the cost shown is the cost
    // logged. A rate still being typed that does not read yet leaves the last totals.
    const TextFormats::NumberReading typed =
        TextFormats::readNumberText(reHourlyRate->text(), m_settings);
    // Too many digits for a double: as much too large as a rate of 31 digits.
    if (typed.kind == TextFormats::NumberReading::NotFinite && std::isinf(typed.value)) {
        report(Currency::tooLarge(reHourlyRate->text()).message());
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
    if (end - start <= EventTimes::longOvernightDays || timeOfDay(meEndTime) >= start)
        return true;
    const QString question = StringTable::longOvernightQuestion().arg(
        TextFormats::formatDuration(end - start, m_settings));
    return prompts().askYesNoCancel(UserPrompts::Icon::Question, question) ==
           UserPrompts::Answer::Yes;
}

bool EditEventDialog::OKBtnClick() {
    if (deDate->isEnabled() && !deDate->textReads()) {
        deDate->refuseInput();
        return false;
    }
    for (TimeMaskEdit* field : {meStartTime, meEndTime}) {
        if (!field->time().isValid()) {
            field->refuseInput();
            return false;
        }
    }
    try {
        const Currency rate = HourlyRate::fromText(reHourlyRate->text(), m_settings);
        const TDateTime start = timeOfDay(meStartTime);
        const TDateTime end = EventTimes::endAfterStart(start, timeOfDay(meEndTime));
        if (!mayLogLength(start, end))
            return false;
        m_event = {rate, start, end};
        m_date.reset();
        if (!cbKeepDate->isChecked())
            m_date = DateTimeConversion::fromDate(deDate->date());
        return true;
    } catch (const TarnbyError& error) {
        report(error.message());
        reHourlyRate->setFocus(Qt::OtherFocusReason);
        return false;
    }
}
