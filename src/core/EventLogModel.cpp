/*
 * Keeps the event log's rows as a Qt table model and, beside each row, the elapsed time and cost
 * its texts read as. Each change to the rows (append, insert, remove, replace, reset) updates the
 * amounts list in step, before the change's end signal. So totals() and totalsOf() only add stored
 * numbers, and views notified of the change find the amounts already there. Reading many rows'
 * amounts is split into slices by forEachSlice. The view shows texts cut to maximumShownLength.
 */
#include "core/EventLogModel.h"

#include "core/ParallelSlices.h"
#include "core/TextFormats.h"

#include <algorithm>

namespace {

double durationAmount(QStringView text, const FormatSettings& settings) {
    return TextFormats::parseDuration(text, settings, 0.0);
}

// Texts that do not read add nothing; a number no double holds ("1e999", "INF", "NaN") makes
// the sum infinite or NaN, so that turning it into money reports it.
double numberAmount(QStringView text, const FormatSettings& settings) {
    const TextFormats::NumberReading number = TextFormats::readNumberText(text, settings);
    return number.kind == TextFormats::NumberReading::NoNumber ? 0.0 : number.value;
}

} // namespace

EventLogModel::EventLogModel(FormatSettings settings, QObject* parent)
    : QAbstractTableModel(parent), m_settings(std::move(settings)) {}

int EventLogModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int EventLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : EventColumn::Count;
}

QString EventLogModel::shownText(QStringView text) {
    if (text.size() <= maximumShownLength)
        return text.toString();
    // One place is left for the ellipsis, so the result is at most maximumShownLength characters
    // long. If the cut would part a surrogate pair, one character fewer is kept. For example, a
    // 5000-character text shows 3999 characters and the ellipsis.
    qsizetype keep = maximumShownLength - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.first(keep).toString() + QChar(u'\u2026');
}

static Qt::Alignment alignmentOf(int column) {
    switch (column) {
    case EventColumn::StartTime:
    case EventColumn::EndTime:
    case EventColumn::ElapsedTime:
        return Qt::AlignCenter;
    case EventColumn::HourlyRate:
    case EventColumn::Cost:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QVariant EventLogModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::DisplayRole) {
        const EventRow& texts = m_rows.at(index.row());
        return shownText(texts.viewOr(index.column()));
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(index.column()));
    return {};
}

QVariant EventLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= EventColumn::Count)
        return {};
    if (role == Qt::DisplayRole)
        return section < m_captions.size() ? m_captions.at(section) : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(section));
    return {};
}

Qt::ItemFlags EventLogModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void EventLogModel::setColumnCaptions(const QStringList& captions) {
    m_captions = captions;
    // Every column's header is marked changed, whatever the length of the new list.
    emit headerDataChanged(Qt::Horizontal, 0, EventColumn::Count - 1);
}

void EventLogModel::appendRow(const EventRow& row) {
    const int at = static_cast<int>(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(row);
    // The amount is stored before endInsertRows, so m_amounts keeps one entry per row whenever
    // views look.
    m_amounts.append(amountsOf(row, m_settings));
    endInsertRows();
}

void EventLogModel::insertEventRows(int at, const EventRows& rows) {
    Q_ASSERT(at >= 0 && at <= m_rows.size());
    if (rows.isEmpty())
        return;
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    // Room is made with empty rows, then filled by copying. The new amounts are read before
    // endInsertRows.
    m_rows.insert(at, rows.size(), EventRow());
    std::copy(rows.begin(), rows.end(), m_rows.begin() + at);
    m_amounts.insert(at, rows.size(), Amounts());
    readAmounts(at, rows.size());
    endInsertRows();
}

void EventLogModel::removeEventRows(int at, int count) {
    Q_ASSERT(at >= 0 && count >= 0 && at + count <= m_rows.size());
    if (count == 0)
        return;
    beginRemoveRows({}, at, at + count - 1);
    m_rows.remove(at, count);
    // Removing the amounts with their rows keeps the two lists index for index.
    m_amounts.remove(at, count);
    endRemoveRows();
}

void EventLogModel::replaceEventRows(int at, const EventRows& rows) {
    Q_ASSERT(at >= 0 && at + rows.size() <= m_rows.size());
    if (rows.isEmpty())
        return;
    std::copy(rows.begin(), rows.end(), m_rows.begin() + at);
    // Only the replaced rows' amounts are read again. The dataChanged signal covers every column
    // of those rows.
    readAmounts(at, rows.size());
    emit dataChanged(index(at, 0), index(at + int(rows.size()) - 1, EventColumn::Count - 1));
}

void EventLogModel::setRows(EventRows rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_amounts.clear();
    // Every new entry starts at zero and is then overwritten by readAmounts.
    m_amounts.resize(m_rows.size());
    readAmounts(0, m_rows.size());
    endResetModel();
}

void EventLogModel::clear() {
    setRows({});
}

// Reads each text afresh with the settings given, not from the stored amounts. A negative column
// reads an empty text for every row.
double EventLogModel::totalColumn(int column, bool asTimes, const FormatSettings& settings) const {
    double total = 0.0;
    for (const EventRow& texts : m_rows) {
        const QStringView text = column >= 0 ? texts.viewOr(column) : QStringView();
        total += asTimes ? durationAmount(text, settings) : numberAmount(text, settings);
    }
    return total;
}

EventLogModel::Totals EventLogModel::totals() const {
    Totals totals;
    for (const Amounts& amounts : m_amounts) {
        totals.elapsedDays += amounts.elapsedDays;
        totals.cost += amounts.cost;
    }
    return totals;
}

EventLogModel::Totals EventLogModel::totalsOf(const QList<int>& rows) const {
    Totals totals;
    for (const int row : rows) {
        const Amounts& amounts = m_amounts.at(row);
        totals.elapsedDays += amounts.elapsedDays;
        totals.cost += amounts.cost;
    }
    return totals;
}

EventLogModel::Totals EventLogModel::totalsOf(const EventRows& rows,
                                              const FormatSettings& settings) {
    Totals totals;
    for (const EventRow& row : rows) {
        // Each row is read as the stored amounts are read, so the result matches totals() of a
        // model holding these rows with these settings.
        const Amounts amounts = amountsOf(row, settings);
        totals.elapsedDays += amounts.elapsedDays;
        totals.cost += amounts.cost;
    }
    return totals;
}

EventLogModel::Amounts EventLogModel::amountsOf(const EventRow& row,
                                                const FormatSettings& settings) {
    return {durationAmount(row.viewOr(EventColumn::ElapsedTime), settings),
            numberAmount(row.viewOr(EventColumn::Cost), settings)};
}

void EventLogModel::readAmounts(qsizetype from, qsizetype count) {
    // Raw pointers are taken once, so no slice detaches or resizes either list. Each slice writes
    // only its own entries, from begin up to end. m_amounts must already hold an entry for every
    // row in the range.
    const EventRow* const rows = m_rows.constData() + from;
    Amounts* const amounts = m_amounts.data() + from;
    forEachSlice(count, [this, rows, amounts](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            amounts[i] = amountsOf(rows[i], m_settings);
    });
}
