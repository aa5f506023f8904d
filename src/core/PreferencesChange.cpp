#include "core/PreferencesChange.h"

#include "core/TextFormats.h"

PreferencesChange::PreferencesChange(Preferences before, Preferences after)
    : m_before(std::move(before)), m_after(std::move(after)) {}

PreferencesChange::PanelTexts PreferencesChange::panelTexts(const WorkingEvent& event,
                                                            const FormatSettings& settings) const {
    const int places = m_after.decimalPlaces;
    return {TextFormats::formatFixed(event.hourlyRate.toDouble(), places, settings),
            TextFormats::formatDuration(0.0, settings),
            TextFormats::formatCurrency(Currency(), places, settings)};
}
