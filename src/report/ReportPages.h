#pragma once

#include "report/ReportLines.h"
#include "report/ReportTypesetter.h"

#include <QGlyphRun>
#include <QList>
#include <QSizeF>

/// The report on pages of one size, laid out one page after the other as a QTextDocument of the
/// whole report would paginate it: a line goes on the next page when it does not fit below the
/// last, and a wrapped line may go on over a page break. Only the page being laid out is held.
class ReportPages {
public:
    /// Where a page begins, enough to lay it out again on its own.
    struct Start {
        qsizetype line = 0; // the report line it starts in
        int textLine = 0;   // its line on paper the page starts with
        int top = 0;        // where that one stands below the page's top, in 64ths of a point
        int page = 0;       // the page's number, from 0
    };
    /// A line on paper, placed on its page.
    struct PlacedLine {
        qreal top = 0.0; // below the page's top, in points
        QList<QGlyphRun> glyphs;
    };
    using Page = QList<PlacedLine>;

    /// `pageSize` is the printable area in points. Without `withGlyphs` only where the lines fall
    /// is worked out, which is enough to count and find the pages.
    ReportPages(ReportLines lines, QSizeF pageSize, bool withGlyphs = true);

    /// Lays out the next page into `page`; false, with `page` left alone, once every line is on
    /// a page.
    bool next(Page& page);
    /// Where the next page begins.
    Start start() const;
    /// Goes on from `start`, as start() told it: the next page is that one.
    void restart(const Start& start);

    qsizetype lineCount() const { return m_lines.count(); }
    /// How many of the report's lines are on the pages laid out so far, whole.
    qsizetype linesDone() const { return m_line; }

private:
    bool lineInHand();

    ReportLines m_lines;
    ReportTypesetter m_typesetter;
    int m_pageHeight = 0;
    bool m_withGlyphs = true;
    qsizetype m_line = 0;                    // the report line being placed
    QList<ReportTypesetter::TextLine> m_set; // its lines on paper, once set
    int m_textLine = 0;                      // the first of them not yet placed
    int m_top = 0;                           // where the next goes, from the page's top
    int m_bottom = 0;                        // where the last placed one ends
    int m_page = 0;
    bool m_ended = false;
};
