#pragma once

#include "core/EventRow.h"
#include "core/TDateTime.h"
#include "core/WorkingEvent.h"

#include <QList>
#include <QObject>
#include <QUndoStack>

#include <optional>

class LogChange;
class LogDocument;

/// The history of the changes made to the log's rows (adding, editing and deleting events), so
/// that each can be undone and redone. The document's modified flag follows it: undoing back to
/// the state last saved leaves the log unmodified. A change that replaces every row at once (a
/// new log, an opened file, re-formatted rows) starts a fresh history, which cannot take it back;
/// rounding the log to fewer decimal places is one change that can be taken back.
class LogHistory : public QObject {
    Q_OBJECT
public:
    explicit LogHistory(LogDocument& document, QObject* parent = nullptr);
    ~LogHistory() override;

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
    QList<int> undo();
    QList<int> redo();

private:
    QList<int> push(LogChange* change);
    void restart();
    void followCleanState(bool clean);
    void followModifiedFlag(bool modified);

    LogDocument& m_document;
    QUndoStack m_stack;
    /// Set while the stack is brought into line with the document, whose flag then stays.
    bool m_restarting = false;
};
