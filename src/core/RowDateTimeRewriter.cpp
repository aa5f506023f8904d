/*
 * Rewrites the date, start, end and elapsed-time texts of rows from one regional format to
 * another, spread over cores by forEachSlice. Each slice gets its own SliceRewriter, because that
 * object caches the last date it read and must not be shared between threads. A text that does not
 * parse in the source format stays as written.
 */
#include "core/RowDateTimeRewriter.h"

#include "core/LongTask.h"
#include "core/ParallelSlices.h"
#include "core/ShortDateReader.h"
#include "core/TDateTime.h"
#include "core/TextFormats.h"

#include <cmath>
#include <limits>

namespace {

// Rewrites one slice of rows. A log holds many events a day, so a date is worked out once for
// its whole run of rows.
class SliceRewriter {
public:
    // The settings are held by reference; they belong to the RowDateTimeRewriter, which outlives
    // every slice.
    SliceRewriter(const FormatSettings& from, const FormatSettings& to, bool dates, bool times)
        : m_from(from), m_to(to), m_dates(dates), m_times(times), m_dateReader(from) {}

    // A row too short for a column is left alone from that column on. The loop returns at the
    // first missing time column, so a row without an end time never has its elapsed time rewritten
    // either.
    void rewrite(EventRow& row) {
        if (m_dates && row.size() > EventColumn::Date)
            rewriteDate(row);
        if (!m_times)
            return;
        for (const qsizetype column : {EventColumn::StartTime, EventColumn::EndTime}) {
            if (column >= row.size())
                return;
            if (const auto time = TextFormats::tryParseTime(row.view(column), m_from))
                row.set(column, TextFormats::formatLongTime(*time, m_to));
        }
        // The elapsed time is rewritten only when the time separator differs between the two
        // formats; otherwise it is left untouched. NaN as the fallback marks a text that did not
        // read.
        if (EventColumn::ElapsedTime < row.size() && m_from.timeSeparator != m_to.timeSeparator) {
            const double elapsed =
                TextFormats::parseDuration(row.view(EventColumn::ElapsedTime), m_from,
                                           std::numeric_limits<double>::quiet_NaN());
            if (!std::isnan(elapsed))
                row.set(EventColumn::ElapsedTime, TextFormats::formatDuration(elapsed, m_to));
        }
    }

private:
    // Consecutive rows with the same date text reuse the last result. For example, 300 rows dated
    // the same day parse the date once. A date that is invalid or outside the supported range maps
    // to its own text, so it is kept.
    void rewriteDate(EventRow& row) {
        const QStringView text = row.view(EventColumn::Date);
        if (text != m_lastDate) {
            m_lastDate = text.toString();
            const QDate date = m_dateReader.read(text);
            m_lastRewritten = date.isValid() && date >= TextFormats::earliestDate() &&
                                      date <= TextFormats::latestDate()
                                  ? TextFormats::formatShortDate(date, m_to)
                                  : m_lastDate;
        }
        // The row is written only when its text actually changes.
        if (m_lastRewritten != m_lastDate)
            row.set(EventColumn::Date, m_lastRewritten);
    }

    const FormatSettings& m_from;
    const FormatSettings& m_to;
    bool m_dates;
    bool m_times;
    ShortDateReader m_dateReader;
    // The date text of the previous row and what it became in the target format.
    QString m_lastDate;
    QString m_lastRewritten;
};

} // namespace

RowDateTimeRewriter::RowDateTimeRewriter(FormatSettings from, FormatSettings to, bool dates,
                                         bool times)
    : m_from(std::move(from)), m_to(std::move(to)), m_dates(dates), m_times(times) {}

// Nothing is done when neither dates nor times are asked for. Each slice writes only its own rows
// through the one data pointer.
void RowDateTimeRewriter::rewrite(EventRows& rows, TaskProgress* progress) const {
    if ((!m_dates && !m_times) || rows.isEmpty())
        return;
    EventRow* const first = rows.data();
    forEachSlice(rows.size(), [&](qsizetype begin, qsizetype end) {
        // A fresh rewriter per slice keeps the date cache local to one thread.
        SliceRewriter slice(m_from, m_to, m_dates, m_times);
        for (qsizetype index = begin; index < end; ++index) {
            TaskProgress::reachRow(progress, index - begin, end - begin);
            slice.rewrite(first[index]);
        }
    });
}

// The rows are taken by value, so the caller's copy stays as it was.
EventRows RowDateTimeRewriter::rewritten(EventRows rows, TaskProgress* progress) const {
    rewrite(rows, progress);
    return rows;
}
