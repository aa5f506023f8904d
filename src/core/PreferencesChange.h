#pragma once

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
