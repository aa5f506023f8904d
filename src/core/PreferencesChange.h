#pragma once

#include "core/FormatSettings.h"
#include "core/Preferences.h"

/// What accepting new preferences does to the program, worked out without a window, so the
/// main window only hands the results to its controls. Accepting marks nothing as modified and
/// stores nothing: the settings are written at the close.
class PreferencesChange {
public:
    PreferencesChange(Preferences before, Preferences after);

    const Preferences& accepted() const { return m_after; }

    /// What the timing panel shows once the preferences are accepted.
    struct PanelTexts {
        QString rateBox;
        QString elapsed; // zero
        QString cost;    // zero, in the currency format
    };
    /// The rate box keeps the rate it shows, at the new places (a text that is not a number
    /// stays as it is): the default rate waits for the next new log, except that an untouched
    /// new log (`untouchedNewLog`) shows the new default at once.
    PanelTexts panelTexts(const QString& rateBoxText, bool untouchedNewLog,
                          const FormatSettings& settings) const;

private:
    Preferences m_before;
    Preferences m_after;
};
