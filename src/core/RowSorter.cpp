#include "core/RowSorter.h"

#include "core/EventLogModel.h"
#include "core/LongTask.h"
#include "core/ParallelSlices.h"
#include "core/TextFormats.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace {

constexpr double unreadable = std::numeric_limits<double>::quiet_NaN();

QCollator collatorFor(const QLocale& locale) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// A comment is compared as far as the list shows it: a comment of megabytes read from a file
// would otherwise make a sort key of megabytes.
QStringView comparedText(QStringView text) {
    return text.first(std::min(text.size(), EventLogModel::maximumShownLength));
}

// Whether the row at `a` with `keyA` comes before the row at `b` with `keyB`: values that read
// first, in the sort's direction, then by position in the log.
template <typename Compare>
bool comesBefore(bool readsA, bool readsB, int a, int b, Qt::SortOrder order,
                 const Compare& compareKeys) {
    if (readsA != readsB)
        return readsA;
    if (readsA) {
        const int compared = compareKeys();
        if (compared != 0)
            return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    }
    return a < b;
}

int compareNumbers(double a, double b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

RowSorter::RowSorter(RowSort sort, FormatSettings settings)
    : m_sort(sort), m_settings(std::move(settings)), m_dateReader(m_settings) {}

bool RowSorter::sortsText() const {
    return m_sort.column == EventColumn::Comments;
}

double RowSorter::numberKey(QStringView text) const {
    switch (m_sort.column) {
    case EventColumn::Date: {
        const QDate date = m_dateReader.read(text);
        return date.isValid() ? double(date.toJulianDay()) : unreadable;
    }
    case EventColumn::StartTime:
    case EventColumn::EndTime:
        return TextFormats::tryParseTime(text, m_settings).value_or(unreadable);
    case EventColumn::ElapsedTime:
        return TextFormats::parseDuration(text, m_settings, unreadable);
    default: {
        // An amount too large for a double still sorts, as the largest; "NaN" spelled out does
        // not read as any amount.
        const TextFormats::NumberReading number = TextFormats::readNumberText(text, m_settings);
        return number.kind == TextFormats::NumberReading::NoNumber ? unreadable : number.value;
    }
    }
}

std::vector<double> RowSorter::numberKeys(const EventRows& log, const QList<int>& rows,
                                          TaskProgress* progress) const {
    std::vector<double> keys(static_cast<std::size_t>(rows.size()));
    forEachSlice(rows.size(), [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            TaskProgress::reachRow(progress, i - begin, end - begin);
            keys[std::size_t(i)] = numberKey(log[rows[i]].viewOr(m_sort.column));
        }
    });
    return keys;
}

std::vector<double> RowSorter::textRanks(const EventRows& log, const QList<int>& rows,
                                         TaskProgress* progress) const {
    // A log holds the same few comments again and again: each different one is given its
    // collation key once (the costly part), and the rows are sorted by its rank among them.
    QHash<QStringView, int> seen;
    QList<QStringView> different;
    std::vector<int> textOf(static_cast<std::size_t>(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringView text = comparedText(log[rows[i]].viewOr(m_sort.column));
        auto found = seen.constFind(text);
        if (found == seen.constEnd()) {
            found = seen.insert(text, int(different.size()));
            different.append(text);
        }
        textOf[std::size_t(i)] = *found;
    }
    std::vector<std::optional<QCollatorSortKey>> keys(std::size_t(different.size()));
    forEachSlice(
        different.size(),
        [&](qsizetype begin, qsizetype end) {
            const QCollator collator = collatorFor(m_settings.locale); // one for each thread
            for (qsizetype i = begin; i < end; ++i) {
                TaskProgress::reachRow(progress, i - begin, end - begin);
                keys[std::size_t(i)] = collator.sortKey(different[i].toString());
            }
        },
        2'000);
    std::vector<int> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) {
        return keys[std::size_t(a)]->compare(*keys[std::size_t(b)]) < 0;
    });
    std::vector<double> rankOf(keys.size());
    int rank = 0;
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && keys[std::size_t(byKey[i - 1])]->compare(*keys[std::size_t(byKey[i])]) != 0)
            ++rank;
        rankOf[std::size_t(byKey[i])] = rank;
    }
    std::vector<double> ranks(textOf.size());
    for (std::size_t i = 0; i < textOf.size(); ++i)
        ranks[i] = rankOf[std::size_t(textOf[i])];
    return ranks;
}

void RowSorter::sortRows(const EventRows& log, QList<int>& rows, TaskProgress* progress) const {
    if (!m_sort.isOn())
        return;
    if (progress)
        progress->beginPhase(0.0, 0.8, rows.size());
    const std::vector<double> keys =
        sortsText() ? textRanks(log, rows, progress) : numberKeys(log, rows, progress);
    if (progress)
        progress->beginPhase(0.8, 1.0, 1);
    // Values and positions side by side, so the sort reads neighbouring memory; the other way
    // round is the values turned over. Values that do not read follow, in the log's order.
    const double direction = m_sort.order == Qt::DescendingOrder ? -1.0 : 1.0;
    std::vector<std::pair<double, int>> readable;
    readable.reserve(keys.size());
    QList<int> unread;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (std::isnan(keys[i]))
            unread.append(rows[qsizetype(i)]);
        else
            readable.emplace_back(direction * keys[i], rows[qsizetype(i)]);
    }
    std::sort(readable.begin(), readable.end());
    std::sort(unread.begin(), unread.end());
    QList<int> sorted;
    sorted.reserve(rows.size());
    for (const auto& [key, row] : readable)
        sorted.append(row);
    sorted += unread;
    rows = std::move(sorted);
}

qsizetype RowSorter::insertionPoint(const EventRows& log, const QList<int>& sorted, int row) const {
    const int column = m_sort.column;
    const QStringView text = log[row].viewOr(column);
    if (sortsText()) {
        const QCollator collator = collatorFor(m_settings.locale);
        const QStringView key = comparedText(text);
        return std::partition_point(
                   sorted.begin(), sorted.end(),
                   [&](int other) {
                       return comesBefore(true, true, other, row, m_sort.order, [&] {
                           return collator.compare(comparedText(log[other].viewOr(column)), key);
                       });
                   }) -
               sorted.begin();
    }
    const double key = numberKey(text);
    return std::partition_point(
               sorted.begin(), sorted.end(),
               [&](int other) {
                   const double otherKey = numberKey(log[other].viewOr(column));
                   return comesBefore(!std::isnan(otherKey), !std::isnan(key), other, row,
                                      m_sort.order, [&] { return compareNumbers(otherKey, key); });
               }) -
           sorted.begin();
}
