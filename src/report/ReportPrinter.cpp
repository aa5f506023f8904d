#include "report/ReportPrinter.h"

#include "core/Errors.h"
#include "core/LongTask.h"
#include "core/MemoryKeptForReuse.h"
#include "core/SafeFileStream.h"
#include "core/StringTable.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

constexpr qreal pointsPerInch = 72.0;

} // namespace

void ReportPrinter::paintPage(QPainter& painter, const ReportPages::Page& page) {
    for (const ReportPages::PlacedLine& line : page)
        for (const QGlyphRun& run : line.glyphs)
            painter.drawGlyphRun(QPointF(0.0, line.top), run);
}

void ReportPrinter::paintPages(const ReportLines& report, QPagedPaintDevice& device,
                               const QString& deviceName, TaskProgress* progress) {
    const QSizeF page = device.pageLayout().paintRect(QPageLayout::Point).size();
    if (page.isEmpty()) // margins as large as the paper leave nowhere to print
        throw TarnbyError(StringTable::cannotPrint().arg(deviceName));
    QPainter painter;
    if (!painter.begin(&device))
        throw TarnbyError(StringTable::cannotPrint().arg(deviceName));
    // The painter starts at the top left of the printable area, in device pixels.
    painter.scale(device.logicalDpiX() / pointsPerInch, device.logicalDpiY() / pointsPerInch);
    painter.setPen(Qt::black);

    // Each page takes and frees the same memory again: the PDF engine's page, its compression.
    const MemoryKeptForReuse reuse;
    ReportPages pages(report, page);
    ReportPages::Page laidOut;
    bool first = true;
    qsizetype told = 0;
    while (pages.next(laidOut)) {
        if (!first && !device.newPage()) {
            painter.end();
            throw TarnbyError(StringTable::cannotPrint().arg(deviceName));
        }
        first = false;
        paintPage(painter, laidOut);
        if (progress) {
            progress->advance(pages.linesDone() - told);
            told = pages.linesDone();
        }
        if (progress && progress->cancelled()) {
            // Before the painter ends, which would send the job: nothing of it goes to paper.
            if (auto* printer = dynamic_cast<QPrinter*>(&device))
                printer->abort();
            painter.end();
            throw SilentAbort();
        }
    }
    if (!painter.end())
        throw TarnbyError(StringTable::cannotPrint().arg(deviceName));
}

void ReportPrinter::printJob(const ReportLines& report, QPrinter* printer, const QString& title,
                             TaskProgress* progress) {
    printer->setDocName(title);
    const QString name =
        printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
    paintPages(report, *printer, name, progress);
    if (printer->printerState() == QPrinter::Error)
        throw TarnbyError(StringTable::cannotPrint().arg(name));
}

void ReportPrinter::print(const ReportLines& report, QPrinter* printer, const QString& title,
                          TaskProgress* progress) {
    const int copies = printer->copyCount();
    if (copies <= 0)
        return;
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        writePdf(report, printer->outputFileName(), title, printer->pageLayout(), progress);
        return;
    }
    // The copy count goes back as the user chose it, whether the jobs succeed or not.
    struct CopyCountKeeper {
        QPrinter* printer;
        int copies;
        ~CopyCountKeeper() { printer->setCopyCount(copies); }
    } keeper{printer, copies};
    printer->setCopyCount(1);
    for (int copy = 0; copy < copies; ++copy) {
        if (progress)
            progress->beginPhase(double(copy) / copies, double(copy + 1) / copies, report.count());
        printJob(report, printer, title, progress);
    }
}

void ReportPrinter::writePdf(const ReportLines& report, const QString& fileName,
                             const QString& title, const QPageLayout& layout,
                             TaskProgress* progress) {
    if (progress)
        progress->beginPhase(0.0, 1.0, report.count());
    // Written beside the old file and put in its place once whole: QPdfWriter reports no failure
    // to write, and a file it has begun would replace the old one even when it then fails.
    SafeFileStream file(fileName);
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(StringTable::applicationTitle);
        writer.setPageLayout(layout);
        paintPages(report, writer, fileName, progress);
    }
    file.commit();
}

void ReportPrinter::print(const QTextDocument& report, QPrinter* printer, const QString& title) {
    print(ReportLines::of(report), printer, title);
}

void ReportPrinter::printJob(const QTextDocument& report, QPrinter* printer, const QString& title) {
    printJob(ReportLines::of(report), printer, title);
}

void ReportPrinter::writePdf(const QTextDocument& report, const QString& fileName,
                             const QString& title, const QPageLayout& layout) {
    writePdf(ReportLines::of(report), fileName, title, layout);
}

QPageLayout ReportPrinter::defaultPdfLayout(const QLocale& locale) {
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem;
    const qreal margin = pointsPerInch / 2;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
}
