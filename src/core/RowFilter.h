#pragma once

#include "core/DateRange.h"
#include "core/EventRow.h"
#include "core/FormatSettings.h"
#include "core/ShortDateReader.h"

#include <QList>
#include <QString>
#include <QStringMatcher>

#include <vector>

class TaskProgress;

/// Which of the log's rows the list shows: those that hold every word of the search text, each
/// in one of the columns as the list shows them (case ignored), and whose date lies in the date
/// range. A filter with no words and every date shows every row.
struct RowFilter {
    QString text;
    DateRange dates;

    bool isActive() const;

    friend bool operator==(const RowFilter&, const RowFilter&) = default;
};

/// A filter made ready for matching many rows: its words and the date reader of the regional
/// settings. Safe to use from several threads at once.
class RowMatcher {
public:
    RowMatcher(const RowFilter& filter, const FormatSettings& settings);

    bool matches(const EventRow& row) const;

    /// The positions of the rows that match, in the log's order. A large log is shared among the
    /// cores; `progress`, when given, hears of every row looked at.
    QList<int> matchingRows(const EventRows& rows, TaskProgress* progress = nullptr) const;
    /// Those of `candidates` (positions in `rows`) that match, in the order given.
    QList<int> matchingAmong(const EventRows& rows, const QList<int>& candidates,
                             TaskProgress* progress = nullptr) const;

    /// Whether `narrower` lets through no row that `wider` stops: the same dates, and every word
    /// of `wider` within a word of `narrower`. Typing on in the search field narrows, so only
    /// the rows shown need looking at again.
    static bool narrows(const RowFilter& narrower, const RowFilter& wider);

    /// The words of a search text.
    static QStringList wordsOf(const QString& text);

private:
    std::vector<QStringMatcher> m_words;
    DateRange m_dates;
    ShortDateReader m_dateReader;
};
