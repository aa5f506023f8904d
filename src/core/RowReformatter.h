#pragma once

#include "core/EventRow.h"
#include "core/FormatSettings.h"
#include "core/TDateTime.h"

#include <optional>

/// Brings the rate and cost texts of logged rows to the current regional settings and number of
/// decimal places, as opening a data file and accepting new preferences both need. The rate is
/// read back from its text and rounded to the decimal places; the cost is computed afresh from
/// the start and end times and that rounded rate. Date, elapsed time and comments stay as they
/// are, and so do texts beyond the seven columns. A row whose times do not read, or whose rate is
/// a number no double holds ("NaN", "1e999"), keeps the cost it was saved with, and such a rate
/// keeps its text.
class RowReformatter {
public:
    /// A row needs its texts up to the cost to be re-formatted: the date and five more.
    static constexpr qsizetype minimumTexts = EventColumn::Cost + 1;

    RowReformatter(FormatSettings settings, int decimals);

    /// Re-formats the rows in place, first to last. At the first row with fewer than
    /// `minimumTexts` texts it stops and returns that row's index: the rows before it are
    /// re-formatted, it and the rows after it are untouched. Returns nothing when every row was
    /// re-formatted.
    [[nodiscard]] std::optional<qsizetype> reformat(EventRows& rows) const;

    /// One row; false, with the row untouched, when it is too short.
    bool reformatRow(EventRow& row) const;

private:
    QString costText(const EventRow& row, double hourlyRate) const;
    QString savedCostText(const EventRow& row) const;
    TDateTime endMoment(TDateTime start, TDateTime end, QStringView elapsedText) const;

    FormatSettings m_settings;
    int m_decimals;
};
