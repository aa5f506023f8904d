/*
 * Gathers what a printed report shows from a LogDocument. `of` passes the document's own rows and
 * totals to `ofRows`, which takes the total-time text, path and decimal places from the document,
 * so any subset of rows prints with the log's settings.
 */
#include "report/ReportContent.h"

#include "core/LogDocument.h"
#include "core/TotalsTexts.h"

ReportContent ReportContent::of(const LogDocument& document, const QString& userName,
                                TDateTime today) {
    return ofRows(document, document.rows(), document.totals(), userName, today);
}

ReportContent ReportContent::ofRows(const LogDocument& document, EventRows rows,
                                    const EventLogModel::Totals& totals, const QString& userName,
                                    TDateTime today) {
    ReportContent content;
    // The rows are moved in, not copied again.
    content.rows = std::move(rows);
    content.totalTimeText = TotalsTexts::time(totals, document.settings());
    content.totalCost = totals.cost;
    content.userName = userName;
    content.fileName = document.path();
    content.today = today;
    content.decimals = document.decimalPlaces();
    return content;
}
