/*
 * Clamps the decimal places to the dialog's range, and formats the default rate at the places as
 * stored.
 */
#include "core/Preferences.h"

#include "core/TextFormats.h"

#include <algorithm>

int Preferences::decimalPlacesInRange() const {
    return std::clamp(decimalPlaces, minDecimalPlaces, maxDecimalPlaces);
}

QString Preferences::defaultHourlyRateText(const FormatSettings& settings) const {
    return TextFormats::formatFixed(defaultHourlyRate.toDouble(), decimalPlaces, settings);
}
