#pragma once

#include "core/EventRow.h"

#include <QList>
#include <QUndoCommand>

class LogDocument;

/// A row of the log together with its position.
struct PlacedRow {
    int index = 0;
    EventRow texts;
};
using PlacedRows = QList<PlacedRow>;

/// One change to the log's rows that can be taken back and made again: some rows leave, others
/// arrive. Adding, editing and deleting events are all such a change, so one way of making and
/// reversing them serves all three. It holds the texts themselves, so undo and redo put back
/// exactly what was there. Only the change history makes one and runs it, on its undo stack:
/// nothing changes the rows without it.
class LogChange : public QUndoCommand {
public:
    /// The rows to select after the last redo or undo: those that arrived; or, when rows only
    /// left, the row that now follows the first of them (the last row when none follows).
    const QList<int>& rowsToSelect() const { return m_rowsToSelect; }

private:
    friend class LogHistory;
    /// `removed` are rows as they stand before the change, `inserted` rows as they stand after
    /// it, each in ascending order of position.
    LogChange(LogDocument& document, const QString& text, PlacedRows removed, PlacedRows inserted);

    void redo() override;
    void undo() override;
    void apply(const PlacedRows& leaving, const PlacedRows& arriving);

    LogDocument& m_document;
    PlacedRows m_removed;
    PlacedRows m_inserted;
    QList<int> m_rowsToSelect;
};
