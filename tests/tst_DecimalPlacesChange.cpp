// What fewer decimal places would round in a log, and the question that asks about it.
#include "TestFormats.h"
#include "TestRunner.h"
#include "TestTimes.h"
#include "core/DecimalPlacesChange.h"
#include "core/EventRowFormat.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Texts = QList<QStringList>; // the texts of rows

/// A row logged from 09:00 for `seconds` at `rate`, at `places` decimal places.
QStringList loggedRow(double rate, int seconds, int places = 2) {
    const WorkingEvent event{Currency::fromDouble(rate), at(9), at(9) + seconds / 86400.0};
    return EventRowFormat(british(), places).newRow(event, at(9), {}).toStringList();
}

/// A row as a data file may hold it: texts that do not read stay as written.
QStringList writtenRow(const QString& start, const QString& rate, const QString& cost) {
    return {u"12/03/2004"_s, start, u"10:00:00"_s, u"01:00:00"_s, rate, cost, {}};
}

EventRows rowsOf(const Texts& texts) {
    EventRows rows;
    for (const QStringList& row : texts)
        rows.append(row);
    return rows;
}

} // namespace

class TestDecimalPlacesChange : public QObject {
    Q_OBJECT
private slots:
    void roundsAndAsks_data();
    void roundsAndAsks();
    void theRowsAsked() {
        const EventRows rows = rowsOf({loggedRow(52.5, 3600), loggedRow(40, 1800)});
        const DecimalPlacesChange change(rows, 2, 0, british());
        QCOMPARE(change.rows().size(), 2);
        QCOMPARE(change.rows().at(0).at(EventColumn::HourlyRate), u"53"_s);
        QCOMPARE(change.rows().at(0).at(EventColumn::Cost), u"53"_s);
        QCOMPARE(change.rows().at(1).at(EventColumn::Cost), u"20"_s);
        // Worked out on a copy: the log's rows are as they were until the user answers.
        QCOMPARE(rows.at(0).at(EventColumn::HourlyRate), u"52.50"_s);
    }
};

void TestDecimalPlacesChange::roundsAndAsks_data() {
    QTest::addColumn<Texts>("rows");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<qsizetype>("rates");
    QTest::addColumn<qsizetype>("costs");
    QTest::addColumn<QString>("question");

    // The costs follow the rounded rates: 52.50 for two hours costs 106 at 53.
    QTest::newRow("rates, and the costs that follow them")
        << Texts{loggedRow(52.5, 3600), loggedRow(40, 1800), loggedRow(52.5, 7200)} << 2 << 0
        << qsizetype(2) << qsizetype(2)
        << u"Showing 0 decimal places rounds 2 hourly rates, such as 52.50 to 53, and changes "
           "the total from £177.50 to £179. Round the log?"_s;
    QTest::newRow("one rate")
        << Texts{loggedRow(40, 3600), loggedRow(52.5, 3600)} << 2 << 0 << qsizetype(1)
        << qsizetype(1)
        << u"Showing 0 decimal places rounds 1 hourly rate, 52.50 to 53, and changes the total "
           "from £92.50 to £93. Round the log?"_s;
    QTest::newRow("costs alone")
        << Texts{loggedRow(40, 3600), loggedRow(40, 184), loggedRow(40, 3)} << 2 << 0
        << qsizetype(0) << qsizetype(2)
        << u"Showing 0 decimal places rounds 2 costs, such as 2.04 to 2, and changes the total "
           "from £42.07 to £42. Round the log?"_s;
    QTest::newRow("one cost, to one place")
        << Texts{loggedRow(40, 184, 4)} << 4 << 1 << qsizetype(0) << qsizetype(1)
        << u"Showing 1 decimal place rounds 1 cost, 2.0444 to 2.0, and changes the total from "
           "£2.0444 to £2.0. Round the log?"_s;
    // A rate that is no number keeps its text and the row its saved cost, which is rounded as
    // the cost of a row whose times do not read.
    QTest::newRow("saved costs kept and rounded")
        << Texts{writtenRow(u"09:00:00"_s, u"n/a"_s, u"7.50"_s),
                 writtenRow(u"??"_s, u"40.00"_s, u"12.34"_s)}
        << 2 << 0 << qsizetype(0) << qsizetype(2)
        << u"Showing 0 decimal places rounds 2 costs, such as 7.50 to 8, and changes the total "
           "from £19.84 to £20. Round the log?"_s;
    QTest::newRow("whole amounts round nothing")
        << Texts{loggedRow(40, 3600), loggedRow(25, 7200)} << 2 << 0 << qsizetype(0) << qsizetype(0)
        << QString();
    QTest::newRow("more places round nothing")
        << Texts{loggedRow(52.5, 184)} << 2 << 4 << qsizetype(0) << qsizetype(0) << QString();
    QTest::newRow("a log too short to price")
        << Texts{QStringList{u"12/03/2004"_s, u"09:00:00"_s}} << 2 << 0 << qsizetype(0)
        << qsizetype(0) << QString();
}

void TestDecimalPlacesChange::roundsAndAsks() {
    QFETCH(Texts, rows);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, question);
    const DecimalPlacesChange change(rowsOf(rows), from, to, british());
    QTEST(change.roundedRates(), "rates");
    QTEST(change.roundedCosts(), "costs");
    QCOMPARE(change.roundsMoney(), !question.isEmpty());
    if (change.roundsMoney())
        QCOMPARE(change.question(), question);
}

TARNBY_TEST_GUILESS_MAIN(TestDecimalPlacesChange)
#include "tst_DecimalPlacesChange.moc"
