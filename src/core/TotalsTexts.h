#pragma once

#include "core/FormatSettings.h"
#include "core/LogDocument.h"

#include <QString>

/// The log's totals as the status bar shows them, so the window, the printed report and the
/// command line never disagree.
namespace TotalsTexts {

/// The total time as "hh:nn:ss", every hour counted. Throws TarnbyError when the sum is beyond
/// any span that can be counted in seconds.
QString time(const LogDocument::Totals& totals, const FormatSettings& settings);

/// The total cost in the currency format. Throws TarnbyError when the sum is beyond the range of
/// an amount.
QString cost(const LogDocument::Totals& totals, int decimals, const FormatSettings& settings);

} // namespace TotalsTexts
