#pragma once

#include "core/FormatSettings.h"
#include "core/LogSummary.h"
#include "core/TDateTime.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTextDocument>

#include <memory>

/// What the printed summary shows, gathered by its owner at the moment of printing.
struct SummaryReportContent {
    QString heading;  // what the lines are: "Summary by Month"
    QString fileName; // the log's file as held; empty for a log never saved
    QString days;     // the days summed: "All days", or the range chosen
    TDateTime today = 0.0;
    QList<SummaryLine> lines;
    int decimals = 2;
    QImage chart; // drawn for chartSize at the resolution wanted on paper; none: left out
};

/// Composes a summary as a document to print: a title block with the log's name, the days and
/// the date, the table of the lines (heading and total in bold, the numbers aligned on the
/// right), and the chart as a picture below it. Laid out in points, as the log's report is, so
/// ReportPainter writes it as a PDF file, and ReportPrinter prints it, the same way.
class SummaryReport {
public:
    /// The chart's place on paper, in points: six and a half inches wide, within the printable
    /// width of A4 and of Letter with margins of up to an inch.
    static constexpr qreal chartWidth = 468.0;
    static constexpr qreal chartHeight = 270.0;
    /// Where the Events, Time and Cost columns end, from the left edge of the printable area.
    static constexpr qreal columnEnds[] = {260.0, 350.0, 460.0};

    explicit SummaryReport(FormatSettings settings);

    std::unique_ptr<QTextDocument> build(const SummaryReportContent& content) const;

private:
    FormatSettings m_settings;
};
