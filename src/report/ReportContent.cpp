#include "report/ReportContent.h"

#include "core/LogDocument.h"
#include "core/TotalsTexts.h"

ReportContent ReportContent::of(const LogDocument& document, const QString& userName,
                                TDateTime today) {
    const LogDocument::Totals totals = document.totals();
    ReportContent content;
    content.rows = document.rows();
    content.totalTimeText = TotalsTexts::time(totals, document.settings());
    content.totalCost = totals.cost;
    content.userName = userName;
    content.fileName = document.path();
    content.today = today;
    content.decimals = document.decimalPlaces();
    return content;
}
