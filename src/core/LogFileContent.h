#pragma once

#include "core/DecimalSeparatorVote.h"
#include "core/EventRow.h"
#include "core/WrittenDateTimeFormat.h"

#include <QString>

#include <optional>

/// What a data file holds: the text of the rate box and the rows of the log.
struct LogFileContent {
    QString rateText;
    EventRows rows;
    /// How the file's amounts say they were written; reading them goes by it.
    DecimalSeparatorVote separatorVote;
    /// After re-formatting: the rows that kept a rate or cost text as written, because it does
    /// not read as a number, and so were not priced again. The user is told of them.
    qsizetype rowsKeptAsWritten = 0;
    /// After re-formatting: how the file writes its dates and times, where that is not the
    /// reader's way. The rows are then shown in the reader's, and written back in the file's.
    std::optional<WrittenDateTimeFormat> dateTimeFormat;
};
