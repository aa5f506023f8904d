#include "core/RowReformatter.h"

#include "core/LongTask.h"
#include "core/ParallelSlices.h"

#include <algorithm>

RowReformatter::RowReformatter(FormatSettings settings, int decimals)
    : m_format(std::move(settings), decimals) {}

std::optional<qsizetype> RowReformatter::reformat(EventRows& rows, TaskProgress* progress) const {
    const auto shortRow = std::find_if(
        rows.cbegin(), rows.cend(), [](const EventRow& row) { return row.size() < minimumTexts; });
    const qsizetype stop = shortRow - rows.cbegin();
    // Rows are priced each on its own, so a large log is shared among the cores.
    EventRow* const first = rows.data();
    forEachSlice(stop, [this, first, progress](qsizetype begin, qsizetype end) {
        const EventRowFormat format = m_format;
        for (qsizetype index = begin; index < end; ++index) {
            TaskProgress::reachRow(progress, index - begin, end - begin);
            (void)format.reformat(first[index]);
        }
    });
    return stop < rows.size() ? std::optional<qsizetype>(stop) : std::nullopt;
}
