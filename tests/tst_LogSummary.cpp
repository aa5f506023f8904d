/*
 * Checks that LogSummary turns event rows into one summary line per day, week, month or year, in
 * date order, followed by a Total line, with names and chart labels that follow the locale. Each
 * test builds EventRows through rowOf, which writes the date in the settings' short date pattern.
 * It passes them to linesOf, optionally with a DateRange, and compares the result, often flattened
 * by described. Costs are compared as raw ten-thousandths, so sums must match to the last unit,
 * and rows whose date, time or cost does not read must still be counted.
 */
#include "TestFormats.h"
#include "TestRunner.h"
#include "core/Errors.h"
#include "core/LogSummary.h"
#include "core/TextFormats.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A row dated `date` (as the locale writes it) of `elapsed` and `cost`.
EventRow rowOf(QDate date, const QString& elapsed, const QString& cost,
               const FormatSettings& settings) {
    // Only the date, elapsed time and cost vary; start 09:00:00, end 10:00:00, a rate of 10.00 and
    // empty comments are the same in every row, so summaries can differ only through the three
    // varied columns.
    return {settings.locale.toString(date, settings.shortDatePattern),
            u"09:00:00"_s,
            u"10:00:00"_s,
            elapsed,
            u"10.00"_s,
            cost,
            u""_s};
}

// The lines as "name|events|time|cost", the cost in ten-thousandths.
QStringList described(const QList<SummaryLine>& lines) {
    QStringList texts;
    // Worked case: one row of 01:00:00 costing 10.00 in period 16/12/2026 gives
    // "16/12/2026|1|01:00:00|100000", since timeText renders 3600 seconds and raw() holds 10.00 as
    // 100000.
    for (const SummaryLine& line : lines)
        texts << u"%1|%2|%3|%4"_s.arg(line.name)
                     .arg(line.events)
                     .arg(LogSummary::timeText(line.seconds))
                     .arg(line.cost.raw());
    return texts;
}

} // namespace

class TestLogSummary : public QObject {
    Q_OBJECT
private slots:
    void groupsByPeriod_data();
    void groupsByPeriod();
    void periodsAddUpToTheTotalExactly_data();
    void periodsAddUpToTheTotalExactly();
    void aCostBeyondAnAmountIsRefused();
    void periodNames();
    void periodLabels_data();
    void periodLabels();
    void onlyTheDaysOfTheRangeCount_data();
    void onlyTheDaysOfTheRangeCount();
    void eventsWhoseAmountsDoNotReadAreCounted();
};

void TestLogSummary::groupsByPeriod_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<SummaryPeriod>("period");
    QTest::addColumn<QList<QDate>>("dates"); // each a row of one hour costing 10.00
    QTest::addColumn<QStringList>("lines");

    const QString hour = u"01:00:00|100000"_s;
    // Expected lines run in period order whatever order the rows arrive in.
    QTest::newRow("days in date order, not the log's")
        << u"en_GB"_s << SummaryPeriod::Day
        << QList<QDate>{{2026, 12, 17}, {2026, 12, 16}, {2026, 12, 17}}
        << QStringList{u"16/12/2026|1|01:00:00|100000"_s, u"17/12/2026|2|02:00:00|200000"_s,
                       u"Total|3|03:00:00|300000"_s};
    // 1 January 2027 is a Friday: ISO week 53 of 2026 where weeks start on Monday.
    QTest::newRow("weeks across the new year, Monday first")
        << u"en_GB"_s << SummaryPeriod::Week
        << QList<QDate>{{2026, 12, 27}, {2026, 12, 28}, {2027, 1, 1}, {2027, 1, 4}}
        << QStringList{u"Week 52, 2026|1|"_s + hour, u"Week 53, 2026|2|02:00:00|200000"_s,
                       u"Week 1, 2027|1|"_s + hour, u"Total|4|04:00:00|400000"_s};
    // With 1 January 2027 on a Friday, Saturday 26 December 2026 falls in the week of Sunday 20
    // December. 2 January 2027 closes the week of 27 December, and Sunday 3 January starts a new
    // week, named by its first day in month-first form.
    QTest::newRow("weeks across the new year, Sunday first")
        << u"en_US"_s << SummaryPeriod::Week
        << QList<QDate>{{2026, 12, 26}, {2026, 12, 27}, {2027, 1, 2}, {2027, 1, 3}}
        << QStringList{u"Week of 12/20/2026|1|"_s + hour, u"Week of 12/27/2026|2|02:00:00|200000"_s,
                       u"Week of 1/3/2027|1|"_s + hour, u"Total|4|04:00:00|400000"_s};
    // The German locale keeps Monday-first ISO weeks: Sunday 3 January 2027 is still week 53 of
    // 2026 and Monday 4 January opens week 1, and the week names stay in English.
    QTest::newRow("weeks in German")
        << u"de_DE"_s << SummaryPeriod::Week << QList<QDate>{{2027, 1, 3}, {2027, 1, 4}}
        << QStringList{u"Week 53, 2026|1|"_s + hour, u"Week 1, 2027|1|"_s + hour,
                       u"Total|2|02:00:00|200000"_s};
    // 1 and 29 February share one line, 31 January and 30 April each fill their own month, and
    // March, with no rows, gets no line at all.
    QTest::newRow("months of every length, a leap day")
        << u"en_GB"_s << SummaryPeriod::Month
        << QList<QDate>{{2024, 2, 29}, {2024, 2, 1}, {2024, 1, 31}, {2024, 4, 30}}
        << QStringList{u"January 2024|1|"_s + hour, u"February 2024|2|02:00:00|200000"_s,
                       u"April 2024|1|"_s + hour, u"Total|4|04:00:00|400000"_s};
    // The month name comes from the locale, while the Total line keeps its name.
    QTest::newRow("months in German")
        << u"de_DE"_s << SummaryPeriod::Month << QList<QDate>{{2026, 3, 1}}
        << QStringList{u"März 2026|1|"_s + hour, u"Total|1|"_s + hour};
    // Both ends of 2026 land on one line and 1 January 2027 starts the next.
    QTest::newRow("years") << u"en_GB"_s << SummaryPeriod::Year
                           << QList<QDate>{{2027, 1, 1}, {2026, 12, 31}, {2026, 1, 1}}
                           << QStringList{u"2026|2|02:00:00|200000"_s, u"2027|1|"_s + hour,
                                          u"Total|3|03:00:00|300000"_s};
    // An invalid date stands for a row whose date text does not read.
    QTest::newRow("an unreadable date is counted, never dropped")
        << u"en_GB"_s << SummaryPeriod::Month << QList<QDate>{{2026, 1, 5}, QDate()}
        << QStringList{u"January 2026|1|"_s + hour, u"Undated|1|"_s + hour,
                       u"Total|2|02:00:00|200000"_s};
}

void TestLogSummary::groupsByPeriod() {
    QFETCH(QString, locale);
    QFETCH(SummaryPeriod, period);
    QFETCH(QList<QDate>, dates);
    QFETCH(QStringList, lines);
    const FormatSettings settings = formatsOf(locale);
    EventRows rows;
    for (const QDate& date : dates) {
        rows << rowOf(date, u"01:00:00"_s, TextFormats::formatFixed(10, 2, settings), settings);
        // The invalid date's text is replaced with "someday" so the date certainly does not read,
        // whatever the locale writes for an invalid QDate.
        if (!date.isValid())
            rows.last().set(EventColumn::Date, u"someday"_s);
    }
    QCOMPARE(described(LogSummary(period, settings).linesOf(rows)), lines);
}

void TestLogSummary::periodsAddUpToTheTotalExactly_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_GB") << u"en_GB"_s;
    QTest::newRow("de_DE") << u"de_DE"_s;
    QTest::newRow("en_US") << u"en_US"_s;
    QTest::newRow("fr_FR") << u"fr_FR"_s;
}

// Thousands of rows of amounts that doubles cannot hold exactly: every period's sum, added up,
// is the total to the ten-thousandth and the second, in every grouping.
void TestLogSummary::periodsAddUpToTheTotalExactly() {
    QFETCH(QString, locale);
    const FormatSettings settings = formatsOf(locale);
    // A fixed seed makes the 5000 rows the same on every run, so a failure can be repeated.
    QRandomGenerator random(17);
    EventRows rows;
    qint64 seconds = 0;
    qint64 cost = 0;
    for (int i = 0; i < 5000; ++i) {
        // Dates spread over 800 days from 1 January 2024 cross two year ends and the 2024 leap
        // day.
        const QDate date = QDate(2024, 1, 1).addDays(random.bounded(800));
        // Each row lasts at most 35999 seconds, under ten hours, and costs at most 999999 cents,
        // 9999.99.
        const qint64 span = random.bounded(36000);
        const qint64 cents = random.bounded(1000000);
        seconds += span;
        // Cents times 100 are ten-thousandths: 1234 cents, 12.34, is 123400 raw.
        cost += cents * 100;
        // The cost goes in as text made from a double such as 12.34, which a double cannot hold
        // exactly, so the summary must read the text back to exact units for the sums below to
        // match.
        rows << rowOf(date, LogSummary::timeText(span),
                      TextFormats::formatFixed(double(cents) / 100, 2, settings), settings);
    }
    for (const SummaryPeriod period :
         {SummaryPeriod::Day, SummaryPeriod::Week, SummaryPeriod::Month, SummaryPeriod::Year}) {
        const QList<SummaryLine> lines = LogSummary(period, settings).linesOf(rows);
        QCOMPARE(lines.constLast().kind, SummaryLine::Kind::Total);
        QCOMPARE(lines.constLast().seconds, seconds);
        QCOMPARE(lines.constLast().cost.raw(), cost);
        qint64 periodSeconds = 0;
        qint64 periodCost = 0;
        qsizetype events = 0;
        // i + 1 < size stops before the Total, so only the period lines are summed.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            periodSeconds += lines[i].seconds;
            periodCost += lines[i].cost.raw();
            events += lines[i].events;
        }
        QCOMPARE(periodSeconds, seconds);
        QCOMPARE(periodCost, cost);
        // Summed events equal the row count, so no row is dropped or counted in two periods.
        QCOMPARE(events, rows.size());
    }
}

void TestLogSummary::aCostBeyondAnAmountIsRefused() {
    const FormatSettings settings = british();
    EventRows rows;
    for (int i = 0; i < 10; ++i)
        rows << rowOf({2026, 12, 1}, u"01:00:00"_s, u"10.00"_s, settings);
    // 1E308 reads as a number but, times 10000, lies far beyond the qint64 that raw() returns, so
    // linesOf must throw TarnbyError instead of returning a total.
    rows << rowOf({2026, 12, 2}, u"01:00:00"_s, u"1E308"_s, settings);
    QVERIFY_THROWS_EXCEPTION(TarnbyError, LogSummary(SummaryPeriod::Day, settings).linesOf(rows));
}

void TestLogSummary::periodNames() {
    // Period names match exactly: lower-case "week" is known, while "Week" gives nullopt.
    QCOMPARE(LogSummary::periodNamed(u"week"), SummaryPeriod::Week);
    QCOMPARE(LogSummary::periodNamed(u"Week"), std::nullopt);
    QCOMPARE(LogSummary::timeText(0), u"00:00:00"_s);
    // Hours do not wrap at 24: 400 * 3600 + 61 seconds is 400 hours, one minute and one second.
    QCOMPARE(LogSummary::timeText(400 * 3600 + 61), u"400:01:01"_s);
}

void TestLogSummary::periodLabels_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<SummaryPeriod>("period");
    QTest::addColumn<QString>("label"); // of the period holding Thursday 17 December 2026

    // Day labels drop the year and keep the locale's order and separator.
    QTest::newRow("day, en_GB") << u"en_GB"_s << SummaryPeriod::Day << u"17/12"_s;
    QTest::newRow("day, en_US") << u"en_US"_s << SummaryPeriod::Day << u"12/17"_s;
    QTest::newRow("day, de_DE") << u"de_DE"_s << SummaryPeriod::Day << u"17.12"_s;
    // Thursday 17 December 2026 lies in ISO week 51, and the US week holding it starts on Sunday
    // 13 December.
    QTest::newRow("ISO week") << u"en_GB"_s << SummaryPeriod::Week << u"W51"_s;
    QTest::newRow("week from Sunday") << u"en_US"_s << SummaryPeriod::Week << u"12/13"_s;
    QTest::newRow("month") << u"en_GB"_s << SummaryPeriod::Month << u"Dec 2026"_s;
    QTest::newRow("year") << u"de_DE"_s << SummaryPeriod::Year << u"2026"_s;
}

// The short names a chart's axis shows, one for each period.
void TestLogSummary::periodLabels() {
    QFETCH(QString, locale);
    QFETCH(SummaryPeriod, period);
    QFETCH(QString, label);
    const FormatSettings settings = formatsOf(locale);
    const EventRows rows = {rowOf({2026, 12, 17}, u"01:00:00"_s, u"1"_s, settings)};
    QCOMPARE(LogSummary(period, settings).linesOf(rows).constFirst().label, label);
}

void TestLogSummary::onlyTheDaysOfTheRangeCount_data() {
    QTest::addColumn<DateRange>("range");
    QTest::addColumn<QStringList>("lines");

    // An empty DateRange bounds nothing, so even the undated row is summed; any bound drops the
    // undated row, as the later cases show.
    QTest::newRow("every day, the undated too")
        << DateRange{}
        << QStringList{u"March 2026|2"_s, u"April 2026|1"_s, u"Undated|1"_s, u"Total|4"_s};
    // Both bounds are inclusive: 15 March and 1 April count, while 1 March does not.
    QTest::newRow("both ends included")
        << DateRange{{2026, 3, 15}, {2026, 4, 1}}
        << QStringList{u"March 2026|1"_s, u"April 2026|1"_s, u"Total|2"_s};
    QTest::newRow("from a day on")
        << DateRange{{2026, 3, 16}, {}} << QStringList{u"April 2026|1"_s, u"Total|1"_s};
    QTest::newRow("up to a day") << DateRange{{}, {2026, 3, 14}}
                                 << QStringList{u"March 2026|1"_s, u"Total|1"_s};
    QTest::newRow("no events") << DateRange{{2027, 1, 1}, {2027, 1, 31}}
                               << QStringList{u"Total|0"_s};
}

void TestLogSummary::onlyTheDaysOfTheRangeCount() {
    QFETCH(DateRange, range);
    QFETCH(QStringList, lines);
    const FormatSettings settings = british();
    EventRows rows;
    for (const QDate& date : {QDate(2026, 3, 1), QDate(2026, 3, 15), QDate(2026, 4, 1), QDate()})
        rows << rowOf(date, u"01:00:00"_s, u"10.00"_s, settings);
    // The fourth row, made from an invalid date, gets the unreadable date text "someday".
    rows.last().set(EventColumn::Date, u"someday"_s);
    QStringList shown;
    for (const SummaryLine& line : LogSummary(SummaryPeriod::Month, settings).linesOf(rows, range))
        shown << u"%1|%2"_s.arg(line.name).arg(line.events);
    QCOMPARE(shown, lines);
}

// A time or cost that does not read adds nothing, as in the status bar, and is counted so that
// the window can say so.
void TestLogSummary::eventsWhoseAmountsDoNotReadAreCounted() {
    const FormatSettings settings = british();
    const QDate march(2026, 3, 2);
    // Per row: an unreadable cost "ten", an empty time, a zero that reads as zero, and an
    // unreadable time "long"; each still counts as an event.
    const EventRows rows = {rowOf(march, u"01:00:00"_s, u"ten"_s, settings),
                            rowOf(march, u""_s, u"10.00"_s, settings),
                            rowOf(march, u"00:00:00"_s, u"0"_s, settings),
                            rowOf(QDate(2026, 4, 2), u"long"_s, u"10.00"_s, settings)};
    const QList<SummaryLine> lines = LogSummary(SummaryPeriod::Month, settings).linesOf(rows);
    // March sums the only time that reads, from the first row, and the only cost that reads, from
    // the second, giving one hour and 10.00.
    QCOMPARE(described(lines),
             (QStringList{u"March 2026|3|01:00:00|100000"_s, u"April 2026|1|00:00:00|100000"_s,
                          u"Total|4|01:00:00|200000"_s}));
    // March has two unreadable amounts and April one, and the Total adds them to three; the zero
    // row is not unreadable.
    QCOMPARE(lines[0].unreadable, 2);
    QCOMPARE(lines[1].unreadable, 1);
    QCOMPARE(lines[2].unreadable, 3);
}

TARNBY_TEST_GUILESS_MAIN(TestLogSummary)
#include "tst_LogSummary.moc"
