/*
 * Turns a RowFilter into a RowMatcher by splitting its text into words, each with a
 * case-insensitive QStringMatcher, next to its date range and a date reader. matches tests the
 * date first, then requires each word in some shown column. matchingRows and matchingAmong run
 * matches over many rows on all cores through collect, which sets one flag per position and then
 * gathers the positions in order. narrows tells a caller when only the rows already shown need
 * testing again.
 */
#include "core/RowFilter.h"

#include "core/LongTask.h"
#include "core/ParallelSlices.h"

#include <algorithm>

// A text of only spaces has no words, so it alone leaves the filter inactive.
bool RowFilter::isActive() const {
    return !RowMatcher::wordsOf(text).isEmpty() || !dates.isAll();
}

// simplified collapses runs of whitespace, so "a  b\t c" gives three words.
QStringList RowMatcher::wordsOf(const QString& text) {
    return text.simplified().split(u' ', Qt::SkipEmptyParts);
}

RowMatcher::RowMatcher(const RowFilter& filter, const FormatSettings& settings)
    : m_dates(filter.dates), m_dateReader(settings) {
    for (const QString& word : wordsOf(filter.text))
        m_words.emplace_back(word, Qt::CaseInsensitive);
}

bool RowMatcher::matches(const EventRow& row) const {
    // The date is tested before any column is searched, so a row outside the range costs no word
    // search.
    if (!m_dates.isAll() && !m_dates.contains(m_dateReader.read(row.viewOr(EventColumn::Date))))
        return false;
    // The columns the list shows; texts a data file carried beyond them are not shown.
    const qsizetype columns = std::min<qsizetype>(row.size(), EventColumn::Count);
    // Each word may be found in a different column; with no words, every row that passes the date
    // test matches.
    for (const QStringMatcher& word : m_words) {
        bool found = false;
        for (qsizetype column = 0; column < columns && !found; ++column)
            found = word.indexIn(row.view(column)) >= 0;
        if (!found)
            return false;
    }
    return true;
}

namespace {

// The positions among `count` whose flag `matches` sets, in order, the flags worked out on
// every core.
template <typename Match>
QList<int> collect(qsizetype count, TaskProgress* progress, const Match& matches) {
    // The flags are char, not bool, because std::vector<bool> packs bits, and threads writing
    // neighbouring flags would touch the same byte.
    std::vector<char> flags(std::size_t(count), 0);
    forEachSlice(count, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            TaskProgress::reachRow(progress, i - begin, end - begin);
            flags[std::size_t(i)] = matches(i) ? 1 : 0;
        }
    });
    QList<int> found;
    // The result is reserved at its exact final size.
    found.reserve(std::count(flags.begin(), flags.end(), char(1)));
    for (qsizetype i = 0; i < count; ++i)
        if (flags[std::size_t(i)])
            found.append(int(i));
    return found;
}

} // namespace

QList<int> RowMatcher::matchingRows(const EventRows& rows, TaskProgress* progress) const {
    if (progress)
        progress->beginPhase(0.0, 1.0, rows.size());
    const EventRow* const texts = rows.constData();
    return collect(rows.size(), progress, [&](qsizetype i) { return matches(texts[i]); });
}

QList<int> RowMatcher::matchingAmong(const EventRows& rows, const QList<int>& candidates,
                                     TaskProgress* progress) const {
    if (progress)
        progress->beginPhase(0.0, 1.0, candidates.size());
    const EventRow* const texts = rows.constData();
    const int* const positions = candidates.constData();
    // collect returns indexes into candidates, which are mapped back to row positions. For
    // example, candidates {4, 9, 12} matching at indexes 1 and 2 give {9, 12}.
    QList<int> found = collect(candidates.size(), progress,
                               [&](qsizetype i) { return matches(texts[positions[i]]); });
    for (int& position : found)
        position = positions[position];
    return found;
}

// Every word of wider must be a substring of some word of narrower. For example, wider "meet" and
// narrower "meeting client" narrow, since any row holding "meeting" holds "meet". Date ranges must
// be equal.
bool RowMatcher::narrows(const RowFilter& narrower, const RowFilter& wider) {
    if (narrower.dates != wider.dates)
        return false;
    const QStringList narrowerWords = wordsOf(narrower.text);
    const QStringList widerWords = wordsOf(wider.text);
    return std::all_of(widerWords.begin(), widerWords.end(), [&](const QString& word) {
        return std::any_of(narrowerWords.begin(), narrowerWords.end(), [&](const QString& other) {
            return other.contains(word, Qt::CaseInsensitive);
        });
    });
}
