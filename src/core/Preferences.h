#pragma once

#include "core/Currency.h"
#include "core/FormatSettings.h"

#include <QString>

/// The user's preferences: kept in the settings, changed in the Preferences dialog, and read by
/// every window that shows money or tool tips and by the printed report.
struct Preferences {
    static constexpr int maxYourNameLength = 50;
    static constexpr int minDecimalPlaces = 0;
    static constexpr int maxDecimalPlaces = 4;

    /// Printed on reports.
    QString yourName;
    /// Offered in the rate box by every reset of the log.
    Currency defaultHourlyRate;
    /// Places after the decimal separator in every money text. A value edited into the settings
    /// from outside may lie beyond 0 to 4; the formatters cope with it, the dialog does not.
    int decimalPlaces = 2;
    /// Tool tips in every window of the program.
    bool showHints = true;
    /// An icon in the desktop's system tray, where it has one.
    bool showInTray = true;
    /// Closing the window leaves the program running in the tray (only while it shows there).
    bool keepRunningInTray = false;
    /// After this many minutes without input while an event is timed, the user counts as away
    /// and is asked about the time at their return; 0 asks nothing.
    static constexpr int maxAwayAfterMinutes = 720;
    int awayAfterMinutes = 10;

    /// The decimal places brought into the range the dialog offers.
    int decimalPlacesInRange() const;

    /// The default rate as a rate box shows it: fixed notation in the current decimal places.
    QString defaultHourlyRateText(const FormatSettings& settings) const;

    friend bool operator==(const Preferences&, const Preferences&) = default;
};
