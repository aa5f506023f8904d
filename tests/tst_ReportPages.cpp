// The report laid out and printed a page at a time, against the same report laid out by Qt as
// one document of every line.
#include "PdfTools.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "report/ReportBuilder.h"
#include "report/ReportPages.h"
#include "report/ReportPainter.h"

#include "core/Errors.h"
#include "core/EventLogModel.h"
#include "core/LongTask.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

EventRow row(const QString& date, const QString& start, const QString& rate,
             const QString& comments) {
    return {date, start, u"10:30:00"_s, u"01:30:00"_s, rate, u"15.00"_s, comments};
}

// Rows that take every way through the layout: fields put together from their characters,
// fields shaped whole (kerning, ligatures, letters beyond ASCII), texts past their tab stop,
// spaces before a tab, comments that wrap at a word or anywhere, right-to-left text, characters
// from another face, and a comment cut as the list cuts it.
EventRows variedRows() {
    const QString date = u"12/03/2004"_s;
    EventRows rows = {
        row(date, u"09:00:00"_s, u"10.00"_s, u"Design"_s),
        row(u"11/11/2011"_s, u"11:11:11"_s, u"1111.11"_s, u"9 AM, 10 PM. 1/2 P, 11"_s),
        row(u"AVA  "_s, u"Yo  "_s, u"1.11"_s, u"kerned texts with spaces before a tab"_s),
        row(date, u"09:00:00  "_s, u"3.6"_s, u"AVATAR: Yo, Te. office fluff"_s),
        row(u"Wednesday, 12 March 2004"_s, u"09:00:00"_s, u"12345678901.5"_s, u"wide"_s),
        row(date, u"9:00:00 AM"_s, u"ten"_s, u"Café — 5 € … naïve"_s),
        row(date, u"09:00:00"_s, u"10.00"_s, u"Ελληνικά и кириллица"_s),
        row(date, u"09:00:00"_s, u"10.00"_s, u"שלום עולם"_s),
        row(date, u"09:00:00"_s, u"10.00"_s, u"会议 with 客户"_s),
        row(date, u"09:00:00"_s, u"10.00"_s, QString()),
        row(date, u"09:00:00"_s, u"10.00"_s, u"   spaces around   "_s),
        row(date, u"09:00:00"_s, u"10.00"_s,
            u"A comment long enough to go on past the right edge of the paper, so that it wraps "
            "onto a line of its own below the row it belongs to, and then onto another"_s),
        row(date, u"09:00:00"_s, u"10.00"_s, QString(300, u'x')),
        row(date, u"09:00:00"_s, u"10.00"_s,
            EventLogModel::shownText(QString(6000, u'w') + u" and more"_s)),
    };
    rows.append(EventRow{date, u"09:00:00"_s, u"10:00:00"_s}); // a row short of texts
    EventRow longer = rows.constFirst();
    longer.append(u"an eighth text"_s);
    rows.append(longer);
    for (int i = 0; i < 240; ++i)
        rows.append(row(date, u"%1:00:00"_s.arg(i % 24, 2, 10, QChar(u'0')), u"%1.25"_s.arg(i),
                        i % 7 == 0 ? u"Meeting with accounts about the invoice run"_s
                                   : u"Row %1"_s.arg(i)));
    return rows;
}

ReportContent contentOf(const EventRows& rows, const QString& userName) {
    ReportContent content;
    content.rows = rows;
    content.totalTimeText = u"02:30:00"_s;
    content.totalCost = 15.0;
    content.userName = userName;
    content.fileName = u"/home/ann/logs/week.dat"_s;
    content.today = DateTimeConversion::fromQDateTime(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));
    return content;
}

// A glyph as it stands on its page: which, in which face, and where.
struct PlacedGlyph {
    QString face;
    quint32 index = 0;
    QPointF position;
};

QString describe(const PlacedGlyph& glyph) {
    return u"%1 #%2 at %3,%4"_s.arg(glyph.face)
        .arg(glyph.index)
        .arg(glyph.position.x(), 0, 'f', 6)
        .arg(glyph.position.y(), 0, 'f', 6);
}

// The glyphs of a line in the order they stand, however they are gathered into runs; a space,
// which draws nothing, may be left out.
QList<PlacedGlyph> glyphsOf(const QList<QGlyphRun>& runs, qreal top) {
    QList<PlacedGlyph> glyphs;
    for (const QGlyphRun& run : runs) {
        const QString face = run.rawFont().familyName() + u' ' + run.rawFont().styleName();
        const QList<quint32> space = run.rawFont().glyphIndexesForString(u" "_s);
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
            if (!space.contains(run.glyphIndexes().at(i)))
                glyphs.append(
                    {face, run.glyphIndexes().at(i), run.positions().at(i) + QPointF(0, top)});
    }
    std::sort(glyphs.begin(), glyphs.end(), [](const PlacedGlyph& a, const PlacedGlyph& b) {
        return std::pair(a.position.y(), a.position.x()) <
               std::pair(b.position.y(), b.position.x());
    });
    return glyphs;
}

// Each page as a list of its lines: the line's top and its glyphs, from the page's top.
using PageGlyphs = QList<QList<QString>>;

PageGlyphs describePage(const ReportPages::Page& page) {
    PageGlyphs lines;
    for (const ReportPages::PlacedLine& line : page) {
        QList<QString> texts{u"top %1"_s.arg(line.top, 0, 'f', 6)};
        for (const PlacedGlyph& glyph : glyphsOf(line.glyphs, 0.0))
            texts.append(describe(glyph));
        lines.append(texts);
    }
    return lines;
}

// The pages of the report as Qt lays out the whole document on pages of `pageSize`: the way
// the report was printed before it was laid out a page at a time.
QList<PageGlyphs> pagesOfTheWholeDocument(const ReportContent& content, QSizeF pageSize) {
    const auto document = ReportBuilder(british()).build(content);
    document->setPageSize(pageSize);
    (void)document->documentLayout()->documentSize();
    const int pageHeight = int(pageSize.height() * 64); // Qt's 64ths of a point
    QList<PageGlyphs> pages;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            const int top = qRound((layout->position().y() + line.y()) * 64);
            const int page = top / pageHeight;
            while (pages.size() <= page)
                pages.append(PageGlyphs());
            const qreal topOnPage = (top - page * pageHeight) / 64.0;
            QList<QString> texts{u"top %1"_s.arg(topOnPage, 0, 'f', 6)};
            for (const PlacedGlyph& glyph : glyphsOf(line.glyphRuns(), -line.y()))
                texts.append(describe(glyph));
            pages[page].append(texts);
        }
    }
    return pages;
}

QList<PageGlyphs> pagesLaidOutOneByOne(const ReportContent& content, QSizeF pageSize) {
    ReportPages pages(ReportBuilder(british()).lines(content), pageSize);
    QList<PageGlyphs> laidOut;
    ReportPages::Page page;
    while (pages.next(page))
        laidOut.append(describePage(page));
    return laidOut;
}

// What pdftotext finds on each page: every word with its box, rounded to a hundredth of a point.
QStringList pdfWords(const QString& pdf) {
    const QString html = runTool(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    const QRegularExpression word(u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                  u"xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"_s);
    QStringList words;
    qsizetype page = 0;
    for (const QString& part : html.split(u"<page "_s)) {
        for (auto match = word.globalMatch(part); match.hasNext();) {
            const auto found = match.next();
            QStringList box{QString::number(page), found.captured(5)};
            for (int i = 1; i <= 4; ++i)
                box << QString::number(found.captured(i).toDouble(), 'f', 2);
            words << box.join(u' ');
        }
        ++page;
    }
    return words;
}

// The report painted as it was before, a line at a time from the layout of the whole document.
void writeWholeDocumentPdf(const ReportContent& content, const QString& fileName) {
    const auto document = ReportBuilder(british()).build(content);
    QPdfWriter writer(fileName);
    writer.setPageLayout(ReportPainter::defaultPdfLayout(QLocale(u"en_GB"_s)));
    const QSizeF page = writer.pageLayout().paintRect(QPageLayout::Point).size();
    document->setPageSize(page);
    (void)document->documentLayout()->documentSize();
    QPainter painter(&writer);
    painter.scale(writer.logicalDpiX() / 72.0, writer.logicalDpiY() / 72.0);
    painter.setPen(Qt::black);
    int currentPage = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            const qreal top = layout->position().y() + line.y();
            const int linePage = int(std::floor((top + 0.5) / page.height()));
            for (; currentPage < linePage; ++currentPage)
                writer.newPage();
            line.draw(&painter, layout->position() - QPointF(0.0, currentPage * page.height()));
        }
    }
}

} // namespace

class TestReportPages : public QObject {
    Q_OBJECT
private slots:
    void pagesAreThoseOfTheWholeDocument_data();
    void pagesAreThoseOfTheWholeDocument();
    void aPageLaidOutAgainFromItsStartIsTheSame();
    void pdfIsThatOfTheWholeDocument();
    void cancelledPdfLeavesTheOldFile();
};

void TestReportPages::pagesAreThoseOfTheWholeDocument_data() {
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QSizeF>("pageSize");
    QTest::newRow("A4 with half-inch margins") << u"Ann Smith"_s << QSizeF(523.27, 769.89);
    QTest::newRow("Letter, no name") << QString() << QSizeF(540, 720);
    QTest::newRow("narrow and short, so most lines wrap") << u"  Ann "_s << QSizeF(250, 123.4);
    QTest::newRow("landscape") << u"Ann Smith"_s << QSizeF(769.89, 523.27);
}

// Every line falls on the same page at the same height, with the same glyphs in the same places,
// as when Qt lays out the report as one document.
void TestReportPages::pagesAreThoseOfTheWholeDocument() {
    QFETCH(QString, userName);
    QFETCH(QSizeF, pageSize);
    const ReportContent content = contentOf(variedRows(), userName);
    const QList<PageGlyphs> expected = pagesOfTheWholeDocument(content, pageSize);
    const QList<PageGlyphs> pages = pagesLaidOutOneByOne(content, pageSize);
    QCOMPARE(pages.size(), expected.size());
    for (qsizetype page = 0; page < pages.size(); ++page) {
        QCOMPARE(pages.at(page).size(), expected.at(page).size());
        for (qsizetype line = 0; line < pages.at(page).size(); ++line)
            QCOMPARE(pages.at(page).at(line), expected.at(page).at(line));
    }
}

// A preview lays out the page looked at from where it starts, without the pages before it.
void TestReportPages::aPageLaidOutAgainFromItsStartIsTheSame() {
    const ReportLines lines = ReportBuilder(british()).lines(contentOf(variedRows(), u"Ann"_s));
    const QSizeF pageSize(250, 123.4);
    ReportPages counting(lines, pageSize, false);
    QList<ReportPages::Start> starts;
    ReportPages::Page page;
    QList<QList<qreal>> tops;
    for (starts.append(counting.start()); counting.next(page); starts.append(counting.start())) {
        QList<qreal> pageTops;
        for (const ReportPages::PlacedLine& line : page) {
            QVERIFY(line.glyphs.isEmpty());
            pageTops.append(line.top);
        }
        tops.append(pageTops);
    }
    starts.removeLast();
    QCOMPARE(counting.linesDone(), lines.count());

    ReportPages inOrder(lines, pageSize);
    QList<PageGlyphs> expected;
    while (inOrder.next(page))
        expected.append(describePage(page));
    QCOMPARE(expected.size(), starts.size());

    ReportPages alone(lines, pageSize);
    for (const qsizetype index : {qsizetype(7), starts.size() - 1, qsizetype(0), qsizetype(3)}) {
        alone.restart(starts.at(index));
        QVERIFY(alone.next(page));
        QCOMPARE(describePage(page), expected.at(index));
        QList<qreal> pageTops;
        for (const ReportPages::PlacedLine& line : page)
            pageTops.append(line.top);
        QCOMPARE(pageTops, tops.at(index));
    }
}

// What a reader of the file sees: the same words in the same places on the same pages.
void TestReportPages::pdfIsThatOfTheWholeDocument() {
    if (!havePdfTools())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the PDF back");
    QTemporaryDir folder;
    const ReportContent content = contentOf(variedRows(), u"Ann Smith"_s);
    const QString before = folder.filePath(u"before.pdf"_s);
    const QString now = folder.filePath(u"now.pdf"_s);
    writeWholeDocumentPdf(content, before);
    ReportPainter::writePdf(ReportBuilder(british()).lines(content), now, u"week"_s,
                            ReportPainter::defaultPdfLayout(QLocale(u"en_GB"_s)));
    const QStringList expected = pdfWords(before);
    QVERIFY(expected.size() > 1000);
    QCOMPARE(pdfWords(now), expected);
}

void TestReportPages::cancelledPdfLeavesTheOldFile() {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"week.pdf"_s);
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old report");
    old.close();
    EventRows rows;
    for (int i = 0; i < 2000; ++i)
        rows.append(row(u"12/03/2004"_s, u"09:00:00"_s, u"10.00"_s, u"Row %1"_s.arg(i)));
    const ReportLines lines = ReportBuilder(british()).lines(contentOf(rows, u"Ann"_s));

    TaskProgress progress;
    progress.cancel(); // stops after the first page
    QVERIFY_THROWS_EXCEPTION(
        SilentAbort,
        ReportPainter::writePdf(lines, pdf, u"week"_s,
                                ReportPainter::defaultPdfLayout(QLocale(u"en_GB"_s)), &progress));
    QVERIFY(progress.fraction() > 0.0 && progress.fraction() < 0.1);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old report"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"week.pdf"_s});

    // Without an old file, a cancelled report leaves none.
    QVERIFY(old.remove());
    TaskProgress again;
    again.cancel();
    QVERIFY_THROWS_EXCEPTION(
        SilentAbort,
        ReportPainter::writePdf(lines, pdf, u"week"_s,
                                ReportPainter::defaultPdfLayout(QLocale(u"en_GB"_s)), &again));
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TARNBY_TEST_MAIN(TestReportPages)
#include "tst_ReportPages.moc"
