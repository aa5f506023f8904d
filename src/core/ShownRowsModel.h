#pragma once

#include "core/EventLogModel.h"
#include "core/FormatSettings.h"
#include "core/RowFilter.h"
#include "core/RowSorter.h"

#include <QAbstractProxyModel>
#include <QList>

#include <functional>
#include <optional>
#include <vector>

class LongTaskRunner;
class TaskProgress;

/// The log as the list shows it: the rows the filter lets through, in the order of the sort, or
/// every row in the log's own order. It holds the log's positions of the rows shown, worked out
/// by itself (a general sorting proxy is far too slow for a million rows), and follows every
/// change of the log: a row added is shown if it matches, in its place in the sort; a row
/// changed moves, goes or comes as its new texts say. The log and its file never change here.
///
/// Commands on rows act on log positions: logRowAt() and positionOf() translate.
class ShownRowsModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    /// `settings` read the rows' dates, times and amounts. `runner` runs the work of a new
    /// filter or sort over a large log: a window's runner keeps the window painted and shows the
    /// progress. Without one the work simply runs.
    ShownRowsModel(const EventLogModel& log, FormatSettings settings,
                   LongTaskRunner* runner = nullptr, QObject* parent = nullptr);

    const RowFilter& filter() const { return m_filter; }
    const RowSort& rowSort() const { return m_sort; }
    bool isFiltered() const { return m_filter.isActive(); }
    /// Whether every row shows, in the log's order: the list is the log.
    bool showsTheLogAsItIs() const { return m_allInLogOrder; }

    /// Shows the rows `filter` lets through. The rows shown stay as they were when it fails
    /// (out of memory, say), and it throws on.
    void setFilter(const RowFilter& filter);
    /// Puts the rows shown in the order of `sort`; failing, as setFilter.
    void setRowSort(const RowSort& sort);

    /// The log's position of the row shown at `position`.
    int logRowAt(int position) const;
    /// Where the log's row `logRow` is shown, or -1 when the filter hides it.
    int positionOf(int logRow) const;
    /// The log's positions of the rows shown, in the order shown.
    QList<int> shownLogRows() const;
    /// The texts of the rows shown, in the order shown.
    EventRows shownRows() const;
    /// The totals of the rows shown, by the status bar's rule: their kept amounts summed in the
    /// log's order, whatever the order shown.
    EventLogModel::Totals shownTotals() const;

    /// Logs of this many rows or more are filtered and sorted through the task runner.
    static constexpr int largeLog = 200'000;
    /// A change of the log that shows or hides more rows than this at once (apart from one
    /// another) tells the list of a new layout, not of each row.
    static constexpr int rowsToldOneByOne = 64;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    /// The rows shown, or the texts of one of them, changed: their totals may have.
    void shownRowsChanged();

private:
    void logRowsAboutToBeInserted(const QModelIndex& parent, int first, int last);
    void logRowsInserted(const QModelIndex& parent, int first, int last);
    void logRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void logRowsRemoved(const QModelIndex& parent, int first, int last);
    void logDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                        const QList<int>& roles);
    void logAboutToBeReset();
    void logReset();

    /// The rows `filter` and `sort` show of the log as it is now, through the runner for a large
    /// log; from the rows shown now, when that is less work.
    QList<int> work(const QString& title, const RowFilter& filter, const RowSort& sort) const;
    /// The rows shown, worked out afresh on the caller's thread.
    QList<int> showAfresh() const;
    /// Changes the rows shown in one step that the list follows as a new layout: rows keep their
    /// selection wherever they go.
    void changeLayout(const std::function<void()>& change);
    void setShown(QList<int> shown);
    /// Shows the log's row `logRow`, which is not shown, in its place.
    void showRow(int logRow);
    /// Where row `logRow` goes among the rows shown.
    int placeFor(int logRow) const;
    bool matches(int logRow) const;
    void shiftRowsFrom(int first, int by);

    const EventLogModel& m_log;
    FormatSettings m_settings;
    LongTaskRunner* m_runner = nullptr;
    RowFilter m_filter;
    RowSort m_sort;
    std::optional<RowMatcher> m_matcher; // while the filter is active
    RowSorter m_sorter;
    bool m_allInLogOrder = true;
    QList<int> m_shown; // unless every row shows in the log's order
    // For each row of the log, where it is shown (-1 when hidden): worked out when next asked.
    mutable std::vector<int> m_positions;
    mutable bool m_positionsStale = true;
};
