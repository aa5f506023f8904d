/*
 * Prints reports and documents by handing ReportPainter's painting functions to two helpers. Each
 * public entry builds a Painting, either paged report lines or a document as Qt lays it out. It
 * then runs either a single job or one job per copy. A printer set to PDF output is written once
 * through ReportPainter instead. A job counts as failed when the printer is left in its error
 * state after painting.
 */
#include "print/ReportPrinter.h"

#include "core/Errors.h"
#include "core/LongTask.h"
#include "core/StringTable.h"
#include "report/ReportPainter.h"

#include <QPrinter>
#include <QTextDocument>

namespace {

void printJobWith(const ReportPainter::Painting& paint, QPrinter* printer, const QString& title,
                  TaskProgress* progress) {
    printer->setDocName(title);
    // The name for the painter and for error messages is the output file when printing to a file,
    // otherwise the printer's name.
    const QString name =
        printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
    // The painter gets the printer, that name and a callback that aborts the job.
    paint({*printer, name, [printer] { printer->abort(); }}, progress);
    if (printer->printerState() == QPrinter::Error)
        throw TarnbyError(StringTable::cannotPrint().arg(name));
}

void printWith(const ReportPainter::Painting& paint, qsizetype lines, QPrinter* printer,
               const QString& title, TaskProgress* progress) {
    const int copies = printer->copyCount();
    // A copy count of zero or less prints nothing and throws nothing.
    if (copies <= 0)
        return;
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        ReportPainter::writePdfWith(paint, lines, printer->outputFileName(), title,
                                    printer->pageLayout(), progress);
        return;
    }
    // The copy count goes back as the user chose it, whether the jobs succeed or not.
    struct CopyCountKeeper {
        QPrinter* printer;
        int copies;
        // The destructor restores the count even when a job throws, so a failure on the second of
        // 3 copies still leaves the count at 3.
        ~CopyCountKeeper() { printer->setCopyCount(copies); }
    } keeper{printer, copies};
    // Each job prints a single copy; this loop supplies the rest.
    printer->setCopyCount(1);
    for (int copy = 0; copy < copies; ++copy) {
        if (progress)
            progress->beginPhase(double(copy) / copies, double(copy + 1) / copies, lines);
        printJobWith(paint, printer, title, progress);
    }
}

} // namespace

void ReportPrinter::print(const ReportLines& report, QPrinter* printer, const QString& title,
                          TaskProgress* progress) {
    printWith(ReportPainter::pagesOf(report), report.count(), printer, title, progress);
}

void ReportPrinter::printJob(const ReportLines& report, QPrinter* printer, const QString& title,
                             TaskProgress* progress) {
    printJobWith(ReportPainter::pagesOf(report), printer, title, progress);
}

void ReportPrinter::print(const QTextDocument& report, QPrinter* printer, const QString& title) {
    print(ReportLines::of(report), printer, title);
}

void ReportPrinter::printJob(const QTextDocument& report, QPrinter* printer, const QString& title) {
    printJob(ReportLines::of(report), printer, title);
}

void ReportPrinter::printDocument(const QTextDocument& document, QPrinter* printer,
                                  const QString& title) {
    // A laid-out document passes 0 lines and no progress, so no phases are reported.
    printWith(ReportPainter::laidOut(document), 0, printer, title, nullptr);
}

void ReportPrinter::printDocumentJob(const QTextDocument& document, QPrinter* printer,
                                     const QString& title) {
    printJobWith(ReportPainter::laidOut(document), printer, title, nullptr);
}
