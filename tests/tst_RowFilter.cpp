/*
 * Checks the log view's row filtering and sorting against texts written the way the program writes
 * them in several locales. Each test slot has a _data slot whose rows QTest feeds in through
 * QFETCH. The tests cover short dates read per locale, date presets, word and date matching,
 * whether a new filter narrows an old one, and sorting by read value. rowWith gives a full
 * seven-text row with one text swapped in, so every case differs from a known row in a single
 * column. The FormatSettings from formatsOf drive the reader, matcher and sorter alike, so a
 * case's locale decides how its dates, times and amounts are read.
 */
#include "TestFormats.h"
#include "TestRunner.h"
#include "core/DateRange.h"
#include "core/RowFilter.h"
#include "core/RowSorter.h"
#include "core/ShortDateReader.h"
#include "core/TextFormats.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// A row of the log as the program writes it under British formats, with one text replaced.
EventRow rowWith(int column, const QString& text) {
    // Every case built on this row shares its other six texts, so a match or a sort order can only
    // come from the text passed in. 17/12/2026 lies inside the December range used by the matching
    // cases.
    EventRow row{u"17/12/2026"_s,
                 u"09:00:00"_s,
                 u"10:30:00"_s,
                 u"01:30:00"_s,
                 u"40.00"_s,
                 u"60.00"_s,
                 u"Site visit, north wing"_s};
    row.set(column, text);
    return row;
}

/// Positions 0 to count - 1, as a log's order.
QList<int> logOrder(qsizetype count) {
    // The sort test reverses this list before sorting, so the sorter never starts from the log's
    // own order.
    QList<int> rows;
    for (int i = 0; i < count; ++i)
        rows.append(i);
    return rows;
}

} // namespace

// QTest::addColumn and QFETCH need each column's type registered as a meta-type, so these two are
// declared for the preset and matching tables.
Q_DECLARE_METATYPE(DatePreset)
Q_DECLARE_METATYPE(DateRange)

class TestRowFilter : public QObject {
    Q_OBJECT
private slots:
    void readsTheShortDateOfTheLocale_data();
    void readsTheShortDateOfTheLocale();
    void presetsCoverTheirDays_data();
    void presetsCoverTheirDays();
    void matchesWordsInAnyColumnAndDatesInTheRange_data();
    void matchesWordsInAnyColumnAndDatesInTheRange();
    void typingOnNarrowsTheFilter_data();
    void typingOnNarrowsTheFilter();
    void sortsByTheValuesTheTextsRead_data();
    void sortsByTheValuesTheTextsRead();
};

void TestRowFilter::readsTheShortDateOfTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("typed"); // read as a person's typing: ISO as well
    // Day 17 is above 12, so a reader that swapped day and month could never produce this date
    // from any of the valid rows.
    const QDate day(2026, 12, 17);
    QTest::newRow("en_GB") << u"en_GB"_s << u"17/12/2026"_s << day << false;
    QTest::newRow("en_US") << u"en_US"_s << u"12/17/2026"_s << day << false;
    QTest::newRow("de_DE") << u"de_DE"_s << u"17.12.2026"_s << day << false;
    QTest::newRow("fr_FR") << u"fr_FR"_s << u"17/12/2026"_s << day << false;
    QTest::newRow("one-digit day and month")
        << u"en_GB"_s << u"1/2/2027"_s << QDate(2027, 2, 1) << false;
    QTest::newRow("spaces around") << u"de_DE"_s << u" 17.12.2026 "_s << day << false;
    // Each row from here to the empty text must give a null QDate. The causes are an impossible
    // day, a two-digit year, another locale's order or separator, trailing text, no text at all,
    // and ISO read as a short date.
    QTest::newRow("no such day") << u"en_GB"_s << u"31/02/2026"_s << QDate() << false;
    QTest::newRow("two-digit year") << u"en_GB"_s << u"17/12/26"_s << QDate() << false;
    QTest::newRow("another locale's order") << u"en_US"_s << u"17/12/2026"_s << QDate() << false;
    QTest::newRow("another locale's separator")
        << u"de_DE"_s << u"17/12/2026"_s << QDate() << false;
    QTest::newRow("text after") << u"en_GB"_s << u"17/12/2026x"_s << QDate() << false;
    QTest::newRow("empty") << u"en_GB"_s << QString() << QDate() << false;
    QTest::newRow("ISO is no short date") << u"en_GB"_s << u"2026-12-17"_s << QDate() << false;
    // readTyped accepts ISO in any locale as well as the locale's short date, but it still refuses
    // an ISO day that does not exist.
    QTest::newRow("ISO typed") << u"de_DE"_s << u"2026-12-17"_s << day << true;
    QTest::newRow("short date typed") << u"en_US"_s << u"12/17/2026"_s << day << true;
    QTest::newRow("ISO of no such day") << u"en_GB"_s << u"2026-02-30"_s << QDate() << true;
}

void TestRowFilter::readsTheShortDateOfTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(bool, typed);
    const FormatSettings settings = formatsOf(locale);
    // The typed column picks which reader the text goes through. Either reader must return exactly
    // the expected date, or a null QDate when it refuses the text.
    QCOMPARE(typed ? ShortDateReader::readTyped(text, settings)
                   : ShortDateReader(settings).read(text),
             date);
    // Whatever the program writes in the locale reads back as the same day.
    const TDateTime written = DateTimeConversion::fromQDateTime(QDateTime(QDate(2027, 1, 5), {}));
    QCOMPARE(ShortDateReader(settings).read(TextFormats::formatShortDate(written, settings)),
             QDate(2027, 1, 5));
}

void TestRowFilter::presetsCoverTheirDays_data() {
    QTest::addColumn<DatePreset>("preset");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<Qt::DayOfWeek>("firstDayOfWeek");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // 17 December is a Thursday, so a week starting Monday runs from the 14th to the 20th, and one
    // starting Sunday runs from the 13th to the 19th.
    const QDate thursday(2026, 12, 17);
    QTest::newRow("today") << DatePreset::Today << thursday << Qt::Monday << thursday << thursday;
    QTest::newRow("this week from Monday") << DatePreset::ThisWeek << thursday << Qt::Monday
                                           << QDate(2026, 12, 14) << QDate(2026, 12, 20);
    QTest::newRow("this week from Sunday") << DatePreset::ThisWeek << thursday << Qt::Sunday
                                           << QDate(2026, 12, 13) << QDate(2026, 12, 19);
    QTest::newRow("a Sunday in a week from Monday")
        << DatePreset::ThisWeek << QDate(2026, 12, 20) << Qt::Monday << QDate(2026, 12, 14)
        << QDate(2026, 12, 20);
    QTest::newRow("this week across the new year")
        << DatePreset::ThisWeek << QDate(2026, 12, 31) << Qt::Monday << QDate(2026, 12, 28)
        << QDate(2027, 1, 3);
    // 2 January is a Saturday in the week of 28 December to 3 January, so the week before runs
    // from 21 to 27 December, wholly in the old year.
    QTest::newRow("last week in the old year")
        << DatePreset::LastWeek << QDate(2027, 1, 2) << Qt::Monday << QDate(2026, 12, 21)
        << QDate(2026, 12, 27);
    QTest::newRow("this month of a leap February")
        << DatePreset::ThisMonth << QDate(2028, 2, 10) << Qt::Monday << QDate(2028, 2, 1)
        << QDate(2028, 2, 29);
    QTest::newRow("last month in January")
        << DatePreset::LastMonth << QDate(2027, 1, 31) << Qt::Monday << QDate(2026, 12, 1)
        << QDate(2026, 12, 31);
    // From 31 March, the month before is February, which ends on the 28th in a common year and not
    // on a 31st.
    QTest::newRow("last month from the 31st")
        << DatePreset::LastMonth << QDate(2027, 3, 31) << Qt::Monday << QDate(2027, 2, 1)
        << QDate(2027, 2, 28);
    // All gives two null dates, and the test still expects isValid to hold for that range.
    QTest::newRow("all") << DatePreset::All << thursday << Qt::Monday << QDate() << QDate();
}

void TestRowFilter::presetsCoverTheirDays() {
    QFETCH(DatePreset, preset);
    QFETCH(QDate, today);
    QFETCH(Qt::DayOfWeek, firstDayOfWeek);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const DateRange range = presetRange(preset, today, firstDayOfWeek);
    QCOMPARE(range.first, first);
    QCOMPARE(range.last, last);
    QVERIFY(range.isValid());
    // The previous week and the previous month end before today, so only the other presets must
    // contain it.
    if (preset != DatePreset::LastWeek && preset != DatePreset::LastMonth)
        QVERIFY(range.contains(today));
}

void TestRowFilter::matchesWordsInAnyColumnAndDatesInTheRange_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<EventRow>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateRange>("dates");
    QTest::addColumn<bool>("matches");
    // Comments are replaced by the text they already hold, so this is the plain row with date
    // 17/12/2026, its three times, 40.00, 60.00 and the comment.
    const EventRow row = rowWith(EventColumn::Comments, u"Site visit, north wing"_s);
    // A default DateRange has null ends and lets every date through, which the word-only cases
    // rely on.
    const DateRange all;
    const DateRange december{QDate(2026, 12, 1), QDate(2026, 12, 31)};
    QTest::newRow("a word of the comment, in other letter case")
        << u"en_GB"_s << row << u"NORTH"_s << all << true;
    QTest::newRow("part of a word") << u"en_GB"_s << row << u"orth"_s << all << true;
    // visit comes from the comment and 60.00 from another column, with extra spaces around and
    // between them. Each word must be found somewhere in the row, not next to the other.
    QTest::newRow("words in different columns")
        << u"en_GB"_s << row << u"  visit   60.00 "_s << all << true;
    QTest::newRow("one word missing") << u"en_GB"_s << row << u"visit south"_s << all << false;
    QTest::newRow("the date as shown") << u"en_GB"_s << row << u"17/12"_s << all << true;
    QTest::newRow("a time") << u"en_GB"_s << row << u"10:30"_s << all << true;
    QTest::newRow("the rate") << u"en_GB"_s << row << u"40.00"_s << all << true;
    // The start time 09:00:00 ends in 00 and the end time 10:30:00 begins with 10:30. So 0010:30
    // would only match if the texts were joined, and each column must be searched on its own.
    QTest::newRow("not across two columns") << u"en_GB"_s << row << u"0010:30"_s << all << false;
    // An eighth text lies beyond the seven the list shows, and the matcher must not find its word.
    EventRow longer = row;
    longer.append(u"hidden"_s);
    QTest::newRow("not in a text the list does not show")
        << u"en_GB"_s << longer << u"hidden"_s << all << false;
    QTest::newRow("a date in the range") << u"en_GB"_s << row << QString() << december << true;
    // A range ending on the row's own day still holds the row, because both ends count.
    QTest::newRow("the last day of the range")
        << u"en_GB"_s << row << QString() << DateRange{QDate(2026, 12, 10), QDate(2026, 12, 17)}
        << true;
    QTest::newRow("a date after the range")
        << u"en_GB"_s << rowWith(EventColumn::Date, u"01/01/2027"_s) << QString() << december
        << false;
    // A null last date leaves the range open after its first day, and the December row falls
    // before that day.
    QTest::newRow("a date before an open-ended range")
        << u"en_GB"_s << row << QString() << DateRange{QDate(2027, 1, 1), QDate()} << false;
    QTest::newRow("the new year in a range across it")
        << u"en_GB"_s << rowWith(EventColumn::Date, u"01/01/2027"_s) << QString()
        << DateRange{QDate(2026, 12, 28), QDate(2027, 1, 3)} << true;
    // A date text that does not read fails any bounded range. When all dates are allowed, the row
    // still matches on its words.
    QTest::newRow("a date that does not read, in a range")
        << u"en_GB"_s << rowWith(EventColumn::Date, u"someday"_s) << QString() << december << false;
    QTest::newRow("a date that does not read, all dates")
        << u"en_GB"_s << rowWith(EventColumn::Date, u"someday"_s) << u"someday"_s << all << true;
    QTest::newRow("a US date in the range")
        << u"en_US"_s << rowWith(EventColumn::Date, u"12/17/2026"_s) << QString() << december
        << true;
    QTest::newRow("a German date and a word")
        << u"de_DE"_s << rowWith(EventColumn::Date, u"17.12.2026"_s) << u"wing"_s << december
        << true;
    // A row of only two texts is still matched: its date reads inside December, and 09 is in its
    // start time.
    QTest::newRow("a short row") << u"en_GB"_s << EventRow{u"17/12/2026"_s, u"09:00:00"_s}
                                 << u"09"_s << december << true;
}

void TestRowFilter::matchesWordsInAnyColumnAndDatesInTheRange() {
    QFETCH(QString, locale);
    QFETCH(EventRow, row);
    QFETCH(QString, text);
    QFETCH(DateRange, dates);
    QFETCH(bool, matches);
    const RowFilter filter{text, dates};
    // Every case gives words, a range or both, so each filter is active.
    QVERIFY(filter.isActive());
    const RowMatcher matcher(filter, formatsOf(locale));
    QCOMPARE(matcher.matches(row), matches);
    // Among other rows, in a log large enough to be shared among the cores, it is found where
    // it stands.
    EventRows rows(50'000, EventRow{u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s});
    // The filler rows hold only dashes, which contain none of the cases' words and fail any
    // bounded range. So only position 31'234 can come back.
    rows[31'234] = row;
    QCOMPARE(matcher.matchingRows(rows), matches ? QList<int>{31'234} : QList<int>{});
    // The candidates are given out of order, and only 31'234 may be returned, or nothing.
    QCOMPARE(matcher.matchingAmong(rows, {31'234, 7, 0}),
             matches ? QList<int>{31'234} : QList<int>{});
}

void TestRowFilter::typingOnNarrowsTheFilter_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("sameDates");
    QTest::addColumn<bool>("narrows");
    QTest::newRow("a letter more") << u"nor"_s << u"nort"_s << true << true;
    QTest::newRow("a word more") << u"north"_s << u"north wing"_s << true << true;
    // An empty filter matches every row, so any first letter narrows it.
    QTest::newRow("from nothing") << QString() << u"n"_s << true << true;
    // Matching ignores case and finds parts of words. So NORTH only finds rows that orth already
    // finds, even though the added letter comes first.
    QTest::newRow("a letter before, in other case") << u"orth"_s << u"NORTH"_s << true << true;
    // Removing a letter can let in rows the old filter left out.
    QTest::newRow("a letter less") << u"north"_s << u"nort"_s << true << false;
    QTest::newRow("another word") << u"north"_s << u"south"_s << true << false;
    // When the dates change, no narrowing is expected, even though the text grows.
    QTest::newRow("other dates") << u"nor"_s << u"nort"_s << false << false;
}

void TestRowFilter::typingOnNarrowsTheFilter() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, sameDates);
    QFETCH(bool, narrows);
    const RowFilter wider{before, {}};
    // The texts are the only difference unless sameDates is false. In that case the new filter
    // also gets a range that is open after its first day.
    const RowFilter narrower{after, sameDates ? DateRange() : DateRange{QDate(2026, 1, 1), {}}};
    QCOMPARE(RowMatcher::narrows(narrower, wider), narrows);
}

void TestRowFilter::sortsByTheValuesTheTextsRead_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("texts"); // the column's texts, in the log's order
    QTest::addColumn<QList<int>>("sorted");
    const auto up = Qt::AscendingOrder;
    const auto down = Qt::DescendingOrder;
    // Sorted as text, 01/01/2027 would come before 15/06/2026. Read as dates, the order is 15
    // June, 31 December, 1 January, 2 January, which is rows 2, 1, 3, 0.
    QTest::newRow("dates across the new year")
        << u"en_GB"_s << int(EventColumn::Date) << up
        << QStringList{u"02/01/2027"_s, u"31/12/2026"_s, u"15/06/2026"_s, u"01/01/2027"_s}
        << QList<int>{2, 1, 3, 0};
    QTest::newRow("US dates across the new year, latest first")
        << u"en_US"_s << int(EventColumn::Date) << down
        << QStringList{u"1/2/2027"_s, u"12/31/2026"_s, u"6/15/2026"_s} << QList<int>{0, 1, 2};
    for (const QString& locale : {u"en_GB"_s, u"en_US"_s, u"de_DE"_s, u"fr_FR"_s}) {
        const QChar point = formatsOf(locale).decimalSeparator;
        // amount swaps each point for the locale's decimal separator, so the same numbers are
        // written as each locale writes them.
        const auto amount = [point](QString text) { return text.replace(u'.', point); };
        // Read as numbers, the values sort as -5.25, 99.05, 99.50, 250, 1000, which is rows 2, 4,
        // 1, 3, 0. Sorted as text, 1000.00 would come before 250.00.
        QTest::addRow("amounts, %s", qPrintable(locale))
            << locale << int(EventColumn::Cost) << up
            << QStringList{amount(u"1000.00"_s), amount(u"99.50"_s), amount(u"-5.25"_s),
                           amount(u"250.00"_s), amount(u"99.05"_s)}
            << QList<int>{2, 4, 1, 3, 0};
        QTest::addRow("rates, largest first, %s", qPrintable(locale))
            << locale << int(EventColumn::HourlyRate) << down
            << QStringList{amount(u"9.5"_s), amount(u"10"_s), amount(u"9.75"_s)}
            << QList<int>{1, 2, 0};
    }
    // 5.00 and 10.00 read as amounts. n/a, the empty text and NaN do not, so they follow in the
    // log's order as rows 0, 2, 4.
    QTest::newRow("amounts that do not read come last, in the log's order")
        << u"en_GB"_s << int(EventColumn::Cost) << up
        << QStringList{u"n/a"_s, u"10.00"_s, QString(), u"5.00"_s, u"NaN"_s}
        << QList<int>{3, 1, 0, 2, 4};
    // Descending reverses only the readable amounts, and the unreadable ones still come last.
    QTest::newRow("and last also the other way round")
        << u"en_GB"_s << int(EventColumn::Cost) << down
        << QStringList{u"n/a"_s, u"10.00"_s, QString(), u"5.00"_s, u"NaN"_s}
        << QList<int>{1, 3, 0, 2, 4};
    // 1e999 overflows a double yet counts as the largest amount, and -1e999 counts as the
    // smallest.
    QTest::newRow("an amount too large for a double is the largest")
        << u"en_GB"_s << int(EventColumn::Cost) << up
        << QStringList{u"1e999"_s, u"5.00"_s, u"-1e999"_s} << QList<int>{2, 1, 0};
    QTest::newRow("equal amounts keep the log's order")
        << u"en_GB"_s << int(EventColumn::Cost) << up
        << QStringList{u"5.00"_s, u"1.00"_s, u"5.00"_s, u"1.00"_s} << QList<int>{1, 3, 0, 2};
    // Ties keep the log's order in both directions. So the descending list is not the ascending
    // one reversed, which would be 2, 0, 3, 1.
    QTest::newRow("equal amounts keep the log's order, largest first")
        << u"en_GB"_s << int(EventColumn::Cost) << down
        << QStringList{u"5.00"_s, u"1.00"_s, u"5.00"_s, u"1.00"_s} << QList<int>{0, 2, 1, 3};
    // 24:00:00 sorts after 13:30:00, as the last time of the day.
    QTest::newRow("start times of a day")
        << u"en_GB"_s << int(EventColumn::StartTime) << up
        << QStringList{u"09:00:00"_s, u"13:30:00"_s, u"08:15:00"_s, u"24:00:00"_s}
        << QList<int>{2, 0, 1, 3};
    // 12:15:00 AM is a quarter past midnight, so it is the earliest of the three.
    QTest::newRow("12-hour end times")
        << u"en_US"_s << int(EventColumn::EndTime) << up
        << QStringList{u"9:00:00 AM"_s, u"1:30:00 PM"_s, u"12:15:00 AM"_s} << QList<int>{2, 0, 1};
    // Elapsed times can pass 24 hours. 100:00:00 is the largest here, though as text it would sort
    // first.
    QTest::newRow("elapsed times of many hours")
        << u"en_GB"_s << int(EventColumn::ElapsedTime) << up
        << QStringList{u"100:00:00"_s, u"09:00:00"_s, u"25:30:00"_s} << QList<int>{1, 2, 0};
    // Apple and apple compare equal, so they keep the log's order as rows 1 then 3.
    QTest::newRow("comments, letter case ignored")
        << u"en_GB"_s << int(EventColumn::Comments) << up
        << QStringList{u"banana"_s, u"Apple"_s, u"cherry"_s, u"apple"_s} << QList<int>{1, 3, 0, 2};
    // Descending, the empty comment still sorts last, after Apple.
    QTest::newRow("comments, last letter first")
        << u"en_GB"_s << int(EventColumn::Comments) << down
        << QStringList{u"banana"_s, u"Apple"_s, QString(), u"cherry"_s} << QList<int>{3, 0, 1, 2};
}

void TestRowFilter::sortsByTheValuesTheTextsRead() {
    QFETCH(QString, locale);
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, sorted);
    EventRows log;
    for (const QString& text : texts)
        log.append(rowWith(column, text));
    const RowSorter sorter({column, order}, formatsOf(locale));

    QList<int> rows = logOrder(log.size());
    std::reverse(rows.begin(), rows.end()); // the order given makes no difference
    // sortRows reorders the given positions in place. The input was reversed, so equal values can
    // only come out in the log's order if ties are broken by row position rather than by place in
    // the list.
    sorter.sortRows(log, rows);
    QCOMPARE(rows, sorted);

    // A row added to the sorted others goes where the whole sort puts it.
    for (qsizetype at = 0; at < sorted.size(); ++at) {
        // Each row is taken out of the sorted list in turn, and insertionPoint must give back the
        // index it was taken from, equal values included.
        QList<int> others = sorted;
        const int row = others.takeAt(at);
        QCOMPARE(sorter.insertionPoint(log, others, row), at);
    }
}

TARNBY_TEST_GUILESS_MAIN(TestRowFilter)
#include "tst_RowFilter.moc"
