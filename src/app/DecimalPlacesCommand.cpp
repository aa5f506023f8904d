/*
 * Changes a log's decimal places and asks about rounding money only when going to fewer places on
 * a log with rows: a DecimalPlacesChange is worked out through the task runner, and the user's
 * answer decides whether the history rounds the rows first.
 */
#include "app/DecimalPlacesCommand.h"

#include "core/DecimalPlacesChange.h"
#include "core/LogDocument.h"
#include "core/LongTask.h"
#include "core/StringTable.h"
#include "history/LogHistory.h"
#include "prompts/UserPrompts.h"

#include <optional>

DecimalPlacesCommand::DecimalPlacesCommand(LogDocument& document, LogHistory& history,
                                           UserPrompts& prompts)
    : m_document(document), m_history(history), m_prompts(prompts) {}

bool DecimalPlacesCommand::changeTo(int places) {
    const int from = m_document.decimalPlaces();
    // Equal or more places, or no rows, skip the work and the question and set the places at once.
    if (places >= from || m_document.rows().isEmpty()) {
        m_document.setDecimalPlaces(places);
        return true;
    }
    // Worked out on the runner's thread, from copies (the rows are shared, so they cost
    // nothing): the log's rows stay as they are until the user has answered.
    const EventRows rows = m_document.rows();
    const FormatSettings settings = m_document.settings();
    std::optional<DecimalPlacesChange> change;
    m_document.taskRunner().run(
        StringTable::changingDecimalPlaces().arg(places),
        [&](TaskProgress& progress) { change.emplace(rows, from, places, settings, &progress); });
    if (!change->roundsMoney()) {
        m_document.setDecimalPlaces(places);
        return true;
    }
    // Cancel returns false and leaves places and rows unchanged; Yes rounds the rows through the
    // history before the places are set; No sets them without rounding.
    switch (m_prompts.askYesNoCancel(UserPrompts::Icon::Question, change->question())) {
    case UserPrompts::Answer::Cancel:
        return false;
    case UserPrompts::Answer::Yes:
        m_history.roundLog(change->rows());
        break;
    case UserPrompts::Answer::No:
        break;
    }
    m_document.setDecimalPlacesKeepingRows(places);
    return true;
}
