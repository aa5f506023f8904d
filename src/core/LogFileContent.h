#pragma once

#include "core/DecimalSeparatorVote.h"
#include "core/EventRow.h"

#include <QString>

/// What a data file holds: the text of the rate box and the rows of the log.
struct LogFileContent {
    QString rateText;
    EventRows rows;
    /// How the file's amounts say they were written; reading them goes by it.
    DecimalSeparatorVote separatorVote;
    /// After re-formatting: the rows that kept a rate or cost text as written, because it does
    /// not read as a number, and so were not priced again. The user is told of them.
    qsizetype rowsKeptAsWritten = 0;
};
