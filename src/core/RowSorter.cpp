#include "core/RowSorter.h"

#include "core/EventLogModel.h"
#include "core/LongTask.h"
#include "core/ParallelSlices.h"
#include "core/TextFormats.h"

#include <QCollator>

#include <algorithm>
#include <cmath>
#include <limits>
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
QString comparedText(QStringView text) {
    return text.first(std::min(text.size(), EventLogModel::maximumShownLength)).toString();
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

void RowSorter::sortRows(const EventRows& log, QList<int>& rows, TaskProgress* progress) const {
    if (!m_sort.isOn())
        return;
    if (progress)
        progress->beginPhase(0.0, 0.8, rows.size());
    const qsizetype count = rows.size();
    const int column = m_sort.column;
    const Qt::SortOrder order = m_sort.order;
    // Each row's value is read once, on every core, and the sort compares the values.
    std::vector<int> permutation(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        permutation[std::size_t(i)] = int(i);
    if (sortsText()) {
        std::vector<std::optional<QCollatorSortKey>> keys(static_cast<std::size_t>(count));
        forEachSlice(count, [&](qsizetype begin, qsizetype end) {
            const QCollator collator = collatorFor(m_settings.locale); // one for each thread
            for (qsizetype i = begin; i < end; ++i) {
                TaskProgress::reachRow(progress, i - begin, end - begin);
                keys[std::size_t(i)] = collator.sortKey(comparedText(log[rows[i]].viewOr(column)));
            }
        });
        if (progress)
            progress->beginPhase(0.8, 1.0, 1);
        std::sort(permutation.begin(), permutation.end(), [&](int a, int b) {
            return comesBefore(true, true, rows[a], rows[b], order, [&] {
                return keys[std::size_t(a)]->compare(*keys[std::size_t(b)]);
            });
        });
    } else {
        std::vector<double> keys(static_cast<std::size_t>(count));
        forEachSlice(count, [&](qsizetype begin, qsizetype end) {
            for (qsizetype i = begin; i < end; ++i) {
                TaskProgress::reachRow(progress, i - begin, end - begin);
                keys[std::size_t(i)] = numberKey(log[rows[i]].viewOr(column));
            }
        });
        if (progress)
            progress->beginPhase(0.8, 1.0, 1);
        std::sort(permutation.begin(), permutation.end(), [&](int a, int b) {
            const double keyA = keys[std::size_t(a)];
            const double keyB = keys[std::size_t(b)];
            return comesBefore(!std::isnan(keyA), !std::isnan(keyB), rows[a], rows[b], order,
                               [&] { return compareNumbers(keyA, keyB); });
        });
    }
    QList<int> sorted;
    sorted.reserve(count);
    for (const int i : permutation)
        sorted.append(rows[i]);
    rows = std::move(sorted);
}

qsizetype RowSorter::insertionPoint(const EventRows& log, const QList<int>& sorted, int row) const {
    const int column = m_sort.column;
    const QStringView text = log[row].viewOr(column);
    if (sortsText()) {
        const QCollator collator = collatorFor(m_settings.locale);
        const QString key = comparedText(text);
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
