#include "history/LogHistory.h"

#include "core/LogDocument.h"
#include "core/StringTable.h"

#include <algorithm>

LogHistory::LogHistory(LogDocument& document, QObject* parent)
    : QObject(parent), m_document(document) {
    // Changes are recorded by their row positions, which mean nothing after all rows were
    // replaced.
    connect(&document, &LogDocument::rowsReplaced, this, &LogHistory::restart);
    connect(&document, &LogDocument::rowsSaved, this, &LogHistory::markSaved);
}

QList<int> LogHistory::addEvent(const WorkingEvent& event, TDateTime date,
                                const QString& comments) {
    const int at = int(m_document.rows().size());
    return change(StringTable::addEventChange(), {},
                  {{at, m_document.newRow(event, date, comments)}});
}

QList<int> LogHistory::editEvent(int row, const WorkingEvent& event, const QString& comments,
                                 std::optional<TDateTime> date) {
    return change(StringTable::editEventChange(), {{row, m_document.rows().at(row)}},
                  {{row, m_document.editedRow(row, event, comments, date)}});
}

QList<int> LogHistory::roundLog(const EventRows& rounded) {
    const EventRows& rows = m_document.rows();
    Q_ASSERT(rounded.size() == rows.size());
    PlacedRows before;
    PlacedRows after;
    for (int row = 0; row < int(std::min(rows.size(), rounded.size())); ++row) {
        if (rounded.at(row) == rows.at(row))
            continue;
        before.append({row, rows.at(row)});
        after.append({row, rounded.at(row)});
    }
    if (after.isEmpty())
        return {};
    return change(StringTable::roundLogChange(), std::move(before), std::move(after));
}

QList<int> LogHistory::deleteRows(QList<int> rows) {
    const int rowCount = int(m_document.rows().size());
    rows.removeIf([rowCount](int row) { return row < 0 || row >= rowCount; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return {};
    PlacedRows removed;
    removed.reserve(rows.size());
    for (const int row : rows)
        removed.append({row, m_document.rows().at(row)});
    const QString& name =
        rows.size() == 1 ? StringTable::deleteEventChange() : StringTable::deleteEventsChange();
    return change(name, std::move(removed), {});
}

QList<int> LogHistory::change(const QString& name, PlacedRows removed, PlacedRows inserted) {
    auto* made = new LogChange(m_document, name, std::move(removed), std::move(inserted));
    m_stack.push(made); // makes the change; the stack owns it, also after later pushes
    showCleanState();
    return made->rowsToSelect();
}

QList<int> LogHistory::undo() {
    if (!m_stack.canUndo())
        return {};
    const auto* undone = static_cast<const LogChange*>(m_stack.command(m_stack.index() - 1));
    m_stack.undo();
    showCleanState();
    return undone->rowsToSelect();
}

QList<int> LogHistory::redo() {
    if (!m_stack.canRedo())
        return {};
    const auto* redone = static_cast<const LogChange*>(m_stack.command(m_stack.index()));
    m_stack.redo();
    showCleanState();
    return redone->rowsToSelect();
}

void LogHistory::restart(bool asSaved) {
    m_stack.clear();
    if (asSaved)
        m_stack.setClean();
    else
        m_stack.resetClean(); // no state in the history is the saved one: undo cannot reach it
    showCleanState();
}

void LogHistory::markSaved() {
    m_stack.setClean();
    showCleanState();
}

void LogHistory::showCleanState() {
    // Once each step is over, not at every cleanChanged: clearing a stack that is not clean
    // passes through clean on its way back, and the log would look saved in between.
    m_document.setRowsModified(!m_stack.isClean());
}
