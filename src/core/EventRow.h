#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// One logged event, held only as the texts of its row: the date, then the sub-items. A row read
/// from a file may hold more texts than the seven columns; they are kept and written back.
using EventRow = QStringList;

/// Positions of the texts in an EventRow. Sub-item n of the list sits at index n + 1.
namespace EventColumn {
enum : int {
    Date = 0,
    StartTime = 1,
    EndTime = 2,
    ElapsedTime = 3,
    HourlyRate = 4,
    Cost = 5,
    Comments = 6,
    Count = 7
};
constexpr int fromSubItem(int subItem) {
    return subItem + 1;
}
} // namespace EventColumn

using EventRows = QList<EventRow>;
