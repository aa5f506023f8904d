/*
 * Picks the rows and totals that a report or export takes. When the shown list has no filter,
 * every row of the document is taken at once. Otherwise the user's answer to a three-way question
 * decides between the rows shown, all rows, or nothing.
 */
#include "app/RowsToReport.h"

#include "core/LogDocument.h"
#include "core/ShownRowsModel.h"
#include "core/StringTable.h"
#include "prompts/UserPrompts.h"

RowsToReport::RowsToReport(const LogDocument& document, const ShownRowsModel& shown,
                           UserPrompts& prompts)
    : m_document(document), m_shown(shown), m_prompts(prompts) {}

RowsToReport::Rows RowsToReport::allOf(const LogDocument& document) {
    return {document.rows(), document.totals()};
}

std::optional<RowsToReport::Rows> RowsToReport::choose(const QString& question) const {
    if (!m_shown.isFiltered())
        return allOf(m_document);
    // The enumerators follow the order of the answers below, so the index askChoice returns maps
    // straight onto them: 0 is rows shown, 1 is all rows, 2 is cancel.
    enum Choice { RowsShown, AllRows, Cancel };
    switch (m_prompts.askChoice(
        UserPrompts::Icon::Question, question,
        {StringTable::rowsShownChoice(), StringTable::allRowsChoice(), StringTable::cancelAnswer()},
        Cancel)) {
    case RowsShown:
        return Rows{m_shown.shownRows(), m_shown.shownTotals()};
    case AllRows:
        return allOf(m_document);
    // Cancel, and any index other than the first two, give no rows, so the caller stops.
    default:
        return std::nullopt;
    }
}
