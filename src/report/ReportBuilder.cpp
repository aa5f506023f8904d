#include "report/ReportBuilder.h"

#include "core/EventLogModel.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>

#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Explicit stops on the default grid reach this far; no paper is wider.
constexpr qreal tabGridEnd = 20 * 72.0;
constexpr int moneyWidth = 10;
// The title block, the two blank lines and the heading come before the rows; the rule and the
// totals after them.
constexpr qsizetype linesBeforeRows = 5;
constexpr qsizetype linesAfterRows = 2;

QTextCharFormat characterFormat(const QString& family, ReportStyle style) {
    QTextCharFormat format;
    format.setFont(ReportBuilder::font(family, style));
    return format;
}

QTextBlockFormat paragraphFormat(ReportStyle style) {
    QTextBlockFormat format;
    format.setAlignment(style == ReportStyle::Title ? Qt::AlignHCenter : Qt::AlignLeft);
    format.setProperty(ReportBuilder::styleProperty, int(style));
    // The whole paragraph is indented, not only its first line, so a comment too long for the
    // paper goes on below the line it belongs to rather than out at the paper's edge.
    format.setLeftMargin(ReportBuilder::indent);
    format.setRightMargin(ReportBuilder::indent);
    format.setTabPositions(ReportBuilder::tabPositions());
    return format;
}

// A document set up as the report is: no margin of its own, lengths in points, and a line wider
// than the paper wrapped rather than cut off at its edge.
std::unique_ptr<QTextDocument> reportDocument(const QString& family) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    QFont defaultFont = ReportBuilder::font(family, ReportStyle::Body);
    defaultFont.setPixelSize(ReportBuilder::defaultSize);
    document->setDefaultFont(defaultFont);
    document->setUseDesignMetrics(true);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    return document;
}

// Adds lines to a report document, each in the formats of its style.
class LineWriter {
public:
    LineWriter(QTextDocument& document, const QString& family)
        : m_cursor(&document), m_family(family) {
        m_cursor.beginEditBlock();
    }
    ~LineWriter() { m_cursor.endEditBlock(); }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    void add(const ReportLine& line) {
        const QTextBlockFormat paragraph = paragraphFormat(line.style);
        const QTextCharFormat characters = characterFormat(m_family, line.style);
        if (m_first) {
            m_cursor.setBlockFormat(paragraph);
            m_cursor.setBlockCharFormat(characters);
            m_first = false;
        } else {
            m_cursor.insertBlock(paragraph, characters);
        }
        m_cursor.insertText(line.text, characters);
    }

private:
    QTextCursor m_cursor;
    QString m_family;
    bool m_first = true;
};

} // namespace

ReportBuilder::ReportBuilder(FormatSettings settings) : m_settings(std::move(settings)) {}

QString ReportBuilder::fontFamily() {
    // The column heading only fits between its tab stops in Times New Roman's widths, so a face
    // made to its measure comes before the desktop's serif face.
    static const QStringList sameWidths = {
        u"Times New Roman"_s, u"Liberation Serif"_s,   u"Tinos"_s,
        u"Nimbus Roman"_s,    u"Nimbus Roman No9 L"_s, u"TeX Gyre Termes"_s};
    for (const QString& family : sameWidths)
        if (QFontDatabase::hasFamily(family))
            return family;
    QFont serif(u"serif"_s);
    serif.setStyleHint(QFont::Serif);
    return QFontInfo(serif).family();
}

QFont ReportBuilder::font(const QString& family, ReportStyle style) {
    QFont font(family);
    font.setPixelSize(style == ReportStyle::Title ? titleSize : bodySize); // the unit is the point
    font.setBold(style != ReportStyle::Body);
    // Hinted glyph widths would be rounded to whole points; the printer draws at a much finer
    // resolution, where that rounding shows as uneven spacing.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QList<QTextOption::Tab> ReportBuilder::tabPositions() {
    // Qt measures tab stops from the indent, the report from the edge of the printable area.
    QList<QTextOption::Tab> tabs;
    for (const qreal stop : tabStops)
        tabs.append(QTextOption::Tab(stop - indent, QTextOption::LeftTab));
    // Qt's own default grid would also start at the indent, so it is laid out explicitly.
    const qreal grid = defaultTabDistance;
    const qreal lastStop = *std::prev(std::end(tabStops));
    for (qreal stop = (std::floor(lastStop / grid) + 1) * grid; stop <= tabGridEnd; stop += grid)
        tabs.append(QTextOption::Tab(stop - indent, QTextOption::LeftTab));
    return tabs;
}

QString ReportBuilder::logName(const QString& fileName) {
    return fileName.isEmpty() ? StringTable::untitled() : QFileInfo(fileName).completeBaseName();
}

QString ReportBuilder::jobTitle(const QString& fileName) {
    return StringTable::captionFormat.arg(StringTable::applicationTitle,
                                          fileName.isEmpty() ? StringTable::untitled() : fileName);
}

QString ReportBuilder::fixedWidth(double value, int decimals) const {
    return TextFormats::formatFixed(value, decimals, m_settings).rightJustified(moneyWidth, u' ');
}

QString ReportBuilder::moneyColumn(const QString& text, int decimals) const {
    return u' ' + fixedWidth(TextFormats::parseNumber(text, m_settings, 0.0), decimals);
}

ReportLine ReportBuilder::line(const ReportContent& content, qsizetype index) const {
    const QString& symbol = m_settings.currencySymbol;
    const qsizetype rowCount = content.rows.size();
    if (index >= linesBeforeRows && index < linesBeforeRows + rowCount) {
        const EventRow& row = content.rows.at(index - linesBeforeRows);
        QString text;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += u'\t';
            const bool money = i == EventColumn::HourlyRate || i == EventColumn::Cost;
            // Paper shows what the list shows of a long text: laying out a comment of megabytes
            // takes minutes and can exhaust the memory, and the row must still be printed.
            text += money ? moneyColumn(row.at(i), content.decimals)
                          : EventLogModel::shownText(row.view(i));
        }
        return {text, ReportStyle::Body};
    }
    switch (index) {
    case 0:
        return {content.userName.trimmed().isEmpty() ? QString() : content.userName,
                ReportStyle::Title};
    case 1:
        return {logName(content.fileName) + u"  -  "_s +
                    TextFormats::formatLongDate(content.today, m_settings),
                ReportStyle::Title};
    case 2:
    case 3:
        return {QString(), ReportStyle::Body};
    case 4:
        return {u"Date\tStart\tEnd\tElapsed\t   Rate  "_s + symbol + u"\t   Cost  "_s + symbol +
                    u"\tComments"_s,
                ReportStyle::Heading};
    default:
        break;
    }
    if (index == linesBeforeRows + rowCount)
        return {u"\t\t\t_______\t\t________"_s, ReportStyle::Body};
    return {u"\t\t\t"_s + content.totalTimeText + u"\t\t"_s + symbol +
                fixedWidth(content.totalCost, content.decimals),
            ReportStyle::Body};
}

ReportLines ReportBuilder::lines(ReportContent content) const {
    const qsizetype count = linesBeforeRows + content.rows.size() + linesAfterRows;
    return ReportLines(count, [builder = *this, content = std::move(content)](qsizetype index) {
        return builder.line(content, index);
    });
}

std::unique_ptr<QTextDocument> ReportBuilder::build(const ReportContent& content) const {
    const QString family = fontFamily();
    auto document = reportDocument(family);
    const ReportLines report = lines(content);
    LineWriter writer(*document, family);
    for (qsizetype index = 0; index < report.count(); ++index)
        writer.add(report.at(index));
    return document;
}

std::unique_ptr<QTextDocument> ReportBuilder::paragraph(const ReportLine& line,
                                                        const QString& family) {
    auto document = reportDocument(family);
    LineWriter(*document, family).add(line);
    return document;
}
