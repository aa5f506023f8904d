/*
 * Asks for a first and last day, typed in the reader's short date format or picked from a
 * calendar, each limited to the program's earliest and latest dates. accept checks the pair with
 * DateRange::isValid; a refused pair beeps, explains, and keeps the dialog open with focus on the
 * last day. Only an accepted pair replaces m_range.
 */
#include "dialogs/DateRangeDialog.h"

#include "core/HelpTopic.h"
#include "core/TextFormats.h"
#include "prompts/UserPrompts.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

DateRangeDialog::DateRangeDialog(const FormatSettings& settings, DateRange range,
                                 UserPrompts& prompts, QWidget* parent)
    : OkCancelDialog(parent, &prompts), m_settings(settings), m_range(range),
      m_from(named(new QDateEdit(m_content), "fromDateEdit")),
      m_to(named(new QDateEdit(m_content), "toDateEdit")) {
    setWindowTitle(tr("Choose Dates"));
    for (QDateEdit* edit : {m_from, m_to}) {
        // The reader's pattern and locale make typed text read the way the rest of the program
        // writes dates.
        edit->setDisplayFormat(settings.shortDatePattern);
        edit->setLocale(settings.locale);
        edit->setCalendarPopup(true);
        edit->setDateRange(TextFormats::earliestDate(), TextFormats::latestDate());
    }
    m_from->setDate(range.first);
    m_to->setDate(range.last);

    auto* explanation = new QLabel(
        tr("The list shows the events of these days, the first and the last included."), m_content);
    explanation->setWordWrap(true);
    auto* form = new QFormLayout(m_content);
    form->setContentsMargins(designPixels(8), designPixels(8), designPixels(8), designPixels(8));
    form->addRow(explanation);
    form->addRow(tr("&From:"), m_from);
    form->addRow(tr("&To:"), m_to);
    addHelpButton(HelpTopics::context(HelpTopic::MainWindow));
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_okButton);
    m_from->setFocus();
}

void DateRangeDialog::accept() {
    const DateRange chosen{m_from->date(), m_to->date()};
    if (!chosen.isValid()) {
        prompts().beep();
        // %1 is the first day and %2 the last, so the message names the last day first.
        prompts().showMessage(
            UserPrompts::Icon::Warning,
            tr("The last day, %2, is before the first, %1. Please choose a last day on or after "
               "the first.")
                .arg(TextFormats::formatShortDate(chosen.first, m_settings),
                     TextFormats::formatShortDate(chosen.last, m_settings)));
        // Focus goes to the last day, the field the message asks the user to change.
        m_to->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_range = chosen;
    OkCancelDialog::accept();
}
