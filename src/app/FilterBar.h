#pragma once

#include "core/DateRange.h"
#include "core/FormatSettings.h"
#include "core/RowFilter.h"

#include <QWidget>

class Clock;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class ShownRowsModel;
class UserPrompts;

/// The bar above the list that picks the rows it shows: a search field whose words each row
/// must hold (in any column, as the list shows it, letter case ignored), a choice of days, and
/// a line that says so when no row matches. It changes what the list shows, never the log.
class FilterBar : public QWidget {
    Q_OBJECT
public:
    /// The days worked out from today take today from `clock`; the week starts on the first day
    /// of the week of `settings`.
    FilterBar(ShownRowsModel& rows, const FormatSettings& settings, const Clock& clock,
              UserPrompts& prompts, QWidget* parent = nullptr);

    /// For Find: the search field takes the focus, its text selected to be typed over.
    void focusSearch();
    /// The filter the bar stands for now.
    RowFilter filter() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void textTyped();
    void daysPicked(int index);
    /// The Choose Dates dialog; false when the user cancelled it.
    bool chooseDays();
    DateRange days() const;
    void showWhetherAnyMatch();

    ShownRowsModel& m_rows;
    const FormatSettings m_settings;
    const Clock& m_clock;
    UserPrompts& m_prompts;
    QLineEdit* m_search = nullptr;
    QComboBox* m_days = nullptr;
    QLabel* m_noMatch = nullptr;
    QTimer* m_typingPause = nullptr; // in a large log, the search waits for typing to pause
    DateRange m_chosenDays;
    int m_lastDaysPicked = 0;
};
