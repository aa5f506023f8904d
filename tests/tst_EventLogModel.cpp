#include "core/EventLogModel.h"
#include "core/TextFormats.h"

#include <QAbstractItemModelTester>
#include <QTest>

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

QTEST_GUILESS_MAIN(TestEventLogModel)
#include "tst_EventLogModel.moc"
