/*
 * Reads a composed report document back as ReportLines: one line per text block, its style taken
 * from the block property ReportBuilder set.
 */
#include "report/ReportLines.h"

#include "report/ReportBuilder.h"

#include <QTextBlock>
#include <QTextDocument>

ReportLines ReportLines::of(const QTextDocument& document) {
    return ReportLines(document.blockCount(), [&document](qsizetype index) {
        const QTextBlock block = document.findBlockByNumber(int(index));
        return ReportLine{
            block.text(),
            ReportStyle(block.blockFormat().property(ReportBuilder::styleProperty).toInt())};
    });
}
