#pragma once

#include "core/EventRow.h"
#include "core/FormatSettings.h"

class TaskProgress;

/// Rewrites the dates, times of day and elapsed times of rows from one regional format to
/// another: a log read from a file written in another format shows in the user's, and is written
/// back in the file's, so a file never holds two formats. A text that does not read in the format
/// it is taken from keeps its text as written.
class RowDateTimeRewriter {
public:
    RowDateTimeRewriter(FormatSettings from, FormatSettings to, bool dates, bool times);

    /// Rewrites the rows in place; a large log on every core.
    void rewrite(EventRows& rows, TaskProgress* progress = nullptr) const;
    /// The rows rewritten, the given ones left as they are.
    EventRows rewritten(EventRows rows, TaskProgress* progress = nullptr) const;

private:
    FormatSettings m_from;
    FormatSettings m_to;
    bool m_dates;
    bool m_times;
};
