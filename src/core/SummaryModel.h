#pragma once

#include "core/FormatSettings.h"
#include "core/LogSummary.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

/// A summary's lines as a table: Period, Events, Time and Cost, the numbers right-aligned, the
/// undated and the total lines last. The same texts go to the window, the printed summary, the
/// export and the command line.
class SummaryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Period, Events, Time, Cost, ColumnCount };
    /// The line's SummaryLine::Kind as an int, so a view can set the total apart.
    static constexpr int lineKindRole = Qt::UserRole;
    /// Money as the status bar shows it, or as a number, as the log's export writes money.
    enum class Money { Currency, Fixed };

    explicit SummaryModel(FormatSettings settings, QObject* parent = nullptr);

    /// Shows `lines`, their money at `decimals` places.
    void setLines(QList<SummaryLine> lines, int decimals);
    const QList<SummaryLine>& lines() const { return m_lines; }
    int decimalPlaces() const { return m_decimals; }

    /// The texts of every line, in order.
    QList<QStringList> texts(Money money) const;

    /// The columns' headings in the user's language, for the window and the printed summary.
    static QStringList headings();
    /// The same as written, in every language: the heading line of an exported table and of the
    /// command line's summary, which spreadsheets and scripts read.
    static QStringList fileHeadings();
    static QStringList textsOf(const SummaryLine& line, int decimals,
                               const FormatSettings& settings, Money money = Money::Currency);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    FormatSettings m_settings;
    QList<SummaryLine> m_lines;
    int m_decimals = 2;
};
