#include "report/ReportPrinter.h"

#include "core/Errors.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"

#include <QBuffer>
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

} // namespace

void ReportPrinter::paintPages(const QTextDocument& report, QPagedPaintDevice& device,
                               const QString& deviceName) {
    const QSizeF page = device.pageLayout().paintRect(QPageLayout::Point).size();
    if (page.isEmpty()) // margins as large as the paper leave nowhere to print
        throw TarnbyError(StringTable::cannotPrint().arg(deviceName));
    QPainter painter;
    if (!painter.begin(&device))
        throw TarnbyError(StringTable::cannotPrint().arg(deviceName));

    // A copy is paginated, so the caller's document keeps its own layout.
    const std::unique_ptr<QTextDocument> pages(report.clone());
    // Cloning drops the formats of a first line that holds no text, and a blank name's title
    // line would shrink to the default size; it is given them back.
    QTextCursor first(pages.get());
    first.setBlockFormat(report.begin().blockFormat());
    first.setBlockCharFormat(report.begin().charFormat());
    pages->setPageSize(page);
    (void)pages->pageCount(); // lays the copy out

    // The painter starts at the top left of the printable area, in device pixels.
    painter.scale(device.logicalDpiX() / pointsPerInch, device.logicalDpiY() / pointsPerInch);
    painter.setPen(Qt::black);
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

void ReportPrinter::printJob(const QTextDocument& report, QPrinter* printer, const QString& title) {
    printer->setDocName(title);
    const QString name =
        printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
    paintPages(report, *printer, name);
    if (printer->printerState() == QPrinter::Error)
        throw TarnbyError(StringTable::cannotPrint().arg(name));
}

void ReportPrinter::print(const QTextDocument& report, QPrinter* printer, const QString& title) {
    const int copies = printer->copyCount();
    if (copies <= 0)
        return;
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        writePdf(report, printer->outputFileName(), title, printer->pageLayout());
        return;
    }
    // The copy count goes back as the user chose it, whether the jobs succeed or not.
    struct CopyCountKeeper {
        QPrinter* printer;
        int copies;
        ~CopyCountKeeper() { printer->setCopyCount(copies); }
    } keeper{printer, copies};
    printer->setCopyCount(1);
    for (int copy = 0; copy < copies; ++copy)
        printJob(report, printer, title);
}

void ReportPrinter::writePdf(const QTextDocument& report, const QString& fileName,
                             const QString& title, const QPageLayout& layout) {
    // The PDF is made in memory first: QPdfWriter reports no failure to write its file, and a
    // file it has begun would replace the old one even when it then fails.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(StringTable::applicationTitle);
        writer.setPageLayout(layout);
        paintPages(report, writer, fileName);
    }
    SafeFileWriter::write(fileName, bytes);
}

QPageLayout ReportPrinter::defaultPdfLayout(const QLocale& locale) {
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem;
    const qreal margin = pointsPerInch / 2;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
}
