#pragma once

#include "core/EventRow.h"
#include "core/TDateTime.h"
#include "core/WorkingEvent.h"
#include "history/LogChange.h"

#include <QList>
#include <QObject>
#include <QUndoStack>

#include <optional>

class LogDocument;

/// The history of the changes made to the log's rows (adding, editing and deleting events), so
/// that each can be undone and redone. It is the only way the rows change: the document's row
/// changes are its commands' alone. Whether the rows differ from the file is its clean state,
/// which the document takes for its modified flag: undoing back to the state last saved leaves
/// the log unmodified. The document says when its rows are saved, and when a change replaced
/// every row at once (a new log, an opened file, re-formatted rows): that starts a fresh history,
/// which cannot take it back. Rounding the log to fewer decimal places is one change that can be
/// taken back.
class LogHistory : public QObject {
    Q_OBJECT
public:
    explicit LogHistory(LogDocument& document, QObject* parent = nullptr);

    /// For the state of the Undo and Redo commands: whether they can run, their names, and the
    /// signals that tell of changes.
    const QUndoStack& stack() const { return m_stack; }

    // Each change returns the rows to select after it, as do undo and redo.
    QList<int> addEvent(const WorkingEvent& event, TDateTime date, const QString& comments);
    /// `date`, when given and another day than the row's, dates the row anew.
    QList<int> editEvent(int row, const WorkingEvent& event, const QString& comments,
                         std::optional<TDateTime> date = std::nullopt);
    /// Deletes the rows at these positions; positions outside the log are left out.
    QList<int> deleteRows(QList<int> rows);
    /// Gives the rows the texts of `rounded`, the same rows brought to fewer decimal places
    /// (DecimalPlacesChange), as one change named "Round the Log"; rows whose texts stay the
    /// same are left out of it. Undo puts back the texts the rows had.
    QList<int> roundLog(const EventRows& rounded);
    /// Any change of rows, named `name`: `removed` as they stand before it, `inserted` as they
    /// stand after it (LogChange). The changes above are each one of these.
    QList<int> change(const QString& name, PlacedRows removed, PlacedRows inserted);
    QList<int> undo();
    QList<int> redo();

private:
    void restart(bool asSaved);
    void markSaved();
    void showCleanState();

    LogDocument& m_document;
    QUndoStack m_stack;
};
