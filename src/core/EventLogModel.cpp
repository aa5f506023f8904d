#include "core/EventLogModel.h"

#include "core/TextFormats.h"

#include <algorithm>

EventLogModel::EventLogModel(QObject* parent) : QAbstractTableModel(parent) {}

int EventLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int EventLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : EventColumn::Count;
}

QString EventLogModel::shownText(const QString& text) {
    if (text.size() <= maximumShownLength)
        return text;
    qsizetype keep = maximumShownLength - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.first(keep) + u'\u2026';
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
        return index.column() < texts.size() ? shownText(texts.at(index.column())) : QString();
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
    emit headerDataChanged(Qt::Horizontal, 0, EventColumn::Count - 1);
}

void EventLogModel::appendRow(const EventRow& row) {
    const int at = static_cast<int>(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();
}

void EventLogModel::insertEventRows(int at, const EventRows& rows) {
    Q_ASSERT(at >= 0 && at <= m_rows.size());
    if (rows.isEmpty())
        return;
    beginInsertRows({}, at, at + int(rows.size()) - 1);
    m_rows.insert(at, rows.size(), EventRow());
    std::copy(rows.begin(), rows.end(), m_rows.begin() + at);
    endInsertRows();
}

void EventLogModel::removeEventRows(int at, int count) {
    Q_ASSERT(at >= 0 && count >= 0 && at + count <= m_rows.size());
    if (count == 0)
        return;
    beginRemoveRows({}, at, at + count - 1);
    m_rows.remove(at, count);
    endRemoveRows();
}

void EventLogModel::replaceRow(int index, const EventRow& row) {
    m_rows[index] = row;
    emit dataChanged(this->index(index, 0), this->index(index, EventColumn::Count - 1));
}

void EventLogModel::setRows(EventRows rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void EventLogModel::clear() {
    setRows({});
}

double EventLogModel::totalColumn(int column, bool asTimes, const FormatSettings& settings) const {
    double total = 0.0;
    for (const EventRow& texts : m_rows) {
        const bool present = column >= 0 && column < texts.size();
        const QStringView text = present ? QStringView(texts.at(column)) : QStringView();
        if (asTimes) {
            total += TextFormats::parseDuration(text, settings, 0.0);
        } else {
            const TextFormats::NumberReading number = TextFormats::readNumberText(text, settings);
            if (number.kind != TextFormats::NumberReading::NoNumber)
                total += number.value;
        }
    }
    return total;
}
