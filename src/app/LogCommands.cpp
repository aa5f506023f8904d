/*
 * Turns the row commands into calls on the event editor, the history and the view. Each change
 * goes to the editor or the history, and the log rows it gives back are handed to the view to
 * select. The view speaks in log rows, so no command depends on the list's filter or sort.
 * editTarget wraps the same commands, together with the history's state, for the edit actions.
 */
#include "app/LogCommands.h"

#include "app/EventEditor.h"
#include "app/LogView.h"
#include "core/LogDocument.h"
#include "core/TimingController.h"
#include "history/LogHistory.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>

LogCommands::LogCommands(LogView& view, LogDocument& document, LogHistory& history,
                         EventEditor& events, const TimingController& timing, QObject* parent)
    : QObject(parent), m_view(view), m_document(document), m_history(history), m_events(events),
      m_timing(timing) {}

void LogCommands::addEvent() {
    // While an event is timed Add Event does nothing, as editRow does too.
    if (m_timing.isTiming())
        return;
    // When the editor gives back no rows, the selection is left as it was.
    if (const QList<int> added = m_events.addEvent(); !added.isEmpty())
        m_view.selectRows(added);
}

void LogCommands::editSelected() {
    editRow(m_view.rowToEdit());
}

void LogCommands::editRow(int row) {
    if (!m_timing.isTiming())
        m_events.editRow(row);
}

void LogCommands::deleteSelected() {
    const QList<int> rows = m_view.selectedRows();
    if (rows.isEmpty())
        return;
    // Taken before the delete, while the rows still show: afterwards their shown position is all
    // that is left of them.
    const int position = m_view.firstSelectedPosition();
    m_history.deleteRows(rows);
    // The row that now shows where the first deleted one showed: in a filtered or sorted list
    // that is not the row that follows it in the log.
    m_view.selectRowShownAt(position);
}

// The history gives back the log rows the undone change touched; an empty list clears the
// selection, because selectRows then selects nothing.
void LogCommands::undo() {
    m_view.selectRows(m_history.undo());
}

void LogCommands::redo() {
    m_view.selectRows(m_history.redo());
}

void LogCommands::copySelected() {
    if (const QList<int> rows = m_view.selectedRowsAsShown(); !rows.isEmpty())
        QGuiApplication::clipboard()->setText(m_document.tabSeparatedText(rows));
}

EditActions::Target
LogCommands::editTarget(const std::function<void(const std::function<void()>&)>& run) {
    // The lambdas below keep a reference to this stack, so the target must not outlive the
    // history.
    const QUndoStack& history = m_history.stack();
    // Makes an action from a member command: calling it hands `run` a function that calls the
    // member on this object, so each command runs inside whatever `run` wraps around it.
    const auto command = [this, run](void (LogCommands::*handler)()) {
        return [this, run, handler] { run([this, handler] { (this->*handler)(); }); };
    };
    EditActions::Target target;
    target.canUndo = [&history] { return history.canUndo(); };
    target.canRedo = [&history] { return history.canRedo(); };
    target.undoText = [&history] { return history.undoText(); };
    target.redoText = [&history] { return history.redoText(); };
    target.hasSelection = [this] { return m_view.selectionModel()->hasSelection(); };
    target.undo = command(&LogCommands::undo);
    target.redo = command(&LogCommands::redo);
    target.copy = command(&LogCommands::copySelected);
    target.remove = command(&LogCommands::deleteSelected);
    return target;
}
