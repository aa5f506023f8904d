#pragma once

#include "core/EventRow.h"
#include "core/FormatSettings.h"
#include "core/ShortDateReader.h"

#include <QList>

#include <vector>

class TaskProgress;

/// The order the list shows the rows in: by one column, or the log's own order.
struct RowSort {
    int column = -1; // -1: the log's own order
    Qt::SortOrder order = Qt::AscendingOrder;

    bool isOn() const { return column >= 0; }

    friend bool operator==(const RowSort&, const RowSort&) = default;
};

/// Puts rows in the order of one column's values as the regional settings read them: dates as
/// dates, times and elapsed times as spans, rates and costs as numbers, comments in the
/// locale's order with case ignored. Rows whose value does not read come after all the others,
/// whichever way the sort goes; rows of equal value stay in the log's order. Safe to use from
/// several threads at once.
class RowSorter {
public:
    RowSorter(RowSort sort, FormatSettings settings);

    const RowSort& sort() const { return m_sort; }

    /// Puts `rows` (positions in `log`, any order) in the sort's order. A large log's values are
    /// read on every core; `progress`, when given, hears of every row read.
    void sortRows(const EventRows& log, QList<int>& rows, TaskProgress* progress = nullptr) const;

    /// Where row `row` of `log` goes among `sorted` (positions in `log`, in the sort's order),
    /// which must not hold it.
    qsizetype insertionPoint(const EventRows& log, const QList<int>& sorted, int row) const;

private:
    bool sortsText() const;
    /// The value of a number, date or time column's text; NaN when it does not read.
    double numberKey(QStringView text) const;
    /// The values of the rows at `rows`, by which they sort.
    std::vector<double> numberKeys(const EventRows& log, const QList<int>& rows,
                                   TaskProgress* progress) const;
    std::vector<double> textRanks(const EventRows& log, const QList<int>& rows,
                                  TaskProgress* progress) const;

    RowSort m_sort;
    FormatSettings m_settings;
    ShortDateReader m_dateReader;
};
