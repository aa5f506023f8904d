#pragma once

#include "controls/EditActions.h"

#include <QObject>

#include <functional>

class EventEditor;
class LogDocument;
class LogHistory;
class LogView;
class TimingController;

/// The commands on the log's rows in the list: Add Event, Edit Event, Delete Event, Undo and Redo
/// of the log's changes, and Copy of rows to the clipboard as text. Every change goes through the
/// log's history; the rows it touched are selected after it.
class LogCommands : public QObject {
    Q_OBJECT
public:
    LogCommands(LogView& view, LogDocument& document, LogHistory& history, EventEditor& events,
                const TimingController& timing, QObject* parent = nullptr);

    /// An event that was not timed, at the log's rate, added at the end of the log and selected;
    /// nothing while an event is timed.
    void addEvent();
    /// Edits the current row when it is selected, otherwise the first selected row.
    void editSelected();
    /// Edits row `row`; nothing while an event is timed.
    void editRow(int row);
    /// No question: Undo takes it back. The row that then shows in the first one's place is
    /// selected.
    void deleteSelected();
    void undo();
    void redo();
    /// The selected rows to the clipboard, as tab-separated text with the heading line, in the
    /// order the list shows them.
    void copySelected();

    /// The list as a target of the edit actions; `run` runs each command at the window's
    /// command boundary.
    EditActions::Target editTarget(const std::function<void(const std::function<void()>&)>& run);

private:
    LogView& m_view;
    LogDocument& m_document;
    LogHistory& m_history;
    EventEditor& m_events;
    const TimingController& m_timing;
};
