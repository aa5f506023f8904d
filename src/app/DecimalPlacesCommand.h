#pragma once

class LogDocument;
class LogHistory;
class UserPrompts;

/// Brings the log to the decimal places new preferences ask for. Fewer places that would round
/// any hourly rate or cost of the log are asked about first, with how many and the totals before
/// and after: Yes rounds the rows as one change, which Undo takes back; No keeps every row as it
/// is, while new rows, the rate box, the running cost and the totals take the new places; Cancel
/// changes nothing. A change that rounds nothing re-formats the rows unasked, as reading a log
/// does.
class DecimalPlacesCommand {
public:
    DecimalPlacesCommand(LogDocument& document, LogHistory& history, UserPrompts& prompts);

    /// False when the user cancelled: nothing has changed.
    bool changeTo(int places);

private:
    LogDocument& m_document;
    LogHistory& m_history;
    UserPrompts& m_prompts;
};
