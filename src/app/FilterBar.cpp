/*
 * Builds the bar above the log that narrows the rows shown: a search field and a box of date
 * presets, whose text and date range together form the filter handed to the shown-rows model.
 * Typing applies the filter at once in a small log and after a pause in a large one. Picking
 * Chosen dates opens a dialog and keeps the range it gives, putting back the previous pick on
 * cancel. A label under the bar shows when a filter is on and no row passes it.
 */
#include "app/FilterBar.h"

#include "controls/Hints.h"
#include "core/Clock.h"
#include "core/ShownRowsModel.h"
#include "core/TextFormats.h"
#include "dialogs/DateRangeDialog.h"
#include "dialogs/HelpWindow.h"
#include "prompts/CommandBoundary.h"
#include "prompts/UserPrompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

FilterBar::FilterBar(ShownRowsModel& rows, const FormatSettings& settings, const Clock& clock,
                     UserPrompts& prompts, QWidget* parent)
    : QWidget(parent), m_rows(rows), m_settings(settings), m_clock(clock), m_prompts(prompts) {
    setObjectName(QStringLiteral("filterBar"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(tr("Find events (Ctrl+F)"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    Hints::set(m_search, tr("Find|Shows only the events that hold every word typed here, in "
                            "any column"));

    m_days = new QComboBox(this);
    m_days->setObjectName(QStringLiteral("daysBox"));
    // Each item carries its preset as an int, which days and chooseDays read back; the order here
    // is the order in the box.
    const QList<std::pair<QString, DatePreset>> choices = {
        {tr("All dates"), DatePreset::All},         {tr("Today"), DatePreset::Today},
        {tr("This week"), DatePreset::ThisWeek},    {tr("Last week"), DatePreset::LastWeek},
        {tr("This month"), DatePreset::ThisMonth},  {tr("Last month"), DatePreset::LastMonth},
        {tr("Chosen dates..."), DatePreset::Chosen}};
    for (const auto& [text, preset] : choices)
        m_days->addItem(text, QVariant::fromValue(int(preset)));
    m_days->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Hints::set(m_days, tr("Dates|Shows only the events of these days"));

    m_noMatch = new QLabel(tr("No events match the filter."), this);
    m_noMatch->setObjectName(QStringLiteral("noMatchLabel"));
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->hide();

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_search, 1);
    row->addWidget(m_days);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(row);
    layout->addWidget(m_noMatch);

    // Looking through a large log for each key typed would hold up the typing: the search
    // waits until the typing pauses. A smaller log shows the rows found at each key.
    m_typingPause = new QTimer(this);
    m_typingPause->setSingleShot(true);
    m_typingPause->setInterval(300);
    connect(m_typingPause, &QTimer::timeout, this, &FilterBar::apply);
    connect(m_search, &QLineEdit::textChanged, this, &FilterBar::textTyped);
    // activated fires only on a user's pick, so the index put back after a cancelled dialog does
    // not come here again.
    connect(m_days, &QComboBox::activated, this, &FilterBar::daysPicked);
    connect(&m_rows, &ShownRowsModel::shownRowsChanged, this, &FilterBar::showWhetherAnyMatch);
}

void FilterBar::focusSearch() {
    m_search->setFocus(Qt::ShortcutFocusReason);
    m_search->selectAll();
}

RowFilter FilterBar::filter() const {
    return {m_search->text(), days()};
}

DateRange FilterBar::days() const {
    // A Chosen range is returned as the dialog left it; any other preset is worked out from today
    // on each call, so This week follows the clock past midnight.
    const auto preset = DatePreset(m_days->currentData().toInt());
    if (preset == DatePreset::Chosen)
        return m_chosenDays;
    const QDate today = DateTimeConversion::toQDateTime(m_clock.now()).date();
    return presetRange(preset, today, m_settings.locale.firstDayOfWeek());
}

void FilterBar::textTyped() {
    // At or above largeLog rows each key restarts the single-shot timer, so the filter applies 300
    // ms after the last key.
    if (m_rows.sourceModel()->rowCount() >= ShownRowsModel::largeLog)
        m_typingPause->start();
    else
        apply();
}

void FilterBar::apply() {
    // Stopped first, so a pause still running does not apply the same filter a second time.
    m_typingPause->stop();
    runReported(m_prompts, [this] { m_rows.setFilter(filter()); });
}

void FilterBar::daysPicked(int index) {
    // The Chosen item is already current when the dialog opens; a cancel puts back the index
    // picked last.
    if (DatePreset(m_days->itemData(index).toInt()) == DatePreset::Chosen && !chooseDays()) {
        m_days->setCurrentIndex(m_lastDaysPicked); // the days shown before stay
        return;
    }
    m_lastDaysPicked = index;
    apply();
}

bool FilterBar::chooseDays() {
    // The dialog opens on the days chosen last, or else on the days shown now.
    DateRange offered = m_chosenDays;
    // Null until a range is first chosen: All dates then offers today alone, and any other preset
    // offers its own days.
    if (offered.first.isNull() || offered.last.isNull()) {
        const QDate today = DateTimeConversion::toQDateTime(m_clock.now()).date();
        const auto shown = DatePreset(m_days->itemData(m_lastDaysPicked).toInt());
        offered = shown == DatePreset::All
                      ? DateRange{today, today}
                      : presetRange(shown, today, m_settings.locale.firstDayOfWeek());
    }
    DateRangeDialog dialog(m_settings, offered, m_prompts, window());
    connect(&dialog, &DateRangeDialog::helpRequested, this,
            [this](int context) { HelpWindow::open(window(), context); });
    if (m_prompts.runDialog(dialog) != QDialog::Accepted)
        return false;
    m_chosenDays = dialog.range();
    // The Chosen item then reads as its range, the two short dates joined by "to".
    m_days->setItemText(m_days->currentIndex(),
                        tr("%1 to %2")
                            .arg(TextFormats::formatShortDate(m_chosenDays.first, m_settings),
                                 TextFormats::formatShortDate(m_chosenDays.last, m_settings)));
    return true;
}

void FilterBar::showWhetherAnyMatch() {
    // Shown only while a filter is on, so an empty log with no filter shows no label.
    m_noMatch->setVisible(m_rows.isFiltered() && m_rows.rowCount() == 0);
}

bool FilterBar::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the search field finds at once: it must not start the timer, as Enter elsewhere
    // in the window does. Escape empties the field.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is swallowed even when the timer is idle, since the filter already matches the
            // text then.
            if (m_typingPause->isActive())
                apply();
            return true;
        }
        // Escape in an empty field is passed on, so the window still sees it.
        if (key == Qt::Key_Escape && !m_search->text().isEmpty()) {
            m_search->clear();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
