/*
 * Checks that EventTimes moves an end time forward so it never falls before the start, and that
 * the elapsed text and cost follow from the moved end. Also checks how HintText splits a hint at
 * its first bar into tool tip and status tip.
 */
#include "TestRunner.h"
#include "core/Cost.h"
#include "core/EventTimes.h"
#include "core/HintText.h"
#include "core/TextFormats.h"

#include <QTest>

class TestEventTimes : public QObject {
    Q_OBJECT
private slots:
    // An end earlier than the start counts as the next day: 23:00:00 to 01:00:00 is two hours, or
    // 20.0 at 10 an hour, and 00:00:01 to 00:00:00 is 86,399 seconds, or 86399 / 3600 * 10 = 86399
    // / 360.
    void endIsNeverBeforeStart_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<double>("costAtTenAnHour");

        QTest::newRow("same day") << "09:00:00"
                                  << "17:30:00"
                                  << "08:30:00" << 85.0;
        QTest::newRow("across midnight") << "23:00:00"
                                         << "01:00:00"
                                         << "02:00:00" << 20.0;
        QTest::newRow("equal times are an empty span") << "12:00:00"
                                                       << "12:00:00"
                                                       << "00:00:00" << 0.0;
        QTest::newRow("one second short of a day") << "00:00:01"
                                                   << "00:00:00"
                                                   << "23:59:59" << 86399.0 / 360.0;
        QTest::newRow("end at midnight") << "18:00:00"
                                         << "00:00:00"
                                         << "06:00:00" << 60.0;
    }
    void endIsNeverBeforeStart() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, elapsed);
        QFETCH(double, costAtTenAnHour);
        const FormatSettings settings = FormatSettings::fromLocale(QLocale(u"en_GB"_qs));
        const TDateTime a = TextFormats::parseTime(start, settings, -1);
        const TDateTime b = EventTimes::endAfterStart(a, TextFormats::parseTime(end, settings, -1));

        QVERIFY(b >= a);
        QCOMPARE(TextFormats::formatTimeField(b, settings), end); // still the same time of day
        QCOMPARE(TextFormats::formatDuration(b - a, settings), elapsed);
        // The cost is the span in hours times the hourly rate of 10.0.
        QCOMPARE(Cost::costOfSpan(a, b, 10.0), costAtTenAnHour);
    }

    // The text before the first bar is the tool tip and the rest is the status tip, later bars
    // included; with no bar the whole text serves as both, and leading spaces are kept.
    void hintSplitsAtTheFirstBar_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("statusTip");
        QTest::newRow("both parts") << "Event start time|The time the event started"
                                    << "Event start time"
                                    << "The time the event started";
        QTest::newRow("leading space kept")
            << " Hourly Rate|Hourly Rate - do not use a currency symbol"
            << " Hourly Rate"
            << "Hourly Rate - do not use a currency symbol";
        QTest::newRow("no bar serves as both") << "Cost"
                                               << "Cost"
                                               << "Cost";
        QTest::newRow("second bar belongs to the long part") << "a|b|c"
                                                             << "a"
                                                             << "b|c";
    }
    void hintSplitsAtTheFirstBar() {
        QFETCH(QString, hint);
        const HintText parts = HintText::split(hint);
        QTEST(parts.toolTip, "toolTip");
        QTEST(parts.statusTip, "statusTip");
    }
};

TARNBY_TEST_GUILESS_MAIN(TestEventTimes)
#include "tst_EventTimes.moc"
