/*
 * Pages the report by taking one report line at a time from the typesetter and placing its lines
 * on paper down the page, in 64ths of a point, until one would cross the bottom. Each next() call
 * lays out one page. start() and restart() save and resume the position between pages, so any page
 * can be laid out again on its own.
 */
#include "report/ReportPages.h"

#include <algorithm>

ReportPages::ReportPages(ReportLines lines, QSizeF pageSize, bool withGlyphs)
    : m_lines(std::move(lines)), m_typesetter(pageSize.width()),
      m_pageHeight(int(pageSize.height() * 64)), m_withGlyphs(withGlyphs) {}

bool ReportPages::lineInHand() {
    if (m_textLine < m_set.size())
        return true;
    if (m_line >= m_lines.count())
        return false;
    m_set = m_typesetter.set(m_lines.at(m_line), m_withGlyphs);
    m_textLine = 0;
    return !m_set.isEmpty();
}

bool ReportPages::next(Page& page) {
    if (m_ended)
        return false;
    page.clear();
    while (lineInHand()) {
        const ReportTypesetter::TextLine& line = m_set.at(m_textLine);
        // As Qt paginates: a line that does not fit below the last starts the next page, unless
        // it is taller than any page.
        if (m_pageHeight > 0 && m_top + line.breakHeight > m_pageHeight &&
            m_pageHeight >= line.breakHeight) {
            // For example, on a 720-point page (46080) with the next line at 45000 and 1200 high,
            // that line opens the next page at 0. A top already past the page keeps its overflow.
            m_top = std::max(m_top - m_pageHeight, 0);
            ++m_page;
            return true;
        }
        page.append({m_top / 64.0, line.glyphs});
        m_bottom = m_top + line.bottom;
        m_top += line.height;
        if (++m_textLine == m_set.size()) {
            // A paragraph ends no higher than its last line's bottom.
            m_top = std::max(m_top, m_bottom);
            m_set.clear();
            m_textLine = 0;
            ++m_line;
        }
    }
    // An empty report still yields one empty page.
    m_ended = true;
    return true;
}

ReportPages::Start ReportPages::start() const {
    return {m_line, m_textLine, m_top, m_page};
}

void ReportPages::restart(const Start& start) {
    m_line = start.line;
    m_set.clear();
    m_textLine = 0;
    m_top = start.top;
    m_page = start.page;
    m_ended = false;
    if (start.textLine > 0 && lineInHand())
        m_textLine = std::min<int>(start.textLine, int(m_set.size()));
}
