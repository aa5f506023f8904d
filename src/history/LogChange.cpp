#include "history/LogChange.h"

#include "core/LogDocument.h"
#include "core/RowRuns.h"

#include <algorithm>

namespace {

QList<int> positionsOf(const PlacedRows& rows) {
    QList<int> positions;
    positions.reserve(rows.size());
    for (const PlacedRow& row : rows)
        positions.append(row.index);
    return positions;
}

// The texts of `count` rows from the one at `from` on.
EventRows placedTexts(const PlacedRows& rows, qsizetype from, qsizetype count) {
    EventRows texts;
    texts.reserve(count);
    for (qsizetype i = from; i < from + count; ++i)
        texts.append(rows[i].texts);
    return texts;
}

} // namespace

LogChange::LogChange(LogDocument& document, const QString& text, PlacedRows removed,
                     PlacedRows inserted)
    : QUndoCommand(text), m_document(document), m_removed(std::move(removed)),
      m_inserted(std::move(inserted)) {}

void LogChange::redo() {
    apply(m_removed, m_inserted);
}

void LogChange::undo() {
    apply(m_inserted, m_removed);
}

void LogChange::apply(const PlacedRows& leaving, const PlacedRows& arriving) {
    const QList<int> arrivingAt = positionsOf(arriving);
    if (!arriving.isEmpty() && positionsOf(leaving) == arrivingAt) {
        // Rows that stay where they are change in place, which keeps the list's selection; run
        // by run, so a change of every row is one change of data, not one per row.
        qsizetype placed = 0;
        for (const RowRun& run : rowRunsOf(arrivingAt)) {
            m_document.replaceRows(run.first, placedTexts(arriving, placed, run.count));
            placed += run.count;
        }
        m_rowsToSelect = arrivingAt;
        return;
    }

    // Leaving rows go from the back, so the positions of those still to go hold.
    const QList<RowRun> leavingRuns = rowRunsOf(positionsOf(leaving));
    for (auto run = leavingRuns.rbegin(); run != leavingRuns.rend(); ++run)
        m_document.removeRows(run->first, run->count);
    // Arriving rows go from the front: each position is its place in the log as it ends up.
    qsizetype placed = 0;
    for (const RowRun& run : rowRunsOf(arrivingAt)) {
        m_document.insertRows(run.first, placedTexts(arriving, placed, run.count));
        placed += run.count;
    }

    m_rowsToSelect = arrivingAt;
    const int rowCount = int(m_document.rows().size());
    if (arriving.isEmpty() && !leaving.isEmpty() && rowCount > 0)
        m_rowsToSelect = {std::min(leaving.first().index, rowCount - 1)};
}
