#include "core/RowReformatter.h"

RowReformatter::RowReformatter(FormatSettings settings, int decimals)
    : m_format(std::move(settings), decimals) {}

std::optional<qsizetype> RowReformatter::reformat(EventRows& rows) const {
    for (qsizetype index = 0; index < rows.size(); ++index) {
        if (!reformatRow(rows[index]))
            return index;
    }
    return std::nullopt;
}
