/*
 * Works out the timing panel's texts once new preferences are accepted: the rate box at the new
 * places, and zero elapsed time and zero cost.
 */
#include "core/PreferencesChange.h"

#include "core/TextFormats.h"

PreferencesChange::PreferencesChange(Preferences before, Preferences after)
    : m_before(std::move(before)), m_after(std::move(after)) {}

PreferencesChange::PanelTexts PreferencesChange::panelTexts(const QString& rateBoxText,
                                                            bool untouchedNewLog,
                                                            const FormatSettings& settings) const {
    const int places = m_after.decimalPlaces;
    QString rateBox = rateBoxText;
    // An untouched new log shows the new default; a text that reads as a number is rewritten at
    // the new places; any other text stays as typed.
    if (untouchedNewLog)
        rateBox = m_after.defaultHourlyRateText(settings);
    else if (const std::optional<double> rate = TextFormats::tryParseNumber(rateBoxText, settings))
        rateBox = TextFormats::formatFixed(*rate, places, settings);
    return {rateBox, TextFormats::formatDuration(0.0, settings),
            TextFormats::formatCurrency(Currency(), places, settings)};
}
