#include "core/Currency.h"
#include "core/Errors.h"
#include "core/EventLogModel.h"
#include "core/TextFormats.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTest>
#include <QTreeView>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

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
};

void TestEventLogModel::modelIsConsistent() {
    EventLogModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumnCaptions({u"Date"_s, u"Start Time"_s, u"End Time"_s, u"Elapsed Time"_s,
                             u"Hourly Rate £"_s, u"Cost £"_s, u"Comments"_s});
    model.appendRow(row(u"01:00:00"_s, u"10.00"_s));
    model.appendRow({u"12/03/2004"_s, u"09:00:00"_s}); // a short row read from a file
    model.replaceRow(0, row(u"02:00:00"_s, u"20.00"_s));
    model.setRows({row(u"00:30:00"_s, u"5.00"_s), row(u"00:15:00"_s, u"2.50"_s)});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1, EventColumn::Cost)), u"2.50"_s);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestEventLogModel::totals_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<EventRows>("rows");
    QTest::addColumn<QString>("totalTime");
    QTest::addColumn<double>("totalCost");

    QTest::newRow("empty log") << u"en_GB"_s << EventRows() << u"00:00:00"_s << 0.0;
    QTest::newRow("a day and more counts every hour")
        << u"en_GB"_s << EventRows{row(u"20:00:00"_s, u"200.00"_s), row(u"05:00:00"_s, u"50.25"_s)}
        << u"25:00:00"_s << 250.25;
    QTest::newRow("long totals read back")
        << u"en_GB"_s << EventRows{row(u"120:30:00"_s, u"1.00"_s), row(u"25:00:00"_s, u"1.00"_s)}
        << u"145:30:00"_s << 2.0;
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
    QTest::newRow("de_DE decimal point is not a number")
        << u"de_DE"_s << EventRows{row(u"01:00:00"_s, u"2,50"_s), row(u"01:00:00"_s, u"1.25"_s)}
        << u"02:00:00"_s << 2.5;
    QTest::newRow("en_US long time with a marker")
        << u"en_US"_s << EventRows{row(u"1:30:00 PM"_s, u"1.00"_s)} << u"13:30:00"_s << 1.0;
}

void TestEventLogModel::totals() {
    QFETCH(QString, locale);
    QFETCH(EventRows, rows);
    const FormatSettings s = FormatSettings::fromLocale(QLocale(locale));
    EventLogModel model;
    model.setRows(rows);
    const double totalDays = model.totalColumn(EventColumn::ElapsedTime, true, s);
    QTEST(TextFormats::formatDuration(totalDays, s), "totalTime");
    QTEST(model.totalColumn(EventColumn::Cost, false, s), "totalCost");
    // A column that no row holds adds nothing, on either side of the row.
    QCOMPARE(model.totalColumn(-1, false, s), 0.0);
    QCOMPARE(model.totalColumn(EventColumn::Count, true, s), 0.0);
}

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
    QTest::newRow("surrogate pair at the cut")
        << QString(most - 2, u'c') + clef + u"tail"_s << QString(most - 2, u'c') + ellipsis;
}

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

QTEST_MAIN(TestEventLogModel)
#include "tst_EventLogModel.moc"
