#pragma once

#include <QLocale>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

/// Puts a report document on paper or into a PDF file: page after page over the whole printable
/// area, with no header, footer or page number of its own.
class ReportPrinter {
public:
    /// Prints the report once for each copy the printer asks for, every copy a print job of its
    /// own titled `title`, so copies never depend on the driver's collating. The printer's copy
    /// count is left as it was. A printer set to write a PDF file gets the file written once, as
    /// writePdf does, since every further copy would only overwrite it. Throws TarnbyError when
    /// a job cannot be started or fails; copies not yet printed are then not printed.
    static void print(const QTextDocument& report, QPrinter* printer, const QString& title);

    /// One print job of the report, whatever the copy count: what a print preview shows.
    static void printJob(const QTextDocument& report, QPrinter* printer, const QString& title);

    /// Writes the report as a PDF file in place of `fileName`. Throws TarnbyError naming the
    /// file when it cannot be written; a file of that name is then left as it was.
    static void writePdf(const QTextDocument& report, const QString& fileName, const QString& title,
                         const QPageLayout& layout);

    /// The page for a PDF written without a printer: the locale's usual paper, portrait, with a
    /// half-inch margin all round, as a desktop printer would leave.
    static QPageLayout defaultPdfLayout(const QLocale& locale);

private:
    static void paintPages(const QTextDocument& report, QPagedPaintDevice& device,
                           const QString& deviceName);
};
