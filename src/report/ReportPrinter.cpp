#include "report/ReportPrinter.h"

#include "core/Errors.h"
#include "core/LongTask.h"
#include "core/MemoryKeptForReuse.h"
#include "core/SafeFileStream.h"
#include "core/StringTable.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace {

constexpr qreal pointsPerInch = 72.0;
constexpr qreal pageSlack = 0.5; // points

// Begins `painter` on the device, its unit the point and its origin the top left corner of the
// printable area; the printable area's size.
QSizeF beginPainting(QPainter& painter, QPagedPaintDevice& device, const QString& deviceName) {
    const QSizeF page = device.pageLayout().paintRect(QPageLayout::Point).size();
    if (page.isEmpty()) // margins as large as the paper leave nowhere to print
        throw TarnbyError(StringTable::cannotPrint().arg(deviceName));
    if (!painter.begin(&device))
        throw TarnbyError(StringTable::cannotPrint().arg(deviceName));
    painter.scale(device.logicalDpiX() / pointsPerInch, device.logicalDpiY() / pointsPerInch);
    painter.setPen(Qt::black);
    return page;
}

} // namespace

void ReportPrinter::paintPage(QPainter& painter, const ReportPages::Page& page) {
    for (const ReportPages::PlacedLine& line : page)
        for (const QGlyphRun& run : line.glyphs)
            painter.drawGlyphRun(QPointF(0.0, line.top), run);
}

void ReportPrinter::paintPages(const ReportLines& report, QPagedPaintDevice& device,
                               const QString& deviceName, TaskProgress* progress) {
    QPainter painter;
    const QSizeF page = beginPainting(painter, device, deviceName);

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

void ReportPrinter::paintDocument(const QTextDocument& document, QPagedPaintDevice& device,
                                  const QString& deviceName) {
    QPainter painter;
    const QSizeF page = beginPainting(painter, device, deviceName);
    // A copy is paginated, so the caller's document keeps its own layout.
    const std::unique_ptr<QTextDocument> pages(document.clone());
    // Cloning drops the formats of a first line that holds no text, and a blank name's title
    // line would shrink to the default size; it is given them back.
    QTextCursor first(pages.get());
    first.setBlockFormat(document.begin().blockFormat());
    first.setBlockCharFormat(document.begin().charFormat());
    pages->setPageSize(page);
    (void)pages->pageCount(); // lays the copy out

    // Line by line, not block by block: a line the layout pushed onto the next page still
    // belongs to a block that begins on this one, and drawing that block here would leave the
    // line in the file, hidden under the clip, where text search and copying find it twice.
    int currentPage = 0;
    for (QTextBlock block = pages->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            const qreal top = layout->position().y() + line.y();
            // The layout keeps its lengths in 1/64 units, so a line moved to the top of a page
            // may sit a hair above the boundary; no line is that thin, so the slack is safe.
            const int linePage = static_cast<int>(std::floor((top + pageSlack) / page.height()));
            for (; currentPage < linePage; ++currentPage) {
                if (!device.newPage()) {
                    painter.end();
                    throw TarnbyError(StringTable::cannotPrint().arg(deviceName));
                }
            }
            line.draw(&painter, layout->position() - QPointF(0.0, currentPage * page.height()));
        }
    }
    if (!painter.end())
        throw TarnbyError(StringTable::cannotPrint().arg(deviceName));
}

void ReportPrinter::printJobWith(const Painting& paint, QPrinter* printer, const QString& title,
                                 TaskProgress* progress) {
    printer->setDocName(title);
    const QString name =
        printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
    paint(*printer, name, progress);
    if (printer->printerState() == QPrinter::Error)
        throw TarnbyError(StringTable::cannotPrint().arg(name));
}

void ReportPrinter::printWith(const Painting& paint, qsizetype lines, QPrinter* printer,
                              const QString& title, TaskProgress* progress) {
    const int copies = printer->copyCount();
    if (copies <= 0)
        return;
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        writePdfWith(paint, lines, printer->outputFileName(), title, printer->pageLayout(),
                     progress);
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
            progress->beginPhase(double(copy) / copies, double(copy + 1) / copies, lines);
        printJobWith(paint, printer, title, progress);
    }
}

void ReportPrinter::writePdfWith(const Painting& paint, qsizetype lines, const QString& fileName,
                                 const QString& title, const QPageLayout& layout,
                                 TaskProgress* progress) {
    if (progress)
        progress->beginPhase(0.0, 1.0, lines);
    // Written beside the old file and put in its place once whole: QPdfWriter reports no failure
    // to write, and a file it has begun would replace the old one even when it then fails.
    SafeFileStream file(fileName);
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(StringTable::applicationTitle);
        writer.setPageLayout(layout);
        paint(writer, fileName, progress);
    }
    file.commit();
}

ReportPrinter::Painting ReportPrinter::pagesOf(const ReportLines& report) {
    return [&report](QPagedPaintDevice& device, const QString& name, TaskProgress* progress) {
        paintPages(report, device, name, progress);
    };
}

ReportPrinter::Painting ReportPrinter::laidOut(const QTextDocument& document) {
    return [&document](QPagedPaintDevice& device, const QString& name, TaskProgress*) {
        paintDocument(document, device, name);
    };
}

void ReportPrinter::print(const ReportLines& report, QPrinter* printer, const QString& title,
                          TaskProgress* progress) {
    printWith(pagesOf(report), report.count(), printer, title, progress);
}

void ReportPrinter::printJob(const ReportLines& report, QPrinter* printer, const QString& title,
                             TaskProgress* progress) {
    printJobWith(pagesOf(report), printer, title, progress);
}

void ReportPrinter::writePdf(const ReportLines& report, const QString& fileName,
                             const QString& title, const QPageLayout& layout,
                             TaskProgress* progress) {
    writePdfWith(pagesOf(report), report.count(), fileName, title, layout, progress);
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

void ReportPrinter::printDocument(const QTextDocument& document, QPrinter* printer,
                                  const QString& title) {
    printWith(laidOut(document), 0, printer, title, nullptr);
}

void ReportPrinter::printDocumentJob(const QTextDocument& document, QPrinter* printer,
                                     const QString& title) {
    printJobWith(laidOut(document), printer, title, nullptr);
}

void ReportPrinter::writeDocumentPdf(const QTextDocument& document, const QString& fileName,
                                     const QString& title, const QPageLayout& layout) {
    writePdfWith(laidOut(document), 0, fileName, title, layout, nullptr);
}

QPageLayout ReportPrinter::defaultPdfLayout(const QLocale& locale) {
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem;
    const qreal margin = pointsPerInch / 2;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
}
