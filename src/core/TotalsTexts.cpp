#include "core/TotalsTexts.h"

#include "core/Currency.h"
#include "core/Errors.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"

namespace TotalsTexts {

QString time(const LogDocument::Totals& totals, const FormatSettings& settings) {
    // Beyond what it can count, the duration's text would read 00:00:00: a plausible total.
    if (!DateTimeConversion::countsWholeSeconds(totals.elapsedDays))
        throw TarnbyError(StringTable::totalTimeTooLarge());
    return TextFormats::formatDuration(totals.elapsedDays, settings);
}

QString cost(const LogDocument::Totals& totals, int decimals, const FormatSettings& settings) {
    return TextFormats::formatCurrency(Currency::fromDouble(totals.cost), decimals, settings);
}

} // namespace TotalsTexts
