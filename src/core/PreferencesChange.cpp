#include "core/PreferencesChange.h"

#include "core/RowReformatter.h"
#include "core/TextFormats.h"

PreferencesChange::PreferencesChange(Preferences before, Preferences after)
    : m_before(std::move(before)), m_after(std::move(after)) {}

void PreferencesChange::reformatRows(EventRows& rows, const FormatSettings& settings) const {
    if (!decimalPlacesChanged())
        return;
    const RowReformatter reformatter(settings, m_after.decimalPlaces);
    for (EventRow& row : rows)
        reformatter.reformatRow(row);
}

PreferencesChange::PanelTexts PreferencesChange::panelTexts(const WorkingEvent& event,
                                                            const FormatSettings& settings) const {
    const int places = m_after.decimalPlaces;
    return {TextFormats::formatFixed(event.hourlyRate.toDouble(), places, settings),
            TextFormats::formatDuration(0.0, settings),
            TextFormats::formatCurrency(Currency(), places, settings)};
}
