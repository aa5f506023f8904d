// Print Preview shows a long report's first page at once and draws the others as they are
// looked at.
#include "TestFormats.h"
#include "TestRunner.h"
#include "app/ReportPreview.h"
#include "app/ReportPreviewView.h"
#include "report/ReportBuilder.h"
#include "report/ReportPages.h"
#include "report/ReportPainter.h"

#include <QAction>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every row has the same times, rate and cost and differs only in its comment, numbered from 1, so
// the row count alone decides how long the report runs.
ReportLines longReport(int rowCount) {
    ReportContent content;
    for (int i = 0; i < rowCount; ++i)
        content.rows.append(EventRow{u"12/03/2004"_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s,
                                     u"10.00"_s, u"15.00"_s, u"Row %1"_s.arg(i + 1)});
    content.totalTimeText = u"02:30:00"_s;
    content.userName = u"Ann Smith"_s;
    content.fileName = u"week.dat"_s;
    return ReportBuilder(british()).lines(content);
}

// Lays the report out on pages the size of the layout's paint rectangle in points and counts them;
// with false the lines come with their tops but no glyphs, which is all a count needs.
int pagesOf(const ReportLines& report, const QPageLayout& layout) {
    ReportPages pages(report, layout.paintRect(QPageLayout::Point).size(), false);
    ReportPages::Page page;
    int count = 0;
    while (pages.next(page))
        ++count;
    return count;
}

// Compares the whole action text, mnemonic ampersand included, so callers pass "&Print..." as
// written; only the first tool bar found is searched, and nullptr comes back when nothing matches.
QAction* toolBarAction(const ReportPreview& preview, const QString& text) {
    for (QAction* action : preview.findChild<QToolBar*>()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Whether the view shows anything dark: the text of a page.
bool showsText(QWidget* viewport) {
    // A pixel counts as text when its gray level is below 64 of 255; the scan stops at the first
    // such pixel, so a blank page costs a full pass over the image.
    const QImage shown = viewport->grab().toImage();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (qGray(shown.pixel(x, y)) < 64)
                return true;
    return false;
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, so the landscape orientation set in the page-setup test does not
    // carry into the others; PDF output lets the preview work with no printer attached.
    void init() {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setPageLayout(ReportPainter::defaultPdfLayout(QLocale(u"en_GB"_s)));
    }

    // A hundred thousand rows keep the page count busy long after the first page is drawn, so the
    // checks below can see it still unfinished.
    void firstPageShowsBeforeThePagesAreAllFound() {
        ReportPreview preview(longReport(100'000), *m_printer, {});
        QVERIFY(preview.pageCount() >= 1);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QTRY_VERIFY(preview.pages()->pagesKept().contains(0));
        QVERIFY(!preview.allPagesFound());
        QVERIFY(showsText(preview.pages()->viewport()));
        // The count says that more are to come, and grows.
        auto* count = preview.findChild<QLabel*>(u"pageCount"_s);
        // While pages are still being found the label reads " of N… "; once all are found the
        // ellipsis goes, as the later test checks.
        QVERIFY2(count->text().endsWith(u"\u2026 "_s), qPrintable(count->text()));
        const int found = preview.pageCount();
        QTRY_VERIFY(preview.pageCount() > found);
        QCOMPARE(count->text(), u" of %1\u2026 "_s.arg(preview.pageCount()));
    }

    // The view's first size is worked out while the window opens: the page in sight then, and
    // after any later resize, is the one that was at the top before.
    void thePageInSightStaysThroughResizing() {
        ReportPreview preview(longReport(3'000), *m_printer, {});
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        ReportPreviewView* view = preview.pages();
        QCOMPARE(view->currentPage(), 0);
        QCOMPARE(preview.findChild<QSpinBox*>()->value(), 1);
        // Counting must finish before page 5 is asked for; the three sizes double, halve and then
        // restore the window, and page 5 must stay current after each.
        QTRY_VERIFY_WITH_TIMEOUT(preview.allPagesFound(), 30000);
        view->showPage(5);
        for (const QSize size : {preview.size() * 2, preview.size() / 2, preview.size()}) {
            preview.resize(size);
            QTRY_COMPARE(preview.size(), size);
            QCOMPARE(view->currentPage(), 5);
        }
    }

    void onlyThePagesInSightAreDrawnAndKept() {
        ReportPreview preview(longReport(3'000), *m_printer, {});
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QTRY_VERIFY_WITH_TIMEOUT(preview.allPagesFound(), 30000);
        const ReportLines report = longReport(3'000);
        QCOMPARE(preview.pageCount(), pagesOf(report, m_printer->pageLayout()));
        QCOMPARE(preview.findChild<QLabel*>(u"pageCount"_s)->text(),
                 u" of %1 "_s.arg(preview.pageCount()));
        ReportPreviewView* view = preview.pages();
        const int last = preview.pageCount() - 1;
        // With more pages than the view may keep, visiting every third page proves old pages are
        // dropped and the kept count never passes the cap.
        QVERIFY(last > ReportPreviewView::maximumPagesKept);
        toolBarAction(preview, u"Last"_s)->trigger();
        // After jumping to the end, the first entry of the kept pages is the last page.
        QTRY_COMPARE(view->pagesKept().value(0), last);
        QCOMPARE(view->currentPage(), last);
        for (int page = 0; page <= last; page += 3) {
            view->showPage(page);
            QTRY_VERIFY(view->pagesKept().contains(page));
            QVERIFY(view->pagesKept().size() <= ReportPreviewView::maximumPagesKept);
        }
        QVERIFY(showsText(view->viewport()));
    }

    void pageSetupLaysThePagesOutAgain() {
        const ReportLines report = longReport(500);
        bool asked = false;
        // The preview calls this when Page Setup is triggered; switching to landscape and
        // returning true makes it lay the 500 rows out again, and the shorter landscape pages need
        // more of them.
        ReportPreview preview(report, *m_printer, [&] {
            asked = true;
            m_printer->setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        QTRY_VERIFY(preview.allPagesFound());
        const int portrait = preview.pageCount();
        toolBarAction(preview, u"Page Set&up..."_s)->trigger();
        QVERIFY(asked);
        QTRY_VERIFY(preview.allPagesFound());
        QCOMPARE(preview.pageCount(), pagesOf(report, m_printer->pageLayout()));
        QVERIFY(preview.pageCount() > portrait);
    }

    void printClosesThePreviewForThePrintDialog() {
        ReportPreview preview(longReport(10), *m_printer, {});
        preview.show();
        QVERIFY(!preview.printChosen());
        // Print accepts and hides the preview and sets printChosen, leaving the print dialog to
        // whoever opened it.
        toolBarAction(preview, u"&Print..."_s)->trigger();
        QCOMPARE(preview.result(), int(QDialog::Accepted));
        QVERIFY(preview.printChosen());
        QVERIFY(!preview.isVisible());
    }

private:
    // Recreated by init before every test.
    std::unique_ptr<QPrinter> m_printer;
};

TARNBY_TEST_MAIN(TestReportPreview)
#include "tst_ReportPreview.moc"
