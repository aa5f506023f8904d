/*
 * Runs the Print Preview dialog around a ReportPreviewView and a ReportPageIndex built from the
 * report and the printer's paint rectangle. layOut makes a fresh index whenever the paper may have
 * changed, finds a first slice of pages and hands the index to the view. While pages remain, it
 * starts a zero-interval timer. Each tick of findPages finds another slice, tells the view, and
 * stops once the index is complete. showPageNumbers keeps the spin box and count label in step
 * with the view's page and the pages found.
 */
#include "app/ReportPreview.h"

#include "app/ReportPreviewView.h"
#include "report/ReportPageIndex.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// Finding the pages goes on between the user's input in slices this long, so that the preview
// answers at once while a long report's pages are counted.
constexpr auto findingSlice = 20ms;
// Zoom In multiplies the scale by this and Zoom Out divides by it: from 100%, one step in is 125%
// and one step out is 80%.
constexpr qreal zoomStep = 1.25;

} // namespace

ReportPreview::ReportPreview(ReportLines report, QPrinter& printer, std::function<bool()> pageSetup,
                             QWidget* parent)
    : QDialog(parent), m_report(std::move(report)), m_printer(printer),
      m_pageSetup(std::move(pageSetup)) {
    setWindowTitle(tr("Print Preview"));
    setSizeGripEnabled(true);
    m_view = new ReportPreviewView(this);
    m_finding = new QTimer(this);
    connect(m_finding, &QTimer::timeout, this, &ReportPreview::findPages);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createToolBar();
    layout->addWidget(m_view, 1);
    connect(m_view, &ReportPreviewView::currentPageChanged, this, &ReportPreview::showPageNumbers);
    // Wide enough for every button of the tool bar, where the screen allows.
    const int em = fontMetrics().height();
    const QSize available = screen()->availableGeometry().size();
    ensurePolished(); // the tool bar's buttons in the style and font they will show in
    const auto* bar = findChild<QToolBar*>();
    // Two ems of margin, then each shown widget's width plus the layout's spacing.
    int toolBarWidth = 2 * em;
    for (QAction* action : bar->actions())
        if (const QWidget* shown = bar->widgetForAction(action))
            toolBarWidth += shown->sizeHint().width() + bar->layout()->spacing();
    resize(std::min(std::max(40 * em, toolBarWidth), available.width()),
           std::min(48 * em, available.height()));
    layOut();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::createToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewBar"));
    // The desktop's icons where its theme has them, the words where it has not.
    bar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    // Makes one button from the theme's icon and the text, with `handler` connected to its
    // trigger. It returns the action so that a shortcut can be set.
    const auto add = [this, bar](const char* theme, const QString& text, auto handler) {
        QAction* action = bar->addAction(QIcon::fromTheme(QString::fromLatin1(theme)), text);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("zoom-fit-width", tr("Fit &Width"),
        [this] { m_view->setZoom(ReportPreviewView::Zoom::FitWidth); });
    add("zoom-fit-best", tr("Fit Pa&ge"),
        [this] { m_view->setZoom(ReportPreviewView::Zoom::FitPage); });
    add("zoom-in", tr("Zoom &In"), [this] {
        m_view->zoomBy(zoomStep);
    })->setShortcut(QKeySequence::ZoomIn);
    add("zoom-out", tr("Zoom &Out"), [this] {
        m_view->zoomBy(1 / zoomStep);
    })->setShortcut(QKeySequence::ZoomOut);
    bar->addSeparator();
    add("go-first", tr("First"), [this] { m_view->showPage(0); });
    add("go-previous", tr("Previous"), [this] {
        m_view->showPage(m_view->currentPage() - 1);
    })->setShortcut(QKeySequence::MoveToPreviousPage);
    m_pageNumber = new QSpinBox(bar);
    m_pageNumber->setObjectName(QStringLiteral("pageNumber"));
    m_pageNumber->setKeyboardTracking(false);
    // The spin box counts from 1 and the view from 0. Picking the page already current does
    // nothing, rather than snapping the view to that page's top.
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int number) {
        if (number - 1 != m_view->currentPage())
            m_view->showPage(number - 1);
    });
    bar->addWidget(m_pageNumber);
    m_pageCount = new QLabel(bar);
    m_pageCount->setObjectName(QStringLiteral("pageCount"));
    bar->addWidget(m_pageCount);
    add("go-next", tr("Next"), [this] {
        m_view->showPage(m_view->currentPage() + 1);
    })->setShortcut(QKeySequence::MoveToNextPage);
    // The last page found so far. With none found, showPage gets -1, which it treats as 0.
    add("go-last", tr("Last"), [this] { m_view->showPage(m_index->pageCount() - 1); });
    bar->addSeparator();
    add("document-page-setup", tr("Page Set&up..."), [this] {
        // Only an accepted set-up lays the pages out again. A null function leaves the button
        // doing nothing.
        if (m_pageSetup && m_pageSetup())
            layOut();
    });
    add("document-print", tr("&Print..."), [this] {
        // The dialog only records the choice and closes; the caller reads printChosen() and
        // prints.
        m_printChosen = true;
        accept();
    });
    layout()->addWidget(bar);
}

void ReportPreview::layOut() {
    const QPageLayout page = m_printer.pageLayout();
    // Each layout starts the finding over, with a new index sized to the paint rectangle in
    // points.
    m_index =
        std::make_unique<ReportPageIndex>(m_report, page.paintRect(QPageLayout::Point).size());
    // The first page, before anything shows; the others while the preview stands.
    m_index->findMore(findingSlice);
    m_view->setPages(m_index.get(), page);
    showPageNumbers();
    if (!m_index->isComplete())
        m_finding->start(0);
}

void ReportPreview::findPages() {
    // A true from findMore stops the timer. The pages of this slice reach the view and the numbers
    // in either case.
    if (m_index->findMore(findingSlice))
        m_finding->stop();
    m_view->pagesFound();
    showPageNumbers();
}

void ReportPreview::showPageNumbers() {
    // Without an index, the range is 0 to 0. With pages, it runs from 1 to the count.
    const int count = m_index ? m_index->pageCount() : 0;
    // Blocked, so that setting the range and value does not come back as a jump of the view.
    const QSignalBlocker quiet(m_pageNumber);
    m_pageNumber->setRange(count > 0 ? 1 : 0, count);
    m_pageNumber->setValue(m_view->currentPage() + 1);
    // While pages are still being found, the count says so.
    m_pageCount->setText(allPagesFound() ? tr(" of %1 ").arg(count)
                                         : tr(" of %1\u2026 ").arg(count));
}

int ReportPreview::pageCount() const {
    return m_index ? m_index->pageCount() : 0;
}

bool ReportPreview::allPagesFound() const {
    return m_index && m_index->isComplete();
}
