#pragma once

#include "core/FormatSettings.h"
#include "report/ReportContent.h"
#include "report/ReportLines.h"

#include <QFont>
#include <QString>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextOption>

#include <memory>

/// Composes the event log as a report: a title block with the user's name, the log's name and
/// the date, a bold column heading, one line per event, a rule and the totals.
///
/// The report is laid out in typographic points: one unit of length, and one pixel of font size,
/// is one point. That keeps it independent of the screen it is built on; ReportPainter scales it
/// to the resolution of the page it paints.
class ReportBuilder {
public:
    static constexpr qreal indent = 15.0; // left and right indent of every line, points
    /// Tab stops from the left edge of the printable area, in points.
    static constexpr qreal tabStops[] = {60.0, 120.0, 180.0, 220.0, 260.0};
    /// Beyond the last stop, a tab goes to the next multiple of this, as a rich-text control's
    /// default half-inch grid does.
    static constexpr qreal defaultTabDistance = 36.0;
    static constexpr int titleSize = 18;
    static constexpr int bodySize = 8;
    static constexpr int defaultSize = 10;
    /// The block property of a report document that holds its line's ReportStyle.
    static constexpr int styleProperty = QTextFormat::UserProperty + 1;

    explicit ReportBuilder(FormatSettings settings);

    /// The lines of the report of `content`, each composed when it is asked for. The rows are
    /// shared with the log, not copied.
    ReportLines lines(ReportContent content) const;
    /// The whole report as one document.
    std::unique_ptr<QTextDocument> build(const ReportContent& content) const;
    /// A document of `line` alone, set in the face `family` exactly as the whole report sets it.
    static std::unique_ptr<QTextDocument> paragraph(const ReportLine& line, const QString& family);

    /// The face the report is set in: Times New Roman, or the desktop's serif face without it.
    static QString fontFamily();
    /// The font of the lines set in `style`, its pixel size in points.
    static QFont font(const QString& family, ReportStyle style);
    /// The tab stops of every line as Qt measures them, from the indent: the report's own, then
    /// the default half-inch grid as far as any paper reaches.
    static QList<QTextOption::Tab> tabPositions();
    /// The log's name on the report: the file name without folder and extension.
    static QString logName(const QString& fileName);
    /// The print queue's name for the report's jobs: the program's title and the file as held.
    static QString jobTitle(const QString& fileName);

    /// A money text of a row brought to `decimals` places, right-aligned in ten characters after
    /// a space. A text that does not read as a number prints as 0.
    QString moneyColumn(const QString& text, int decimals) const;

private:
    /// Line `index` of the report of `content`.
    ReportLine line(const ReportContent& content, qsizetype index) const;
    QString fixedWidth(double value, int decimals) const;

    FormatSettings m_settings;
};
