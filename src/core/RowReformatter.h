#pragma once

#include "core/EventRow.h"
#include "core/EventRowFormat.h"
#include "core/FormatSettings.h"

#include <optional>

class TaskProgress;

/// Brings the rate and cost texts of logged rows to the current regional settings and number of
/// decimal places, as opening a data file and accepting new preferences both need. Each row is
/// re-formatted by EventRowFormat::reformat; date, elapsed time and comments stay as they are,
/// and so do texts beyond the seven columns.
class RowReformatter {
public:
    static constexpr qsizetype minimumTexts = EventRowFormat::minimumTexts;

    RowReformatter(FormatSettings settings, int decimals);
    /// For the rows of a data file whose amounts were written with `writtenDecimalSeparator`.
    RowReformatter(FormatSettings settings, int decimals, QChar writtenDecimalSeparator);

    struct Outcome {
        /// The first row too short to be re-formatted, if any.
        std::optional<qsizetype> shortRow;
        /// The rows before it that kept a rate or cost text as written.
        qsizetype rowsKeptAsWritten = 0;
    };

    /// Re-formats the rows in place, first to last. At the first row with fewer than
    /// `minimumTexts` texts it stops: the rows before it are re-formatted, it and the rows after
    /// it are untouched.
    /// `progress`, when given, is told of the rows done.
    [[nodiscard]] Outcome reformat(EventRows& rows, TaskProgress* progress = nullptr) const;

    /// One row, as EventRowFormat::reformat does it.
    EventRowFormat::ReformatResult reformatRow(EventRow& row) const {
        return m_format.reformat(row);
    }

private:
    EventRowFormat m_format;
};
