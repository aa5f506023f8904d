#include "report/ReportPainter.h"

#include "core/Errors.h"
#include "core/LongTask.h"
#include "core/MemoryKeptForReuse.h"
#include "core/SafeFileStream.h"
#include "core/StringTable.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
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

void ReportPainter::paintPage(QPainter& painter, const ReportPages::Page& page) {
    for (const ReportPages::PlacedLine& line : page)
        for (const QGlyphRun& run : line.glyphs)
            painter.drawGlyphRun(QPointF(0.0, line.top), run);
}

void ReportPainter::paintPages(const ReportLines& report, const Target& target,
                               TaskProgress* progress) {
    QPainter painter;
    const QSizeF page = beginPainting(painter, target.device, target.name);

    // Each page takes and frees the same memory again: the PDF engine's page, its compression.
    const MemoryKeptForReuse reuse;
    ReportPages pages(report, page);
    ReportPages::Page laidOut;
    bool first = true;
    qsizetype told = 0;
    while (pages.next(laidOut)) {
        if (!first && !target.device.newPage()) {
            painter.end();
            throw TarnbyError(StringTable::cannotPrint().arg(target.name));
        }
        first = false;
        paintPage(painter, laidOut);
        if (progress) {
            progress->advance(pages.linesDone() - told);
            told = pages.linesDone();
        }
        if (progress && progress->cancelled()) {
            // Before the painter ends, which would send the job: nothing of it goes to paper.
            if (target.abandon)
                target.abandon();
            painter.end();
            throw SilentAbort();
        }
    }
    if (!painter.end())
        throw TarnbyError(StringTable::cannotPrint().arg(target.name));
}

void ReportPainter::paintDocument(const QTextDocument& document, const Target& target) {
    QPainter painter;
    const QSizeF page = beginPainting(painter, target.device, target.name);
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
                if (!target.device.newPage()) {
                    painter.end();
                    throw TarnbyError(StringTable::cannotPrint().arg(target.name));
                }
            }
            line.draw(&painter, layout->position() - QPointF(0.0, currentPage * page.height()));
        }
    }
    if (!painter.end())
        throw TarnbyError(StringTable::cannotPrint().arg(target.name));
}

void ReportPainter::writePdfWith(const Painting& paint, qsizetype lines, const QString& fileName,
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
        paint({writer, fileName, {}}, progress);
    }
    file.commit();
}

ReportPainter::Painting ReportPainter::pagesOf(const ReportLines& report) {
    return [&report](const Target& target, TaskProgress* progress) {
        paintPages(report, target, progress);
    };
}

ReportPainter::Painting ReportPainter::laidOut(const QTextDocument& document) {
    return [&document](const Target& target, TaskProgress*) { paintDocument(document, target); };
}

void ReportPainter::writePdf(const ReportLines& report, const QString& fileName,
                             const QString& title, const QPageLayout& layout,
                             TaskProgress* progress) {
    writePdfWith(pagesOf(report), report.count(), fileName, title, layout, progress);
}

void ReportPainter::writePdf(const QTextDocument& report, const QString& fileName,
                             const QString& title, const QPageLayout& layout) {
    writePdf(ReportLines::of(report), fileName, title, layout);
}

void ReportPainter::writeDocumentPdf(const QTextDocument& document, const QString& fileName,
                                     const QString& title, const QPageLayout& layout) {
    writePdfWith(laidOut(document), 0, fileName, title, layout, nullptr);
}

QPageLayout ReportPainter::defaultPdfLayout(const QLocale& locale) {
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem;
    const qreal margin = pointsPerInch / 2;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
}
