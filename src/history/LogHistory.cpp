#include "history/LogHistory.h"

#include "core/LogDocument.h"
#include "core/StringTable.h"
#include "history/LogChange.h"

#include <algorithm>

LogHistory::LogHistory(LogDocument& document, QObject* parent)
    : QObject(parent), m_document(document) {
    connect(&m_stack, &QUndoStack::cleanChanged, this, &LogHistory::followCleanState);
    connect(&document, &LogDocument::rowsModifiedChanged, this, &LogHistory::followModifiedFlag);
    // Changes are recorded by their row positions, which mean nothing after all rows were
    // replaced.
    connect(&document.model(), &QAbstractItemModel::modelReset, this, &LogHistory::restart);
    restart();
}

LogHistory::~LogHistory() {
    // The stack empties itself as it goes, when the document may be gone already.
    disconnect(&m_stack, nullptr, this, nullptr);
}

QList<int> LogHistory::addEvent(const WorkingEvent& event, TDateTime date,
                                const QString& comments) {
    const int at = int(m_document.rows().size());
    return push(new LogChange(m_document, StringTable::addEventChange(), {},
                              {{at, m_document.newRow(event, date, comments)}}));
}

QList<int> LogHistory::editEvent(int row, const WorkingEvent& event, const QString& comments,
                                 std::optional<TDateTime> date) {
    return push(new LogChange(m_document, StringTable::editEventChange(),
                              {{row, m_document.rows().at(row)}},
                              {{row, m_document.editedRow(row, event, comments, date)}}));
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
    return push(new LogChange(m_document, StringTable::roundLogChange(), std::move(before),
                              std::move(after)));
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
    return push(new LogChange(m_document, name, std::move(removed), {}));
}

QList<int> LogHistory::undo() {
    if (!m_stack.canUndo())
        return {};
    const auto* change = static_cast<const LogChange*>(m_stack.command(m_stack.index() - 1));
    m_stack.undo();
    return change->rowsToSelect();
}

QList<int> LogHistory::redo() {
    if (!m_stack.canRedo())
        return {};
    const auto* change = static_cast<const LogChange*>(m_stack.command(m_stack.index()));
    m_stack.redo();
    return change->rowsToSelect();
}

QList<int> LogHistory::push(LogChange* change) {
    m_stack.push(change); // makes the change; the stack owns it, also after later pushes
    return change->rowsToSelect();
}

void LogHistory::restart() {
    // The document's flag stays as it is: an unsaved log that was re-formatted is still unsaved,
    // and no undo may later call it saved.
    m_restarting = true;
    m_stack.clear();
    if (m_document.rowsModified())
        m_stack.resetClean();
    m_restarting = false;
}

void LogHistory::followCleanState(bool clean) {
    if (!m_restarting)
        m_document.setModified(!clean);
}

void LogHistory::followModifiedFlag(bool modified) {
    // Saved: this is the state to come back to. Changed outside the history: no state in the
    // history is the saved one any more.
    if (!modified)
        m_stack.setClean();
    else if (m_stack.isClean())
        m_stack.resetClean();
}
