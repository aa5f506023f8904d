#pragma once

#include "core/EventRow.h"
#include "core/FormatSettings.h"
#include "core/Preferences.h"
#include "core/WorkingEvent.h"

/// What accepting new preferences does to the program, worked out without a window, so the
/// main window only hands the results to its controls. Accepting marks nothing as modified and
/// stores nothing: the settings are written at the close.
class PreferencesChange {
public:
    PreferencesChange(Preferences before, Preferences after);

    const Preferences& accepted() const { return m_after; }

    /// Rows are re-formatted only when the places change. With the same places a re-format
    /// would still re-price every freshly timed row at its rounded rate: changing one's name
    /// must not alter the log.
    bool decimalPlacesChanged() const { return m_before.decimalPlaces != m_after.decimalPlaces; }

    /// Brings every row's rate and cost to the new places, exactly as opening a data file does;
    /// nothing when the places are kept. A rate rounded away is gone for good: the rows hold
    /// only their texts. Rows too short to hold a rate and cost are left as they are.
    void reformatRows(EventRows& rows, const FormatSettings& settings) const;

    /// What the timing panel shows once the preferences are accepted.
    struct PanelTexts {
        QString rateBox; // the working event's rate, not the default: that waits for a reset
        QString elapsed; // zero
        QString cost;    // zero, in the currency format
    };
    PanelTexts panelTexts(const WorkingEvent& event, const FormatSettings& settings) const;

private:
    Preferences m_before;
    Preferences m_after;
};
