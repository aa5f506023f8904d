#pragma once

#include "core/LogDocument.h"
#include "history/LogHistory.h"

/// The change history of `document`, through which the program changes its rows: made the first
/// time and kept with the document.
inline LogHistory& historyOf(LogDocument& document) {
    auto* history = document.findChild<LogHistory*>(QString(), Qt::FindDirectChildrenOnly);
    return history ? *history : *new LogHistory(document, &document);
}

/// Logs an event into `document` as the program does.
inline void logEvent(LogDocument& document, const WorkingEvent& event, TDateTime date,
                     const QString& comments = {}) {
    historyOf(document).addEvent(event, date, comments);
}

/// Puts `rows`, whatever their texts, into `document` from row `at` on, as one change of its
/// history: rows no event of the program's own would give, or a great many of them at once.
inline void insertRows(LogDocument& document, int at, const EventRows& rows) {
    PlacedRows placed;
    placed.reserve(rows.size());
    for (const EventRow& row : rows)
        placed.append({at + int(placed.size()), row});
    historyOf(document).change(QStringLiteral("Insert Rows"), {}, std::move(placed));
}
