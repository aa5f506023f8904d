/*
 * Indexes where each report page starts, one time budget at a time, and lays out any indexed page
 * on demand. One ReportPages pass finds the starts; a second restarts at a stored start.
 */
#include "report/ReportPageIndex.h"

#include <QElapsedTimer>

ReportPageIndex::ReportPageIndex(const ReportLines& lines, QSizeF pageSize)
    : m_finding(lines, pageSize, false), m_drawing(lines, pageSize) {}

bool ReportPageIndex::findMore(std::chrono::milliseconds budget) {
    QElapsedTimer timer;
    timer.start();
    ReportPages::Page page;
    while (!m_complete) {
        // Taken before next() consumes the page, so each stored start is where its own page
        // begins.
        const ReportPages::Start start = m_finding.start();
        if (!m_finding.next(page)) {
            m_complete = true;
            break;
        }
        m_starts.append(start);
        if (timer.elapsed() >= budget.count())
            break;
    }
    return m_complete;
}

double ReportPageIndex::fraction() const {
    // A report of no lines counts as fully indexed.
    return m_finding.lineCount() == 0 ? 1.0 : double(m_finding.linesDone()) / m_finding.lineCount();
}

ReportPages::Page ReportPageIndex::page(int index) {
    ReportPages::Page laidOut;
    if (index < 0 || index >= m_starts.size())
        return laidOut;
    m_drawing.restart(m_starts.at(index));
    m_drawing.next(laidOut);
    return laidOut;
}
