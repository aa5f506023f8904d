/*
 * Runs Qt Test cases for the event log model, its row type and the slice runner. Each data-driven
 * case pairs a _data slot, which fills a table, with a slot that reads it through QFETCH and
 * QTEST. The cases cover model signalling, column totals read under several locales, costs that do
 * not fit a double, shortened display of long texts while the rows keep every character, copy
 * behaviour of rows, running totals kept in step with each edit, and the slice runner's coverage
 * and failure handling.
 */
#include "TestRunner.h"
#include "core/Currency.h"
#include "core/Errors.h"
#include "core/EventLogModel.h"
#include "core/ParallelSlices.h"
#include "core/TextFormats.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTest>
#include <QTreeView>

#include <atomic>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Builds a seven-text row in which only the elapsed-time and cost texts vary, so totals depend on
// those two columns alone.
EventRow row(const QString& elapsed, const QString& cost) {
    return {u"12/03/2004"_s, u"09:00:00"_s, u"10:00:00"_s, elapsed, u"10.00"_s, cost, u"work"_s};
}

} // namespace

class TestEventLogModel : public QObject {
    Q_OBJECT
private slots:
    void modelIsConsistent();
    void totals_data();
    void totals();
    void costBeyondADoubleIsReportedNotAddedAsZero_data();
    void costBeyondADoubleIsReportedNotAddedAsZero();
    void listShowsTheStartOfAHugeText_data();
    void listShowsTheStartOfAHugeText();
    void viewLaysOutHugeComments();
    void rowKeepsItsTexts_data();
    void rowKeepsItsTexts();
    void changingARowLeavesItsCopiesAlone();
    void keptTotalsFollowEveryChange();
    void slicesCoverEveryItemOnce_data();
    void slicesCoverEveryItemOnce();
    void failureInASliceIsThrownOnAfterAllEnd();
};

// QAbstractItemModelTester watches each signal the model sends during the appends, replace, reset
// and clear below, and fails the test on any inconsistent notification.
void TestEventLogModel::modelIsConsistent() {
    EventLogModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCaptions({u"Date"_s, u"Start Time"_s, u"End Time"_s, u"Elapsed Time"_s,
                             u"Hourly Rate £"_s, u"Cost £"_s, u"Comments"_s});
    model.appendRow(row(u"01:00:00"_s, u"10.00"_s));
    // A two-text row checks that the model accepts rows shorter than its column count.
    model.appendRow({u"12/03/2004"_s, u"09:00:00"_s}); // a short row read from a file
    model.replaceRow(0, row(u"02:00:00"_s, u"20.00"_s));
    model.setRows({row(u"00:30:00"_s, u"5.00"_s), row(u"00:15:00"_s, u"2.50"_s)});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1, EventColumn::Cost)), u"2.50"_s);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

// Each case gives a locale, the rows, the expected formatted elapsed total and the expected cost
// total.
void TestEventLogModel::totals_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<EventRows>("rows");
    QTest::addColumn<QString>("totalTime");
    QTest::addColumn<double>("totalCost");

    QTest::newRow("empty log") << u"en_GB"_s << EventRows() << u"00:00:00"_s << 0.0;
    // 20:00:00 plus 05:00:00 gives 25:00:00, so the formatted duration must not wrap at a day.
    QTest::newRow("a day and more counts every hour")
        << u"en_GB"_s << EventRows{row(u"20:00:00"_s, u"200.00"_s), row(u"05:00:00"_s, u"50.25"_s)}
        << u"25:00:00"_s << 250.25;
    QTest::newRow("long totals read back")
        << u"en_GB"_s << EventRows{row(u"120:30:00"_s, u"1.00"_s), row(u"25:00:00"_s, u"1.00"_s)}
        << u"145:30:00"_s << 2.0;
    // "garbage" and "12:61:00", with minutes out of range, add no time, and "abc" and an empty
    // text add no cost, leaving only the first row's hour and 10.00.
    QTest::newRow("texts that do not parse add nothing")
        << u"en_GB"_s
        << EventRows{row(u"01:00:00"_s, u"10.00"_s), row(u"garbage"_s, u"abc"_s),
                     row(u"12:61:00"_s, QString())}
        << u"01:00:00"_s << 10.0;
    QTest::newRow("negative cost lowers the total")
        << u"en_GB"_s << EventRows{row(u"01:00:00"_s, u"10.00"_s), row(u"01:00:00"_s, u"-2.50"_s)}
        << u"02:00:00"_s << 7.5;
    QTest::newRow("short rows add nothing")
        << u"en_GB"_s << EventRows{row(u"01:00:00"_s, u"10.00"_s), EventRow{u"12/03/2004"_s}}
        << u"01:00:00"_s << 10.0;
    QTest::newRow("de_DE decimal comma")
        << u"de_DE"_s << EventRows{row(u"01:00:00"_s, u"2,50"_s), row(u"01:00:00"_s, u"1,25"_s)}
        << u"02:00:00"_s << 3.75;
    // Under de_DE "1.25" does not parse, so only 2,50 counts and the total is 2.5.
    QTest::newRow("de_DE decimal point is not a number")
        << u"de_DE"_s << EventRows{row(u"01:00:00"_s, u"2,50"_s), row(u"01:00:00"_s, u"1.25"_s)}
        << u"02:00:00"_s << 2.5;
    // Under en_US a marker is part of the time text: "1:30:00 PM" counts as 13:30:00 of elapsed
    // time.
    QTest::newRow("en_US long time with a marker")
        << u"en_US"_s << EventRows{row(u"1:30:00 PM"_s, u"1.00"_s)} << u"13:30:00"_s << 1.0;
}

void TestEventLogModel::totals() {
    QFETCH(QString, locale);
    QFETCH(EventRows, rows);
    const FormatSettings s = FormatSettings::fromLocale(QLocale(locale));
    EventLogModel model;
    model.setRows(rows);
    // The elapsed total comes back as a count of days, which formatDuration turns back into hours,
    // minutes and seconds.
    const double totalDays = model.totalColumn(EventColumn::ElapsedTime, true, s);
    QTEST(TextFormats::formatDuration(totalDays, s), "totalTime");
    QTEST(model.totalColumn(EventColumn::Cost, false, s), "totalCost");
    // A column that no row holds adds nothing, on either side of the row.
    QCOMPARE(model.totalColumn(-1, false, s), 0.0);
    // EventColumn::Count is asked for on the far side of the last column.
    QCOMPARE(model.totalColumn(EventColumn::Count, true, s), 0.0);
}

// Each cost text parses to a value outside the finite doubles, and 10.00 plus it stays infinite or
// NaN; QCOMPARE counts two NaNs as equal.
void TestEventLogModel::costBeyondADoubleIsReportedNotAddedAsZero_data() {
    QTest::addColumn<QString>("cost");
    QTest::addColumn<double>("total");
    constexpr double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("digits beyond a double") << u"1e999"_s << infinity;
    QTest::newRow("infinity as the program writes it") << u"INF"_s << infinity;
    QTest::newRow("negative infinity") << u" -inf "_s << -infinity;
    QTest::newRow("NaN") << u"NaN"_s << std::numeric_limits<double>::quiet_NaN();
}

void TestEventLogModel::costBeyondADoubleIsReportedNotAddedAsZero() {
    QFETCH(QString, cost);
    QFETCH(double, total);
    const FormatSettings s = FormatSettings::fromLocale(QLocale(u"en_GB"_s));
    EventLogModel model;
    model.setRows({row(u"01:00:00"_s, u"10.00"_s), row(u"01:00:00"_s, cost)});
    QCOMPARE(model.totalColumn(EventColumn::Cost, false, s), total);
    // Turned into money for the status bar, the total is reported, never shown as 0.
    QVERIFY_THROWS_EXCEPTION(TarnbyError, Currency::fromDouble(total));
}

// Texts longer than maximumShownLength are shown as their first most - 1 characters plus an
// ellipsis, so the shown text never exceeds most characters.
void TestEventLogModel::listShowsTheStartOfAHugeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    const qsizetype most = EventLogModel::maximumShownLength;
    const QString ellipsis = QStringLiteral(u"\u2026");
    QTest::newRow("short text whole") << u"Design review"_s << u"Design review"_s;
    QTest::newRow("longest text shown whole") << QString(most, u'a') << QString(most, u'a');
    QTest::newRow("one more: cut with an ellipsis")
        << QString(most + 1, u'a') << QString(most - 1, u'a') + ellipsis;
    QTest::newRow("50 MB comment")
        << QString(50'000'000, u'b') << QString(most - 1, u'b') + ellipsis;
    // A character outside the Basic Multilingual Plane is never cut in half.
    const QString clef = QStringLiteral(u"\U0001D11E");
    // The clef is two UTF-16 units at positions most - 2 and most - 1, so a cut after most - 1
    // units would split it; the cut falls before it instead, leaving most - 2 characters and the
    // ellipsis.
    QTest::newRow("surrogate pair at the cut")
        << QString(most - 2, u'c') + clef + u"tail"_s << QString(most - 2, u'c') + ellipsis;
}

// Both the Comments and the Date column are set, showing that shortening applies to any column the
// model shows.
void TestEventLogModel::listShowsTheStartOfAHugeText() {
    QFETCH(QString, text);
    EventLogModel model;
    EventRow texts = row(u"01:00:00"_s, u"10.00"_s);
    texts.set(EventColumn::Comments, text);
    texts.set(EventColumn::Date, text);
    model.appendRow(texts);
    QTEST(model.data(model.index(0, EventColumn::Comments)).toString(), "shown");
    QTEST(model.data(model.index(0, EventColumn::Date)).toString(), "shown");
    // Saving and export read the rows, which keep every character.
    QCOMPARE(model.row(0).at(EventColumn::Comments), text);
}

// Twenty rows of 50 million characters each are laid out in a real view; the test passes by
// finishing, with the row count as a final check.
void TestEventLogModel::viewLaysOutHugeComments() {
    EventLogModel model;
    EventRow texts = row(u"01:00:00"_s, u"10.00"_s);
    texts.set(EventColumn::Comments, QString(50'000'000, u'x'));
    model.setRows(EventRows(20, texts));
    QTreeView view;
    view.setModel(&model);
    view.resize(640, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Every row is measured and painted again on each resize; with the whole text this took
    // tens of seconds a row, or crashed.
    for (int width = 500; width <= 900; width += 100) {
        view.resize(width, 300);
        view.resizeColumnToContents(EventColumn::Comments);
        QApplication::processEvents();
    }
    QCOMPARE(view.model()->rowCount(), 20);
}

// Cases include an empty row, empty texts, tabs, line breaks, a surrogate pair, far more texts
// than the seven columns, and a 70,000-character text, past what a 16-bit count holds.
void TestEventLogModel::rowKeepsItsTexts_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("no texts") << QStringList();
    QTest::newRow("one empty text") << QStringList{QString()};
    QTest::newRow("seven columns") << row(u"01:00:00"_s, u"10.00"_s).toStringList();
    QTest::newRow("empty texts between others")
        << QStringList{u"a"_s, QString(), QString(), u"d"_s, QString()};
    QTest::newRow("tabs, line breaks and characters beyond 16 bits")
        << QStringList{u"a\tb"_s, u"c\r\nd"_s, QStringLiteral(u"\U0001D11E")};
    QTest::newRow("more texts than columns") << QStringList(1'000, u"x"_s);
    QTest::newRow("a text longer than 16 bits count") << QStringList{QString(70'000, u'y'), u"z"_s};
}

void TestEventLogModel::rowKeepsItsTexts() {
    QFETCH(QStringList, texts);
    const EventRow built(texts);
    QCOMPARE(built.size(), texts.size());
    QCOMPARE(built.toStringList(), texts);
    // Asking one past the last text gives an empty QStringView rather than failing.
    QCOMPARE(built.viewOr(texts.size()), QStringView());

    // Built text by text, the row is the same row.
    EventRow appended;
    for (const QString& text : texts)
        appended.append(text);
    QVERIFY(appended == built);

    // Every text replaced, by one of the same length and by one of another, leaves the others.
    QStringList expected = texts;
    EventRow changed = built;
    // Only the first ten texts are replaced, which keeps the 1,000-text case short; each is
    // replaced once with a text of equal length and once with a longer one, and the whole list is
    // checked after each.
    for (qsizetype i = 0; i < qMin<qsizetype>(texts.size(), 10); ++i) {
        expected[i] = QString(texts.at(i).size(), u'=');
        changed.set(i, expected.at(i));
        QCOMPARE(changed.toStringList(), expected);
        expected[i] = texts.at(i) + u"longer"_s;
        changed.set(i, expected.at(i));
        QCOMPARE(changed.toStringList(), expected);
    }
}

// A change to a copy must not show through in the row it was copied from, whether the new text has
// the same length or another.
void TestEventLogModel::changingARowLeavesItsCopiesAlone() {
    const EventRow original = row(u"01:00:00"_s, u"10.00"_s);
    EventRow copy = original;
    copy.set(EventColumn::Cost, u"99.99"_s); // the same length: written in place
    copy.set(EventColumn::Comments, u"other work"_s);
    QCOMPARE(original.at(EventColumn::Cost), u"10.00"_s);
    QCOMPARE(original.at(EventColumn::Comments), u"work"_s);
    QCOMPARE(copy.at(EventColumn::Cost), u"99.99"_s);
    QVERIFY(!(copy == original));
}

// Built with format settings, the model keeps running totals; check compares them with totals read
// afresh through totalColumn after every kind of change.
void TestEventLogModel::keptTotalsFollowEveryChange() {
    const FormatSettings s = FormatSettings::fromLocale(QLocale(u"en_GB"_s));
    EventLogModel model(s);
    const auto check = [&] {
        const EventLogModel::Totals totals = model.totals();
        QCOMPARE(totals.elapsedDays, model.totalColumn(EventColumn::ElapsedTime, true, s));
        QCOMPARE(totals.cost, model.totalColumn(EventColumn::Cost, false, s));
    };
    // Enough rows for the amounts to be read on several threads.
    EventRows rows;
    // Row i has (i % 97) minutes and a cost of (i % 101) * 0.25; row 200, for example, has
    // 00:06:00 and 24.75.
    for (int i = 0; i < 50'000; ++i)
        rows.append(row(TextFormats::formatDuration((i % 97) / 1440.0, s),
                        TextFormats::formatFixed(i % 101 * 0.25, 2, s)));
    model.setRows(rows);
    check();
    model.appendRow(row(u"03:00:00"_s, u"30.00"_s));
    check();
    // The 1e999 cost makes the kept cost infinite, and the one-text row adds nothing.
    model.insertEventRows(5, {row(u"01:00:00"_s, u"1e999"_s), EventRow{u"short"_s}});
    QCOMPARE(model.totals().cost, std::numeric_limits<double>::infinity());
    check();
    // Replacing the infinite row must bring the kept cost back to a finite sum, which subtracting
    // the old amount cannot give, since infinity minus infinity is NaN.
    model.replaceRow(5, row(u"01:00:00"_s, u"1.50"_s));
    check();
    model.removeEventRows(0, 25'000);
    check();
    model.clear();
    // After clear both kept totals are zero.
    QCOMPARE(model.totals().cost, 0.0);
    QCOMPARE(model.totals().elapsedDays, 0.0);
}

// Counts include zero, one, and values just under, at and just over 20,000 and its multiples, so
// the last slice is short in some cases and full in others.
void TestEventLogModel::slicesCoverEveryItemOnce_data() {
    QTest::addColumn<qsizetype>("count");
    for (const qsizetype count : {0, 1, 19'999, 20'000, 40'001, 100'003})
        QTest::addRow("%lld items", static_cast<long long>(count)) << count;
}

void TestEventLogModel::slicesCoverEveryItemOnce() {
    QFETCH(qsizetype, count);
    // Counters are atomic because slices may run on different threads; each index must end with
    // exactly one visit.
    std::vector<std::atomic<int>> visits(static_cast<std::size_t>(count));
    forEachSlice(count, [&visits](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i)
            ++visits[static_cast<std::size_t>(i)];
    });
    QVERIFY(std::all_of(visits.begin(), visits.end(), [](const auto& n) { return n == 1; }));
}

// The last slice throws std::bad_alloc, which forEachSlice must pass on to the caller, while done
// > 0 shows that other slices did their work.
void TestEventLogModel::failureInASliceIsThrownOnAfterAllEnd() {
    std::atomic<qsizetype> done = 0;
    constexpr qsizetype count = 100'000;
    QVERIFY_THROWS_EXCEPTION(
        std::bad_alloc, forEachSlice(count, [&done](qsizetype begin, qsizetype end) {
            if (end == count) // the last slice, on a thread of its own when there are cores for it
                throw std::bad_alloc();
            done += end - begin;
        }));
    QVERIFY(done > 0);
}

TARNBY_TEST_MAIN(TestEventLogModel)
#include "tst_EventLogModel.moc"
