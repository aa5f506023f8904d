#pragma once

#include "report/ReportLines.h"

#include <QString>

class QPrinter;
class QTextDocument;
class TaskProgress;

/// Puts a report on paper: ReportPainter's pages on a printer, once per copy. A `progress`, when
/// given, is told how far the printing has come; when it is cancelled, the job is abandoned
/// before anything of it is sent, and SilentAbort is thrown.
class ReportPrinter {
public:
    /// Prints the report once for each copy the printer asks for, every copy a print job of its
    /// own titled `title`, so copies never depend on the driver's collating. The printer's copy
    /// count is left as it was. A printer set to write a PDF file gets the file written once, as
    /// ReportPainter::writePdf does, since every further copy would only overwrite it. Throws
    /// TarnbyError when a job cannot be started or fails; copies not yet printed are then not
    /// printed.
    static void print(const ReportLines& report, QPrinter* printer, const QString& title,
                      TaskProgress* progress = nullptr);
    /// One print job of the report, whatever the copy count.
    static void printJob(const ReportLines& report, QPrinter* printer, const QString& title,
                         TaskProgress* progress = nullptr);

    /// The same for a report document as ReportBuilder::build composes it.
    static void print(const QTextDocument& report, QPrinter* printer, const QString& title);
    static void printJob(const QTextDocument& report, QPrinter* printer, const QString& title);

    /// The same for any other document (the summary, with its table and chart), printed as Qt
    /// lays it out on the page: held and laid out whole, so for documents of a few pages.
    static void printDocument(const QTextDocument& document, QPrinter* printer,
                              const QString& title);
    static void printDocumentJob(const QTextDocument& document, QPrinter* printer,
                                 const QString& title);
};
