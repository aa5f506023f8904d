#pragma once

#include "report/ReportPages.h"

#include <QList>
#include <QSizeF>

#include <chrono>

/// The pages of a report found a few at a time, for a preview that shows the first page at once
/// and any other as it is looked at: where each page found so far starts, and any of them laid
/// out alone from there. What is held is a few numbers for each page, never a page's glyphs
/// beyond the one asked for.
class ReportPageIndex {
public:
    /// `pageSize` is the printable area in points.
    ReportPageIndex(const ReportLines& lines, QSizeF pageSize);

    /// Finds further pages for about `budget`; true once every page is found.
    bool findMore(std::chrono::milliseconds budget);
    bool isComplete() const { return m_complete; }
    int pageCount() const { return int(m_starts.size()); }
    /// How far the finding has come, from 0 to 1.
    double fraction() const;

    /// Page `index`, one of those found, laid out with its glyphs.
    ReportPages::Page page(int index);

private:
    ReportPages m_finding; // lays the report out without glyphs, page after page
    ReportPages m_drawing; // lays out a page looked at
    QList<ReportPages::Start> m_starts;
    bool m_complete = false;
};
