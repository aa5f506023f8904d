#pragma once

#include "core/EventRow.h"
#include "core/FormatSettings.h"

#include <QAbstractTableModel>

/// The event log: its rows in the order they were appended or read, as texts only. Beside each
/// row it keeps the elapsed time and cost its texts read as, so the totals after a change take a
/// sum, not a reading of every row.
class EventLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// `settings` read the rows' elapsed times and costs for the totals.
    explicit EventLogModel(FormatSettings settings = {}, QObject* parent = nullptr);

    struct Totals {
        double elapsedDays = 0; // the Elapsed Time texts read as durations
        double cost = 0;        // the Cost texts read as numbers
    };

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setColumnCaptions(const QStringList& captions);

    const EventRows& rows() const { return m_rows; }
    const EventRow& row(int index) const { return m_rows.at(index); }
    void appendRow(const EventRow& row);
    /// Inserts `rows` so that the first of them stands at `at`, in one insertion.
    void insertEventRows(int at, const EventRows& rows);
    /// Removes `count` rows from `at` on, in one removal.
    void removeEventRows(int at, int count);
    void replaceRow(int index, const EventRow& row) { replaceEventRows(index, {row}); }
    /// Replaces the rows from `at` on with `rows`, in one change of data.
    void replaceEventRows(int at, const EventRows& rows);
    /// Replaces every row in one reset, which keeps a bulk load fast.
    void setRows(EventRows rows);
    void clear();

    /// The sum over all rows of one column's texts read back as numbers: durations in days when
    /// `asTimes`, otherwise plain numbers. Texts that do not parse add 0; a number no double
    /// holds ("1e999", "INF", "NaN") makes the sum infinite or NaN, so that turning it into
    /// money reports it instead of showing a total without it.
    double totalColumn(int column, bool asTimes, const FormatSettings& settings) const;
    /// Both totals as totalColumn() gives them with the model's settings, summed in row order.
    Totals totals() const;
    /// Both totals over the rows at `rows`, summed in the order given: given in the log's order,
    /// they are what totals() would be of a log of those rows alone.
    Totals totalsOf(const QList<int>& rows) const;
    /// Both totals of `rows`, read with `settings`, as totals() would be of a log of those rows.
    static Totals totalsOf(const EventRows& rows, const FormatSettings& settings);

    /// The list shows at most this many characters of a text, the last of them an ellipsis when
    /// the text is longer: laying out a line of millions of characters stalls the view for
    /// seconds and can crash it. The rows keep the whole text for saving and export.
    static constexpr qsizetype maximumShownLength = 4000;
    static QString shownText(QStringView text);

private:
    using Amounts = Totals;
    static Amounts amountsOf(const EventRow& row, const FormatSettings& settings);
    void readAmounts(qsizetype from, qsizetype count);

    FormatSettings m_settings;
    EventRows m_rows;
    QList<Amounts> m_amounts; // one for each row
    QStringList m_captions;
};
