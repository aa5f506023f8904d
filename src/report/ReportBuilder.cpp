#include "report/ReportBuilder.h"

#include "core/EventLogModel.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"

#include <QFileInfo>
#include <QFont>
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

QTextCharFormat characterFormat(const QString& family, int points, bool bold) {
    QFont font(family);
    font.setPixelSize(points); // the document's unit is the point
    font.setBold(bold);
    // Hinted glyph widths would be rounded to whole points; the printer draws at a much finer
    // resolution, where that rounding shows as uneven spacing.
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextCharFormat format;
    format.setFont(font);
    return format;
}

QTextBlockFormat paragraphFormat(Qt::Alignment alignment) {
    QTextBlockFormat format;
    format.setAlignment(alignment);
    // The whole paragraph is indented, not only its first line, so a comment too long for the
    // paper goes on below the line it belongs to rather than out at the paper's edge.
    format.setLeftMargin(ReportBuilder::indent);
    format.setRightMargin(ReportBuilder::indent);
    // Qt measures tab stops from the indent, the report from the edge of the printable area.
    QList<QTextOption::Tab> tabs;
    for (const qreal stop : ReportBuilder::tabStops)
        tabs.append(QTextOption::Tab(stop - ReportBuilder::indent, QTextOption::LeftTab));
    // Qt's own default grid would also start at the indent, so it is laid out explicitly.
    const qreal grid = ReportBuilder::defaultTabDistance;
    const qreal lastStop = *std::prev(std::end(ReportBuilder::tabStops));
    for (qreal stop = (std::floor(lastStop / grid) + 1) * grid; stop <= tabGridEnd; stop += grid)
        tabs.append(QTextOption::Tab(stop - ReportBuilder::indent, QTextOption::LeftTab));
    format.setTabPositions(tabs);
    return format;
}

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

QString ReportBuilder::logName(const QString& fileName) {
    return fileName.isEmpty() ? StringTable::untitled : QFileInfo(fileName).completeBaseName();
}

QString ReportBuilder::jobTitle(const QString& fileName) {
    return StringTable::captionFormat.arg(StringTable::applicationTitle,
                                          fileName.isEmpty() ? StringTable::untitled : fileName);
}

QString ReportBuilder::fixedWidth(double value, int decimals) const {
    return TextFormats::formatFixed(value, decimals, m_settings).rightJustified(moneyWidth, u' ');
}

QString ReportBuilder::moneyColumn(const QString& text, int decimals) const {
    return u' ' + fixedWidth(TextFormats::parseNumber(text, m_settings, 0.0), decimals);
}

std::unique_ptr<QTextDocument> ReportBuilder::build(const ReportContent& content) const {
    const QString family = fontFamily();
    const QTextCharFormat title = characterFormat(family, titleSize, true);
    const QTextCharFormat body = characterFormat(family, bodySize, false);
    const QTextCharFormat heading = characterFormat(family, bodySize, true);
    const QTextBlockFormat centred = paragraphFormat(Qt::AlignHCenter);
    const QTextBlockFormat left = paragraphFormat(Qt::AlignLeft);

    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setDefaultFont(characterFormat(family, defaultSize, false).font());
    document->setUseDesignMetrics(true);
    // A line wider than the paper wraps rather than being cut off at its edge.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);

    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    bool first = true;
    auto addLine = [&](const QString& text, const QTextBlockFormat& paragraph,
                       const QTextCharFormat& characters) {
        if (first) {
            cursor.setBlockFormat(paragraph);
            cursor.setBlockCharFormat(characters);
            first = false;
        } else {
            cursor.insertBlock(paragraph, characters);
        }
        cursor.insertText(text, characters);
    };

    addLine(content.userName.trimmed().isEmpty() ? QString() : content.userName, centred, title);
    addLine(logName(content.fileName) + u"  -  "_s +
                TextFormats::formatLongDate(content.today, m_settings),
            centred, title);
    addLine(QString(), left, body);
    addLine(QString(), left, body);

    const QString& symbol = m_settings.currencySymbol;
    addLine(u"Date\tStart\tEnd\tElapsed\t   Rate  "_s + symbol + u"\t   Cost  "_s + symbol +
                u"\tComments"_s,
            left, heading);

    for (const EventRow& row : content.rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += u'\t';
            const bool money = i == EventColumn::HourlyRate || i == EventColumn::Cost;
            // Paper shows what the list shows of a long text: laying out a comment of megabytes
            // takes minutes and can exhaust the memory, and the row must still be printed.
            line += money ? moneyColumn(row.at(i), content.decimals)
                          : EventLogModel::shownText(row.at(i));
        }
        addLine(line, left, body);
    }

    addLine(u"\t\t\t_______\t\t________"_s, left, body);
    addLine(u"\t\t\t"_s + content.totalTimeText + u"\t\t"_s + symbol +
                fixedWidth(content.totalCost, content.decimals),
            left, body);
    cursor.endEditBlock();
    return document;
}
