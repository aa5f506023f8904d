#include "core/TotalsTexts.h"

#include "core/Currency.h"
#include "core/TextFormats.h"

namespace TotalsTexts {

QString time(const LogDocument::Totals& totals, const FormatSettings& settings) {
    return TextFormats::formatDuration(totals.elapsedDays, settings);
}

QString cost(const LogDocument::Totals& totals, int decimals, const FormatSettings& settings) {
    return TextFormats::formatCurrency(Currency::fromDouble(totals.cost), decimals, settings);
}

} // namespace TotalsTexts
