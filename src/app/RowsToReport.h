#pragma once

#include "core/EventLogModel.h"

#include <QString>

#include <optional>

class LogDocument;
class ShownRowsModel;
class UserPrompts;

/// Which rows Print, Print Preview and Export take: every row of the log, unless a filter is on,
/// when the user chooses between the rows shown and all rows. The report and the export keep
/// their forms; their totals are those of the rows taken.
class RowsToReport {
public:
    RowsToReport(const LogDocument& document, const ShownRowsModel& shown, UserPrompts& prompts);

    struct Rows {
        EventRows rows;               // in the order the list shows them
        EventLogModel::Totals totals; // by the status bar's rule
    };

    /// Every row of `document`, in the log's order, with its totals.
    static Rows allOf(const LogDocument& document);

    /// The rows to take, `question` asking which when a filter is on; nothing when the user
    /// cancelled.
    std::optional<Rows> choose(const QString& question) const;

private:
    const LogDocument& m_document;
    const ShownRowsModel& m_shown;
    UserPrompts& m_prompts;
};
