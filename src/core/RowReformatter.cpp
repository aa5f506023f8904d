/*
 * Finds the first row too short to re-format, then re-formats every row before it in parallel.
 * Each slice counts the rows that kept a text as written and adds its count to one shared atomic
 * total.
 */
#include "core/RowReformatter.h"

#include "core/LongTask.h"
#include "core/ParallelSlices.h"

#include <algorithm>
#include <atomic>

RowReformatter::RowReformatter(FormatSettings settings, int decimals)
    : m_format(std::move(settings), decimals) {}

RowReformatter::RowReformatter(FormatSettings settings, int decimals, QChar writtenDecimalSeparator)
    : m_format(std::move(settings), decimals, writtenDecimalSeparator) {}

RowReformatter::Outcome RowReformatter::reformat(EventRows& rows, TaskProgress* progress) const {
    // stop is the index of the first short row, or the row count when there is none.
    const auto shortRow = std::find_if(
        rows.cbegin(), rows.cend(), [](const EventRow& row) { return row.size() < minimumTexts; });
    const qsizetype stop = shortRow - rows.cbegin();
    // Rows are priced each on its own, so a large log is shared among the cores.
    EventRow* const first = rows.data();
    std::atomic<qsizetype> keptAsWritten = 0;
    forEachSlice(stop, [this, first, progress, &keptAsWritten](qsizetype begin, qsizetype end) {
        // Each slice works on its own copy of the format.
        const EventRowFormat format = m_format;
        qsizetype kept = 0;
        for (qsizetype index = begin; index < end; ++index) {
            TaskProgress::reachRow(progress, index - begin, end - begin);
            if (format.reformat(first[index]) == EventRowFormat::ReformatResult::KeptAsWritten)
                ++kept;
        }
        // One atomic addition per slice, not one per row.
        keptAsWritten += kept;
    });
    // A short row is reported only when the search stopped before the end.
    return {stop < rows.size() ? std::optional<qsizetype>(stop) : std::nullopt,
            keptAsWritten.load()};
}
