#pragma once

#include "core/DateRange.h"
#include "core/FormatSettings.h"
#include "dialogs/OkCancelDialog.h"

class QDateEdit;

/// Chooses the days the list shows: a first and a last day, both included, each typed in the
/// short date format or picked from a calendar. A last day before the first is refused with a
/// message, and the dialog stays open.
class DateRangeDialog : public OkCancelDialog {
    Q_OBJECT
public:
    DateRangeDialog(const FormatSettings& settings, DateRange range, UserPrompts& prompts,
                    QWidget* parent = nullptr);

    /// The range as given, or as chosen when the dialog closed with OK.
    const DateRange& range() const { return m_range; }

    QDateEdit* fromEdit() const { return m_from; }
    QDateEdit* toEdit() const { return m_to; }

public slots:
    void accept() override;

private:
    FormatSettings m_settings;
    DateRange m_range;
    QDateEdit* m_from;
    QDateEdit* m_to;
};
