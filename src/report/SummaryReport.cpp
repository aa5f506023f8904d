/*
 * Builds the printed summary as a QTextDocument laid out in points: a centred title block, a blank
 * line, then a table whose rows are texts joined by tabs, and the chart's picture below when there
 * is one. Every paragraph has the same indents and right-aligned tab stops, taken from
 * SummaryReport::columnEnds. Lines are added one after another through a single cursor, inside one
 * edit block.
 */
#include "report/SummaryReport.h"

#include "core/SummaryModel.h"
#include "core/TextFormats.h"
#include "report/ReportBuilder.h"

#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextOption>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr int titleSize = 14;
constexpr int bodySize = 9;

// Builds a character format for one size and weight. Hinting is turned off so the glyphs keep the
// shapes and widths of their design, as the document's design metrics expect.
QTextCharFormat characters(const QString& family, int points, bool bold) {
    QFont font(family);
    font.setPixelSize(points); // the document's unit is the point
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextCharFormat format;
    format.setFont(font);
    return format;
}

// Tab positions count from the paragraph's left margin, not from the printable area. So the first
// column's end, 260 points from the area's edge, becomes a right tab at 260 minus the indent.
QTextBlockFormat paragraph(Qt::Alignment alignment) {
    QTextBlockFormat format;
    format.setAlignment(alignment);
    format.setLeftMargin(ReportBuilder::indent);
    format.setRightMargin(ReportBuilder::indent);
    // The numbers end at their column's end, so their digits stand under each other.
    QList<QTextOption::Tab> tabs;
    for (const qreal end : SummaryReport::columnEnds)
        tabs.append(QTextOption::Tab(end - ReportBuilder::indent, QTextOption::RightTab));
    format.setTabPositions(tabs);
    return format;
}

} // namespace

SummaryReport::SummaryReport(FormatSettings settings) : m_settings(std::move(settings)) {}

std::unique_ptr<QTextDocument> SummaryReport::build(const SummaryReportContent& content) const {
    const QString family = ReportBuilder::fontFamily();
    const QTextCharFormat title = characters(family, titleSize, true);
    const QTextCharFormat body = characters(family, bodySize, false);
    const QTextCharFormat bold = characters(family, bodySize, true);
    const QTextBlockFormat centred = paragraph(Qt::AlignHCenter);
    const QTextBlockFormat left = paragraph(Qt::AlignLeft);

    // With no document margin, the indent alone places the text from the printable area's edge. No
    // undo stack is kept for a document that is only built and printed.
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setDefaultFont(body.font());
    document->setUseDesignMetrics(true);

    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    // A new document already holds one empty block. The first line takes that block's formats
    // instead of inserting a new block, so no blank line comes ahead of the title.
    bool first = true;
    const auto addLine = [&](const QString& text, const QTextBlockFormat& format,
                             const QTextCharFormat& characterFormat) {
        if (first) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(characterFormat);
            first = false;
        } else {
            cursor.insertBlock(format, characterFormat);
        }
        cursor.insertText(text, characterFormat);
    };

    addLine(content.heading, centred, title);
    addLine(ReportBuilder::logName(content.fileName) + u"  -  "_s + content.days, centred, body);
    addLine(TextFormats::formatLongDate(content.today, m_settings), centred, body);
    addLine(QString(), left, body);
    // The heading row and each summary line become one paragraph whose fields are split by tabs,
    // so each figure ends at its column's right tab. The total line is bold, like the heading.
    addLine(SummaryModel::headings().join(u'\t'), left, bold);
    for (const SummaryLine& line : content.lines)
        addLine(SummaryModel::textsOf(line, content.decimals, m_settings).join(u'\t'), left,
                line.kind == SummaryLine::Kind::Total ? bold : body);

    // A null image means no chart was drawn, and then the picture is left out. Otherwise a blank
    // line comes first, then an empty paragraph that takes the picture. The picture is named as a
    // resource and sized in points, whatever its number of pixels.
    if (!content.chart.isNull()) {
        addLine(QString(), left, body);
        const QUrl name(u"tarnby-summary-chart"_s);
        document->addResource(QTextDocument::ImageResource, name, content.chart);
        QTextImageFormat picture;
        picture.setName(name.toString());
        picture.setWidth(chartWidth);
        picture.setHeight(chartHeight);
        addLine(QString(), left, body);
        cursor.insertImage(picture);
    }
    cursor.endEditBlock();
    return document;
}
