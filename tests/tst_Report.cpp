/*
 * Checks the printed report end to end. ReportBuilder turns a ReportContent into a QTextDocument,
 * and the tests read that document back as "size weight alignment|text" strings and measure where
 * its tab-separated fields land after layout. The PDF tests send the same document through
 * ReportPainter or ReportPrinter. They then read the file back with the pdftotext, pdfinfo and
 * pdfimages command-line tools through runTool and pdfPageLines, checking page count, title, line
 * text and word positions in points, and they skip when havePdfTools finds the tools missing. The
 * helpers share one fixed report day, user name and file path, so expected lines can be written
 * out literally.
 */
#include "PdfTools.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "print/ReportPrinter.h"
#include "report/ReportBuilder.h"
#include "report/ReportPainter.h"
#include "report/SummaryReport.h"

#include "core/Cost.h"
#include "core/Errors.h"
#include "core/EventLogModel.h"
#include "core/TextFormats.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Friday 12 March 2004, ten in the morning.
TDateTime reportDay() {
    // Every report here is dated by this value, so expected title lines spell out its weekday and
    // date; changing it means changing those strings throughout.
    return DateTimeConversion::fromQDateTime(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));
}

// The fixed date fills the first field, and the rest follow in the order the report prints them:
// start, end, elapsed, rate, cost, comments.
EventRow eventRow(const QString& start, const QString& end, const QString& elapsed,
                  const QString& rate, const QString& cost, const QString& comments) {
    return {u"12/03/2004"_s, start, end, elapsed, rate, cost, comments};
}

const EventRows twoEvents = {
    eventRow(u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s, u"10.00"_s, u"15.00"_s, u"Design"_s),
    eventRow(u"11:00:00"_s, u"11:20:00"_s, u"00:20:00"_s, u"3.6"_s, u"1.2"_s, u"Call"_s),
};

// Totals are taken as given, not summed from the rows, so a test can pair any rows with any
// totals. The user name and path set here are what the expected first two lines show; the path
// yields the log name "week".
ReportContent contentOf(const EventRows& rows, const QString& totalTime, double totalCost) {
    ReportContent content;
    content.rows = rows;
    content.totalTimeText = totalTime;
    content.totalCost = totalCost;
    content.userName = u"Ann Smith"_s;
    content.fileName = u"/home/ann/logs/week.dat"_s;
    content.today = reportDay();
    return content;
}

// The character formats a line is set in: the line's own, which an empty line shows in, and
// that of every run of its text.
QList<QTextCharFormat> characterFormats(const QTextBlock& block) {
    // Starting from the block's own format means an empty block still yields one format, so
    // describe never prints an empty format list for a blank line.
    QList<QTextCharFormat> formats{block.charFormat()};
    for (auto run = block.begin(); !run.atEnd(); ++run)
        formats << run.fragment().charFormat();
    return formats;
}

// Only pixel size and a two-way weight are compared. Any weight at or above QFont::Bold reads as
// bold, so DemiBold or lighter reads as regular.
QString describeFormat(const QTextCharFormat& format) {
    return u"%1 %2"_s.arg(format.font().pixelSize())
        .arg(format.fontWeight() >= QFont::Bold ? u"bold"_s : u"regular"_s);
}

// Each line of the report as "size weight alignment|text", so one comparison shows both.
QStringList describe(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Formats are de-duplicated, so a line set wholly in one format shows it once, while a
        // line mixing formats lists each one joined by "and".
        QStringList formats;
        for (const QTextCharFormat& format : characterFormats(block))
            if (!formats.contains(describeFormat(format)))
                formats << describeFormat(format);
        // Any alignment carrying the horizontal-centre bit reads as centre; right and justified
        // both read as left.
        const QString alignment =
            block.blockFormat().alignment() & Qt::AlignHCenter ? u"centre"_s : u"left"_s;
        lines << u"%1 %2|%3"_s.arg(formats.join(u" and "_s), alignment, block.text());
    }
    return lines;
}

// Every test built through here uses british(), so the expected strings show the currency mark,
// date order and decimal point that setting produces.
std::unique_ptr<QTextDocument> buildReport(const ReportContent& content) {
    return ReportBuilder(british()).build(content);
}

// Where each tab-separated field of a laid-out line begins, in points from the left edge.
QList<int> fieldStarts(const QTextBlock& block) {
    // The document must already be laid out, or the layout has no line to measure. Only the first
    // line is read, so callers use blocks that fit on one line at the page width they set.
    const QTextLine line = block.layout()->lineAt(0);
    // The first field starts at cursor position 0, and each later one just after its tab, at i +
    // 1. For "a\tb\tc" this measures positions 0, 2 and 4.
    QList<int> starts{qRound(line.cursorToX(0))};
    for (int i = 0; i < block.text().size(); ++i)
        if (block.text().at(i) == u'\t')
            starts << qRound(line.cursorToX(i + 1));
    return starts;
}

QString pdfInfo(const QString& pdf, const QString& field) {
    // The field name goes into the pattern unescaped. MultilineOption lets ^ and $ match each line
    // of pdfinfo's output, and the first matching line wins; a missing field gives an empty
    // string.
    const QRegularExpression pattern(u"^%1:\\s*(.*)$"_s.arg(field),
                                     QRegularExpression::MultilineOption);
    return pattern.match(runTool(u"pdfinfo"_s, {pdf})).captured(1).trimmed();
}

// Where the first word `word` stands on the PDF's first page, in points from the page's top
// left corner; a null box when the page lacks the word.
QRectF pdfWordBox(const QString& pdf, const QString& word) {
    // -f 1 -l 1 limits the output to page one, and "-" sends the bbox HTML to standard output,
    // which runTool returns as text.
    const QString html =
        runTool(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, u"-"_s});
    const QRegularExpression pattern(
        u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
        u"xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">%1</word>"_s.arg(word));
    const QRegularExpressionMatch match = pattern.match(html);
    if (!match.hasMatch())
        return {};
    // xMin/yMin and xMax/yMax become the top-left and bottom-right corners, so left() and right()
    // give the word's horizontal extent in points. Only the first occurrence of the word is found.
    return QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                  QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
}

// Returns the message when the call throws the program's error type, and an empty string when it
// returns normally. Any other exception passes through to the test.
QString printError(const std::function<void()>& print) {
    try {
        print();
    } catch (const TarnbyError& error) {
        return error.message();
    }
    return {};
}

} // namespace

// Each _data slot supplies the rows for the test of the same name, which QTest runs once per row.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void linesAndFormats_data();
    void linesAndFormats();
    void nameLine_data();
    void nameLine();
    void blankNameKeepsItsLineOnPaper_data();
    void blankNameKeepsItsLineOnPaper();
    void logNameAndJobTitle_data();
    void logNameAndJobTitle();
    void moneyColumns_data();
    void moneyColumns();
    void totalIsTheSumOfTheCostTexts_data();
    void totalIsTheSumOfTheCostTexts();
    void setInTheReportFace();
    void columnsFallOnTheTabStops();
    void pdfCarriesTheReport_data();
    void pdfCarriesTheReport();
    void longLogContinuesWithoutHeadingOrPageNumber();
    void unwritablePdfIsReported();
    void theSummaryPrintsItsTableAndItsChart();
};

void TestReport::linesAndFormats_data() {
    QTest::addColumn<EventRows>("rows");
    QTest::addColumn<QString>("totalTime");
    QTest::addColumn<double>("totalCost");
    QTest::addColumn<QStringList>("eventLines");
    QTest::addColumn<QString>("totalsLine");

    // Even with no rows the totals line keeps its tabs, and the zero cost is right-aligned in ten
    // characters after the pound sign.
    QTest::newRow("empty log") << EventRows{} << u"00:00:00"_s << 0.0 << QStringList{}
                               << u"\t\t\t00:00:00\t\t£      0.00"_s;
    QTest::newRow("two events")
        << twoEvents << u"01:50:00"_s << 16.2
        << QStringList{u"8 regular left|12/03/2004\t09:00:00\t10:30:00\t01:30:00\t      10.00"
                       u"\t      15.00\tDesign"_s,
                       u"8 regular left|12/03/2004\t11:00:00\t11:20:00\t00:20:00\t       3.60"
                       u"\t       1.20\tCall"_s}
        << u"\t\t\t01:50:00\t\t£     16.20"_s;
    // A comment of megabytes is cut where the list cuts it, with its mark, and the row after it
    // is still printed.
    EventRows longComment = twoEvents;
    // 1 << 20 is 1048576 copies of é. The expected line keeps maximumShownLength - 1 of them plus
    // an ellipsis, so the shown comment is exactly maximumShownLength characters long.
    longComment[0].set(EventColumn::Comments, QString(1 << 20, u'\u00e9'));
    QTest::newRow("a long comment is cut")
        << longComment << u"01:50:00"_s << 16.2
        << QStringList{u"8 regular left|12/03/2004\t09:00:00\t10:30:00\t01:30:00\t      10.00"
                       u"\t      15.00\t"_s +
                           QString(EventLogModel::maximumShownLength - 1, u'\u00e9') +
                           QChar(u'\u2026'),
                       u"8 regular left|12/03/2004\t11:00:00\t11:20:00\t00:20:00\t       3.60"
                       u"\t       1.20\tCall"_s}
        << u"\t\t\t01:50:00\t\t£     16.20"_s;
}

void TestReport::linesAndFormats() {
    QFETCH(EventRows, rows);
    QFETCH(QString, totalTime);
    QFETCH(double, totalCost);
    QFETCH(QStringList, eventLines);
    QFETCH(QString, totalsLine);

    const auto report = buildReport(contentOf(rows, totalTime, totalCost));
    // Every report opens with two bold centred title lines, then two empty regular lines and the
    // bold heading. The event lines follow, then a rule under the elapsed and cost columns, and
    // the totals line last.
    const QStringList expected =
        QStringList{u"18 bold centre|Ann Smith"_s,
                    u"18 bold centre|week  -  Friday, 12 March 2004"_s, u"8 regular left|"_s,
                    u"8 regular left|"_s,
                    u"8 bold left|Date\tStart\tEnd\tElapsed\t   Rate  £\t   Cost  £\tComments"_s} +
        eventLines +
        QStringList{u"8 regular left|\t\t\t_______\t\t________"_s,
                    u"8 regular left|"_s + totalsLine};
    QCOMPARE(describe(*report), expected);
}

void TestReport::nameLine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    // A null or all-space name leaves the first line empty rather than dropping it, so the log
    // name stays the second block. Other names print with their spaces untouched.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("spaces only") << u"   "_s << QString();
    QTest::newRow("kept as stored") << u"  Ann "_s << u"  Ann "_s;
}

void TestReport::nameLine() {
    QFETCH(QString, name);
    QFETCH(QString, line);
    ReportContent content = contentOf({}, u"00:00:00"_s, 0.0);
    content.userName = name;
    const QStringList lines = describe(*buildReport(content));
    QCOMPARE(lines.at(0), u"18 bold centre|"_s + line);
    QCOMPARE(lines.at(1), u"18 bold centre|week  -  Friday, 12 March 2004"_s);
}

void TestReport::blankNameKeepsItsLineOnPaper_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("spaces only") << u"   "_s;
}

// The empty title line is as tall on paper as a name would be, so the log's name keeps its place.
void TestReport::blankNameKeepsItsLineOnPaper() {
    if (!havePdfTools())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the PDF back");
    QFETCH(QString, name);
    QTemporaryDir folder;
    // Each call writes to the same path and overwrites the previous PDF, then returns where the
    // log name "week" sits on its first page.
    const auto logNameBox = [&folder](const QString& userName) {
        ReportContent content = contentOf({}, u"00:00:00"_s, 0.0);
        content.userName = userName;
        const QString pdf = folder.filePath(u"report.pdf"_s);
        ReportPainter::writePdf(*buildReport(content), pdf, u"week"_s,
                                ReportPainter::defaultPdfLayout(QLocale(u"en_GB"_s)));
        return pdfWordBox(pdf, u"week"_s);
    };
    const QRectF belowName = logNameBox(u"Ann Smith"_s);
    QVERIFY(!belowName.isNull());
    // The boxes must be exactly equal, so any change in the first line's height would move the
    // second line and fail here.
    QCOMPARE(logNameBox(name), belowName);
}

void TestReport::logNameAndJobTitle_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("logName");
    QTest::addColumn<QString>("jobTitle");
    // A null file name and the literal "Untitled" both print as Untitled. Otherwise the log name
    // drops the folder and only the last extension, while the job title keeps the whole path.
    QTest::newRow("never saved") << QString() << u"Untitled"_s << u"Tarnby - Untitled"_s;
    QTest::newRow("held as Untitled") << u"Untitled"_s << u"Untitled"_s << u"Tarnby - Untitled"_s;
    QTest::newRow("in a folder") << u"/home/ann/logs/week.dat"_s << u"week"_s
                                 << u"Tarnby - /home/ann/logs/week.dat"_s;
    QTest::newRow("no folder") << u"week.dat"_s << u"week"_s << u"Tarnby - week.dat"_s;
    QTest::newRow("only the last extension goes")
        << u"/data/v1.2/my.week.dat"_s << u"my.week"_s << u"Tarnby - /data/v1.2/my.week.dat"_s;
}

void TestReport::logNameAndJobTitle() {
    QFETCH(QString, fileName);
    QFETCH(QString, logName);
    QFETCH(QString, jobTitle);
    ReportContent content = contentOf({}, u"00:00:00"_s, 0.0);
    content.fileName = fileName;
    QCOMPARE(describe(*buildReport(content)).at(1),
             u"18 bold centre|%1  -  Friday, 12 March 2004"_s.arg(logName));
    QCOMPARE(ReportBuilder::jobTitle(fileName), jobTitle);
}

void TestReport::moneyColumns_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("printed");
    // The money column is a single space followed by the value right-aligned in ten characters, so
    // "3.6" at two places becomes seven spaces and "3.60". A wider value is not cut but keeps its
    // leading space, and unreadable text prints as zero.
    QTest::newRow("two places") << u"en_GB"_s << u"3.6"_s << 2 << u"       3.60"_s;
    QTest::newRow("no places") << u"en_GB"_s << u"3.60"_s << 0 << u"          4"_s;
    QTest::newRow("four places") << u"en_GB"_s << u"10.004"_s << 4 << u"    10.0040"_s;
    QTest::newRow("rounded to places") << u"en_GB"_s << u"10.004"_s << 2 << u"      10.00"_s;
    QTest::newRow("no grouping") << u"en_GB"_s << u"1234.5"_s << 2 << u"    1234.50"_s;
    QTest::newRow("wider than ten, not cut")
        << u"en_GB"_s << u"12345678901.5"_s << 2 << u" 12345678901.50"_s;
    QTest::newRow("unreadable prints 0") << u"en_GB"_s << u"ten"_s << 2 << u"       0.00"_s;
    QTest::newRow("regional separator") << u"de_DE"_s << u"3,6"_s << 2 << u"       3,60"_s;
}

void TestReport::moneyColumns() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, printed);
    // Building from a locale lets the de_DE row check that the comma is honoured both when the
    // text is read and when the number is printed.
    const ReportBuilder builder(FormatSettings::fromLocale(QLocale(locale)));
    QCOMPARE(builder.moneyColumn(text, decimals), printed);
}

void TestReport::totalIsTheSumOfTheCostTexts_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("totalsLine");
    QTest::newRow("two places") << 2 << u"\t\t\t08:20:12\t\t£     30.00"_s;
    QTest::newRow("no places") << 0 << u"\t\t\t08:20:12\t\t£        30"_s;
}

void TestReport::totalIsTheSumOfTheCostTexts() {
    QFETCH(int, decimals);
    QFETCH(QString, totalsLine);
    // 2:46:44 at 3.60 costs 10.004, shown as 10.00 (or 10); the total adds what the rows show.
    const TDateTime start = DateTimeConversion::fromTime(QTime(9, 0));
    const TDateTime end = DateTimeConversion::fromTime(QTime(11, 46, 44));
    // 2:46:44 is 10004 seconds, and 10004 / 3600 × 3.6 = 10.004, which shows as 10.00 at two
    // places or 10 at none. Three rows must total 30.00 or 30, not the 30.012 of the exact costs,
    // and their elapsed times add up to 08:20:12.
    const QString cost = Cost::costText(start, end, 3.6, decimals, british());
    EventLogModel log;
    for (int i = 0; i < 3; ++i)
        log.appendRow(eventRow(u"09:00:00"_s, u"11:46:44"_s, u"02:46:44"_s, u"3.60"_s, cost, {}));

    // The model sums the rows' elapsed and cost columns, so the cost total is built from the same
    // texts each row shows.
    ReportContent content =
        contentOf(log.rows(),
                  TextFormats::formatDuration(
                      log.totalColumn(EventColumn::ElapsedTime, true, british()), british()),
                  log.totalColumn(EventColumn::Cost, false, british()));
    // The report prints its money, including the total, to these places, which is what tells the
    // two data rows apart.
    content.decimals = decimals;
    QCOMPARE(describe(*buildReport(content)).constLast(), u"8 regular left|"_s + totalsLine);
}

void TestReport::setInTheReportFace() {
    const QString family = ReportBuilder::fontFamily();
    // The chosen family must exist on this machine, and wherever Times New Roman is installed it
    // must be the one chosen.
    QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
    if (QFontDatabase::hasFamily(u"Times New Roman"_s))
        QCOMPARE(family, u"Times New Roman"_s);
    const auto report = buildReport(contentOf(twoEvents, u"01:50:00"_s, 16.2));
    QCOMPARE(report->defaultFont().family(), family);
    QCOMPARE(report->defaultFont().pixelSize(), ReportBuilder::defaultSize);
    // Every character format, each block's own included, must name that family alone, so no run
    // can fall back to another face.
    for (QTextBlock block = report->begin(); block.isValid(); block = block.next())
        for (const QTextCharFormat& format : characterFormats(block))
            QCOMPARE(format.fontFamilies().toStringList(), QStringList{family});
}

void TestReport::columnsFallOnTheTabStops() {
    const auto report = buildReport(contentOf(twoEvents, u"01:50:00"_s, 16.2));
    const qreal pageWidth = 540;
    // Setting a page size and asking for the document size forces layout, which fieldStarts needs
    // before it can measure. The width of 540 is also what the centring check below halves.
    report->setPageSize(QSizeF(pageWidth, 800));
    (void)report->documentLayout()->documentSize();

    // Block 4 is the heading, 5 and 6 are the events and 7 is the rule. The rule has only six
    // fields, so it must equal the stops exactly, while the heading and events add a seventh for
    // the comments.
    const QList<int> stops{15, 60, 120, 180, 220, 260};
    const QList<int> heading = fieldStarts(report->findBlockByNumber(4));
    QCOMPARE(heading.first(6), stops);
    QCOMPARE(fieldStarts(report->findBlockByNumber(5)), heading); // first event
    QCOMPARE(fieldStarts(report->findBlockByNumber(6)), heading);
    QCOMPARE(fieldStarts(report->findBlockByNumber(7)), stops); // rule line
    // The comments go to the default half-inch grid, measured from the edge, not the indent.
    QCOMPARE(heading.at(6) % 36, 0);

    // The title block is centred between the indents, which are equal.
    const QTextLine title = report->findBlockByNumber(1).layout()->lineAt(0);
    // The title's midpoint, its start plus half its natural width, must lie within one point of
    // the page's middle at 270.
    QVERIFY(qAbs(title.cursorToX(0) + title.naturalTextWidth() / 2 - pageWidth / 2) < 1.0);
    // The heading's line spans the page width less two indents, which together with the centred
    // title shows the indents are equal.
    QCOMPARE(report->findBlockByNumber(4).layout()->lineAt(0).width(),
             pageWidth - 2 * ReportBuilder::indent);
}

void TestReport::pdfCarriesTheReport_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("PDF file") << u"writePdf"_s;
    QTest::newRow("printer writing a PDF, three copies") << u"print"_s;
    QTest::newRow("one job on the printer, as a preview does") << u"printJob"_s;
}

void TestReport::pdfCarriesTheReport() {
    if (!havePdfTools())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the PDF back");
    QFETCH(QString, route);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"week.pdf"_s);
    const ReportContent content = contentOf(twoEvents, u"01:50:00"_s, 16.2);
    const auto report = buildReport(content);
    const QString title = ReportBuilder::jobTitle(content.fileName);
    const QPageLayout layout = ReportPainter::defaultPdfLayout(QLocale(u"en_GB"_s));

    // The printer is set up for every route even though writePdf does not use it. Its copy count
    // of three must survive printing while the PDF still holds a single page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(layout);
    printer.setCopyCount(3);
    if (route == u"writePdf"_s)
        ReportPainter::writePdf(*report, pdf, title, layout);
    else if (route == u"print"_s)
        ReportPrinter::print(*report, &printer, title);
    else
        ReportPrinter::printJob(*report, &printer, title);

    QCOMPARE(pdfInfo(pdf, u"Title"_s), title);
    QCOMPARE(pdfInfo(pdf, u"Pages"_s), u"1"_s);
    QCOMPARE(printer.copyCount(), 3);
    const QStringList lines = pdfPageLines(pdf, 1);
    // The lines read back have single spaces where the document has tabs and padding, so the
    // expected text is written that way.
    QCOMPARE(lines.mid(0, 2), (QStringList{u"Ann Smith"_s, u"week - Friday, 12 March 2004"_s}));
    QCOMPARE(lines.value(2), u"Date Start End Elapsed Rate £ Cost £ Comments"_s);
    QCOMPARE(lines.value(3), u"12/03/2004 09:00:00 10:30:00 01:30:00 10.00 15.00 Design"_s);
    QCOMPARE(lines.constLast(), u"01:50:00 £ 16.20"_s);

    // The columns stand on the tab stops, measured from the printable area's left edge.
    const qreal margin = layout.margins(QPageLayout::Point).left();
    // Each word's left edge must fall within half a point of the margin plus its stop. The two
    // rule strings check the elapsed and cost columns, so Elapsed and the shorter rule share 180.
    const QList<std::pair<QString, qreal>> words{{u"Date"_s, 15},     {u"Start"_s, 60},
                                                 {u"End"_s, 120},     {u"Elapsed"_s, 180},
                                                 {u"_______"_s, 180}, {u"________"_s, 260}};
    for (const auto& [word, stop] : words)
        QVERIFY2(qAbs(pdfWordBox(pdf, word).left() - (margin + stop)) < 0.5, qPrintable(word));
}

void TestReport::longLogContinuesWithoutHeadingOrPageNumber() {
    if (!havePdfTools())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the PDF back");
    // 150 rows are expected to overflow one page at the default layout, and the page-count check
    // below asserts this rather than assuming it.
    const int rowCount = 150;
    EventRows rows;
    for (int i = 0; i < rowCount; ++i)
        rows << eventRow(u"09:00:00"_s, u"09:01:00"_s, u"00:01:00"_s, u"6.00"_s, u"0.10"_s,
                         u"Row %1"_s.arg(i + 1));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"long.pdf"_s);
    ReportPainter::writePdf(*buildReport(contentOf(rows, u"02:30:00"_s, 15.0)), pdf, u"long"_s,
                            ReportPainter::defaultPdfLayout(QLocale(u"en_GB"_s)));

    const int pageCount = pdfInfo(pdf, u"Pages"_s).toInt();
    QVERIFY2(pageCount >= 2, qPrintable(pdfInfo(pdf, u"Pages"_s)));
    const QRegularExpression rowLine(
        u"^12/03/2004 09:00:00 09:01:00 00:01:00 6.00 0.10 Row (\\d+)$"_s);
    QList<int> numbers;
    // Row numbers are gathered across every page, so the final comparison proves that each row was
    // printed exactly once and in order.
    for (int page = 1; page <= pageCount; ++page) {
        const QStringList lines = pdfPageLines(pdf, page);
        for (const QString& line : lines)
            if (const auto match = rowLine.match(line); match.hasMatch())
                numbers << match.captured(1).toInt();
        if (page > 1) {
            // A later page goes straight on with the rows: no heading, and no page number at
            // the foot of the page before or this one.
            QVERIFY2(rowLine.match(lines.constFirst()).hasMatch(), qPrintable(lines.constFirst()));
            QVERIFY(!lines.join(u'\n').contains(u"Elapsed"_s));
        }
        // Any page before the last must end on a row line, which a footer such as a page number
        // would break; the last page must end with the totals.
        if (page < pageCount)
            QVERIFY2(rowLine.match(lines.constLast()).hasMatch(), qPrintable(lines.constLast()));
        else
            QCOMPARE(lines.constLast(), u"02:30:00 £ 15.00"_s);
    }
    // Filled with 1 to 150, the numbers every row carries in its comment.
    QList<int> expected(rowCount);
    std::iota(expected.begin(), expected.end(), 1);
    QCOMPARE(numbers, expected);
}

void TestReport::unwritablePdfIsReported() {
    QTemporaryDir folder;
    // The subfolder is never created inside the temporary directory, so writing must fail, and the
    // error message must name the path.
    const QString pdf = folder.filePath(u"no such folder/week.pdf"_s);
    const auto report = buildReport(contentOf(twoEvents, u"01:50:00"_s, 16.2));
    const QString error = printError([&] {
        ReportPainter::writePdf(*report, pdf, u"t"_s,
                                ReportPainter::defaultPdfLayout(QLocale(u"en_GB"_s)));
    });
    QVERIFY2(error.contains(pdf), qPrintable(error));

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Printing to the same path must fail with exactly the same message, and neither route may
    // leave a file behind.
    QCOMPARE(printError([&] { ReportPrinter::print(*report, &printer, u"t"_s); }), error);
    QVERIFY(!QFile::exists(pdf));
}

// The summary on paper: its title block, the table with the numbers ending at their columns'
// ends, and the chart as a picture of the resolution it was drawn at.
void TestReport::theSummaryPrintsItsTableAndItsChart() {
    if (!havePdfTools())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the PDF back");
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"summary.pdf"_s);
    SummaryReportContent content;
    content.heading = u"Summary by Month"_s;
    content.fileName = u"/home/ann/week.dat"_s;
    content.days = u"All days"_s;
    content.today = DateTimeConversion::fromQDateTime(QDateTime(QDate(2026, 4, 9), QTime(9, 0)));
    // Hours are stored as seconds, so 3 becomes 10800 and prints as 03:00:00.
    const auto line = [](SummaryLine::Kind kind, const QString& name, qsizetype events, int hours,
                         double cost) {
        SummaryLine summed;
        summed.kind = kind;
        summed.name = name;
        summed.events = events;
        summed.seconds = hours * 3600;
        summed.cost = Currency::fromDouble(cost);
        return summed;
    };
    content.lines = {line(SummaryLine::Kind::Period, u"March 2026"_s, 2, 3, 30),
                     line(SummaryLine::Kind::Period, u"April 2026"_s, 1, 3, 1234.5),
                     line(SummaryLine::Kind::Total, u"Total"_s, 3, 6, 1264.5)};
    // A white 300 by 200 image with a blue block gives pdfimages a picture of known pixel size to
    // list.
    content.chart = QImage(300, 200, QImage::Format_RGB32);
    content.chart.fill(Qt::white);
    QPainter(&content.chart).fillRect(20, 20, 100, 150, Qt::blue);
    const QPageLayout layout = ReportPainter::defaultPdfLayout(QLocale(u"en_GB"_s));
    ReportPainter::writeDocumentPdf(*SummaryReport(british()).build(content), pdf, u"Summary"_s,
                                    layout);

    // Unlike the event report's padded money column, the summary prints grouped, unpadded
    // currency: 1234.5 shows as £1,234.50.
    QCOMPARE(pdfPageLines(pdf, 1),
             (QStringList{u"Summary by Month"_s, u"week - All days"_s, u"Thursday, 9 April 2026"_s,
                          u"Period Events Time Cost"_s, u"March 2026 2 03:00:00 £30.00"_s,
                          u"April 2026 1 03:00:00 £1,234.50"_s, u"Total 3 06:00:00 £1,264.50"_s}));
    const qreal margin = layout.margins(QPageLayout::Point).left();
    // The numbers are right-aligned, so each word's right edge must land within a point of the
    // margin plus its column's entry in columnEnds.
    const QList<std::pair<QString, qreal>> ends{{u"Events"_s, SummaryReport::columnEnds[0]},
                                                {u"03:00:00"_s, SummaryReport::columnEnds[1]},
                                                {u"£1,264.50"_s, SummaryReport::columnEnds[2]}};
    for (const auto& [word, end] : ends)
        QVERIFY2(qAbs(pdfWordBox(pdf, word).right() - (margin + end)) < 1.0, qPrintable(word));
    // pdfimages -list prints two header lines, so index 2 describes the first image: page 1, image
    // 0, stored at 300 by 200 pixels, the size it was drawn at.
    const QStringList images = runTool(u"pdfimages"_s, {u"-list"_s, pdf}).split(u'\n');
    QVERIFY2(images.size() > 2 && images.at(2).simplified().startsWith(u"1 0 image 300 200"_s),
             qPrintable(images.join(u'\n')));
}

TARNBY_TEST_MAIN(TestReport)
#include "tst_Report.moc"
