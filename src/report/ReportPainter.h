#pragma once

#include "report/ReportLines.h"
#include "report/ReportPages.h"

#include <QLocale>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;
class TaskProgress;

/// Paints a report page after page over the whole printable area of a paged device, with no
/// header, footer or page number of its own, and writes it as a PDF file; putting it on a
/// printer is the print layer's (ReportPrinter). The pages are laid out one at a time as they are
/// painted, so a report of any length is painted in the memory of a page.
///
/// A `progress`, when given, is told how many of the report's lines are painted, and is asked
/// after each page whether to go on: when it was cancelled, the job is abandoned (a PDF file is
/// not written, a printer's job not sent) and SilentAbort is thrown.
class ReportPainter {
public:
    /// Writes the report as a PDF file in place of `fileName`. Throws TarnbyError naming the
    /// file when it cannot be written; a file of that name is then left as it was.
    static void writePdf(const ReportLines& report, const QString& fileName, const QString& title,
                         const QPageLayout& layout, TaskProgress* progress = nullptr);
    /// The same for a report document as ReportBuilder::build composes it.
    static void writePdf(const QTextDocument& report, const QString& fileName, const QString& title,
                         const QPageLayout& layout);
    /// The same for any other document (the summary, with its table and chart), painted as Qt
    /// lays it out on the page: held and laid out whole, so for documents of a few pages.
    static void writeDocumentPdf(const QTextDocument& document, const QString& fileName,
                                 const QString& title, const QPageLayout& layout);

    /// The page for a PDF written without a printer: the locale's usual paper, portrait, with a
    /// half-inch margin all round, as a desktop printer would leave.
    static QPageLayout defaultPdfLayout(const QLocale& locale);

    /// Draws a laid-out page with `painter`, whose unit is the point and whose origin is the top
    /// left corner of the printable area.
    static void paintPage(QPainter& painter, const ReportPages::Page& page);

    /// A device to paint a job on: its name in messages, and how to abandon the job before the
    /// painter ends, which would send it (a printer's abort; nothing for a file, which is simply
    /// not put in place).
    struct Target {
        QPagedPaintDevice& device;
        QString name;
        std::function<void()> abandon;
    };
    /// Paints every page of a job on a target, telling `progress`.
    using Painting = std::function<void(const Target& target, TaskProgress* progress)>;
    /// The painting of `report`, which must outlive it.
    static Painting pagesOf(const ReportLines& report);
    /// The painting of `document` as Qt lays it out, which must outlive it.
    static Painting laidOut(const QTextDocument& document);
    /// Writes what `paint` paints as a PDF file, as writePdf does; `lines` is what `progress`
    /// counts.
    static void writePdfWith(const Painting& paint, qsizetype lines, const QString& fileName,
                             const QString& title, const QPageLayout& layout,
                             TaskProgress* progress);

private:
    static void paintPages(const ReportLines& report, const Target& target, TaskProgress* progress);
    static void paintDocument(const QTextDocument& document, const Target& target);
};
