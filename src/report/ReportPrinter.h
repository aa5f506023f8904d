#pragma once

#include "report/ReportLines.h"
#include "report/ReportPages.h"

#include <QLocale>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;
class TaskProgress;

/// Puts a report on paper or into a PDF file: page after page over the whole printable area,
/// with no header, footer or page number of its own. The pages are laid out one at a time as
/// they are printed, so a report of any length is printed in the memory of a page.
///
/// A `progress`, when given, is told how many of the report's lines are printed, and is asked
/// after each page whether to go on: when it was cancelled, the job is abandoned (a PDF file is
/// not written, a printer's job not sent) and SilentAbort is thrown.
class ReportPrinter {
public:
    /// Prints the report once for each copy the printer asks for, every copy a print job of its
    /// own titled `title`, so copies never depend on the driver's collating. The printer's copy
    /// count is left as it was. A printer set to write a PDF file gets the file written once, as
    /// writePdf does, since every further copy would only overwrite it. Throws TarnbyError when
    /// a job cannot be started or fails; copies not yet printed are then not printed.
    static void print(const ReportLines& report, QPrinter* printer, const QString& title,
                      TaskProgress* progress = nullptr);
    /// One print job of the report, whatever the copy count.
    static void printJob(const ReportLines& report, QPrinter* printer, const QString& title,
                         TaskProgress* progress = nullptr);
    /// Writes the report as a PDF file in place of `fileName`. Throws TarnbyError naming the
    /// file when it cannot be written; a file of that name is then left as it was.
    static void writePdf(const ReportLines& report, const QString& fileName, const QString& title,
                         const QPageLayout& layout, TaskProgress* progress = nullptr);

    /// The same for a report document as ReportBuilder::build composes it.
    static void print(const QTextDocument& report, QPrinter* printer, const QString& title);
    static void printJob(const QTextDocument& report, QPrinter* printer, const QString& title);
    static void writePdf(const QTextDocument& report, const QString& fileName, const QString& title,
                         const QPageLayout& layout);

    /// The same for any other document (the summary, with its table and chart), printed as Qt
    /// lays it out on the page: held and laid out whole, so for documents of a few pages.
    static void printDocument(const QTextDocument& document, QPrinter* printer,
                              const QString& title);
    static void printDocumentJob(const QTextDocument& document, QPrinter* printer,
                                 const QString& title);
    static void writeDocumentPdf(const QTextDocument& document, const QString& fileName,
                                 const QString& title, const QPageLayout& layout);

    /// The page for a PDF written without a printer: the locale's usual paper, portrait, with a
    /// half-inch margin all round, as a desktop printer would leave.
    static QPageLayout defaultPdfLayout(const QLocale& locale);

    /// Draws a laid-out page with `painter`, whose unit is the point and whose origin is the top
    /// left corner of the printable area.
    static void paintPage(QPainter& painter, const ReportPages::Page& page);

private:
    /// Paints every page on a device named `deviceName` in messages, telling `progress`.
    using Painting = std::function<void(QPagedPaintDevice& device, const QString& deviceName,
                                        TaskProgress* progress)>;
    static Painting pagesOf(const ReportLines& report);
    static Painting laidOut(const QTextDocument& document);
    static void printWith(const Painting& paint, qsizetype lines, QPrinter* printer,
                          const QString& title, TaskProgress* progress);
    static void printJobWith(const Painting& paint, QPrinter* printer, const QString& title,
                             TaskProgress* progress);
    static void writePdfWith(const Painting& paint, qsizetype lines, const QString& fileName,
                             const QString& title, const QPageLayout& layout,
                             TaskProgress* progress);
    static void paintPages(const ReportLines& report, QPagedPaintDevice& device,
                           const QString& deviceName, TaskProgress* progress);
    static void paintDocument(const QTextDocument& document, QPagedPaintDevice& device,
                              const QString& deviceName);
};
