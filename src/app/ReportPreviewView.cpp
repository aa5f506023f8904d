/*
 * Lays the pages out in one column, each pageStep pixels below the last. m_pixelsPerPoint is set
 * from the viewport for FitWidth and FitPage, or by zoomBy for Fixed. The scroll bars span every
 * page the index has found. paintEvent draws only the pages that meet the viewport, taking each
 * from pageImage. pageImage keeps up to maximumPagesKept drawn pages in m_kept, most recent first,
 * and drops the oldest when it draws another. Any change of scale clears them all.
 */
#include "app/ReportPreviewView.h"

#include "report/ReportPageIndex.h"
#include "report/ReportPainter.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int pageGap = 12; // pixels around and between the pages
// Page layouts measure in points. Together with the screen's logical DPI, this turns pixels per
// point into a zoom of the paper's true size.
constexpr qreal pointsPerInch = 72.0;
constexpr qreal smallest = 0.1; // of the paper's own size
constexpr qreal largest = 8.0;

} // namespace

ReportPreviewView::ReportPreviewView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("previewPages"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void ReportPreviewView::setPages(ReportPageIndex* index, const QPageLayout& layout) {
    m_index = index;
    m_layout = layout;
    m_kept.clear();
    // -1 makes the next paint report the current page even when its number is unchanged.
    m_shownPage = -1;
    updateScale();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit currentPageChanged(currentPage());
}

void ReportPreviewView::pagesFound() {
    updateScrollBars();
    viewport()->update();
}

void ReportPreviewView::setZoom(Zoom zoom) {
    const int page = currentPage();
    m_zoom = zoom;
    updateScale();
    showPage(page);
}

void ReportPreviewView::zoomBy(qreal factor) {
    const int page = currentPage();
    // At 96 DPI one point is 1.333 pixels, so 2 pixels per point is a zoom of 1.5. Zoom In makes
    // it 1.875, and the clamp keeps it between 0.1 and 8.
    const qreal screen = logicalDpiX() / pointsPerInch;
    const qreal zoom = std::clamp(m_pixelsPerPoint * factor / screen, smallest, largest);
    m_zoom = Zoom::Fixed;
    m_pixelsPerPoint = zoom * screen;
    // Every kept page was drawn at the old scale.
    m_kept.clear();
    updateScrollBars();
    showPage(page);
}

QSizeF ReportPreviewView::paperInPixels() const {
    return m_layout.fullRect(QPageLayout::Point).size() * m_pixelsPerPoint;
}

qreal ReportPreviewView::pageStep() const {
    return paperInPixels().height() + pageGap;
}

void ReportPreviewView::updateScale() {
    const QSizeF paper = m_layout.fullRect(QPageLayout::Point).size();
    if (m_zoom != Zoom::Fixed && !paper.isEmpty()) {
        // The max of 1 keeps a viewport narrower than two gaps from giving a zero or negative
        // scale. For A4 paper 595 points wide, a viewport 619 pixels wide gives 1 pixel per point.
        const qreal width = std::max(viewport()->width() - 2 * pageGap, 1) / paper.width();
        const qreal height = std::max(viewport()->height() - 2 * pageGap, 1) / paper.height();
        const qreal scale = m_zoom == Zoom::FitWidth ? width : std::min(width, height);
        if (!qFuzzyCompare(scale, m_pixelsPerPoint))
            m_kept.clear(); // drawn at another size
        m_pixelsPerPoint = scale;
    }
    updateScrollBars();
}

void ReportPreviewView::updateScrollBars() {
    // While an index is set, there is room for at least one page, so an empty report still shows
    // its paper's height.
    const int pages = m_index ? std::max(m_index->pageCount(), 1) : 0;
    const QSizeF paper = paperInPixels();
    // Four pages of 842-point paper at 1 pixel per point take 4 × 854 + 12 = 3428 pixels.
    const int height = int(std::ceil(pages * pageStep() + pageGap));
    const int width = int(std::ceil(paper.width() + 2 * pageGap));
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, int(pageStep() / 20)));
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

int ReportPreviewView::currentPage() const {
    if (!m_index || m_index->pageCount() == 0)
        return 0;
    // The page that holds the middle of the view's top half.
    const qreal y = verticalScrollBar()->value() + viewport()->height() / 4.0;
    // With a step of 854, a viewport 800 high and the view scrolled to 700, y is 900, which gives
    // page 1, the second.
    return std::clamp(int(y / pageStep()), 0, m_index->pageCount() - 1);
}

void ReportPreviewView::showPage(int index) {
    // The gap above the page stays in sight. The scroll bar cuts a value past its maximum, so the
    // last pages may not reach the top.
    verticalScrollBar()->setValue(int(std::max(0, index) * pageStep()));
    viewport()->update();
    emit currentPageChanged(currentPage());
}

QList<int> ReportPreviewView::pagesKept() const {
    QList<int> pages;
    for (const auto& [page, image] : m_kept)
        pages.append(page);
    return pages;
}

const QImage& ReportPreviewView::pageImage(int index) {
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                   [index](const auto& each) { return each.first == index; });
    if (kept != m_kept.end()) {
        // Rotating a kept page to the front keeps the list in order of last use, so the last entry
        // is the one to drop.
        std::rotate(m_kept.begin(), kept, kept + 1);
        return m_kept.front().second;
    }
    // Drawn at the device pixel ratio, so a high-density screen gets a sharp page at the same
    // logical size.
    const qreal ratio = devicePixelRatioF();
    const QSizeF paper = paperInPixels() * ratio;
    QImage image(std::max(1, qRound(paper.width())), std::max(1, qRound(paper.height())),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The painter works in points from the paint rectangle's corner, the frame the index's
        // pages were measured in.
        painter.scale(m_pixelsPerPoint, m_pixelsPerPoint);
        painter.translate(m_layout.paintRect(QPageLayout::Point).topLeft());
        painter.setPen(Qt::black);
        ReportPainter::paintPage(painter, m_index->page(index));
    }
    if (m_kept.size() >= maximumPagesKept)
        m_kept.removeLast();
    m_kept.prepend({index, image});
    return m_kept.front().second;
}

void ReportPreviewView::paintEvent(QPaintEvent*) {
    if (!m_index || m_index->pageCount() == 0)
        return;
    QPainter painter(viewport());
    const QSizeF paper = paperInPixels();
    // Centred while the paper is narrower than the viewport, otherwise one gap from the left, and
    // moved by the horizontal scroll.
    const qreal left = std::max(qreal(pageGap), (viewport()->width() - paper.width()) / 2) -
                       horizontalScrollBar()->value();
    const int scrolled = verticalScrollBar()->value();
    // The first page whose bottom can reach the viewport. Drawing stops at the first page that
    // starts below it.
    const int first = std::max(0, int((scrolled - pageGap) / pageStep()));
    for (int page = first; page < m_index->pageCount(); ++page) {
        const qreal top = pageGap + page * pageStep() - scrolled;
        if (top > viewport()->height())
            break;
        const QRectF sheet(QPointF(left, top), paper);
        // A shadow three pixels down and to the right, under the sheet.
        painter.fillRect(sheet.translated(3, 3), palette().color(QPalette::Shadow));
        painter.drawImage(sheet.topLeft(), pageImage(page));
    }
    // Scrolling reaches here without passing through showPage, so this is where the page number
    // follows the scroll bar.
    if (currentPage() != m_shownPage) {
        m_shownPage = currentPage();
        emit currentPageChanged(m_shownPage);
    }
}

void ReportPreviewView::resizeEvent(QResizeEvent* event) {
    // What was at the top stays at the top. Not the current page: the viewport has its new
    // height already, the pages their old size, and the first size, taken while the window
    // opens, would scroll a page or two down.
    const qreal top = verticalScrollBar()->value() / pageStep();
    QAbstractScrollArea::resizeEvent(event);
    // A fit zoom takes the new size. A Fixed zoom keeps both its scale and its scroll value.
    updateScale();
    if (m_zoom != Zoom::Fixed)
        verticalScrollBar()->setValue(int(std::round(top * pageStep())));
}

void ReportPreviewView::scrollContentsBy(int, int) {
    // The whole viewport repaints at each scroll. paintEvent reads the scroll bars itself, so the
    // offsets go unused.
    viewport()->update();
}
