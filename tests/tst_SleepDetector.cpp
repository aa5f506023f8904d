/*
 * Drives the sleep detector with scripted ticks of a wall clock and a running-time clock, and
 * checks when it reports a timing gap. It then checks the pieces that turn a gap into a question
 * for the user and into an outcome. Each tick moves the wall clock in days (seconds over
 * secondsPerDay) and the running clock in whole milliseconds. As the rows show, a gap appears when
 * the wall clock gets more than two minutes ahead of running time between two ticks, and later
 * jumps widen the same pending gap until takeGap or a new start clears it. TimingGap::between
 * covers a start after a crash, candidateEnd and GapOutcome::of cover the user's answer, and
 * GapQuestion covers the words shown.
 */
#include "TestRunner.h"
#include "TestTimes.h"
#include "core/GapOutcome.h"
#include "core/GapQuestion.h"
#include "core/SleepDetector.h"
#include "core/TimingGap.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// TDateTime counts days, so a step in seconds is divided by this before it is added to the wall
// clock.
constexpr double secondsPerDay = 86400.0;

/// How far each clock moves between two ticks, in seconds.
struct Step {
    // May be negative, as when the clock is set back.
    double wall;
    // Zero in one row, where the computer slept through the whole step.
    double running;
};
using Steps = QList<Step>;

// Ticks every half second while the computer runs.
Steps running(int ticks) {
    // Both clocks move alike, so these ticks never open a gap; running(4) covers two seconds,
    // which is why the 90-minute row's gap starts 2.0 seconds in.
    return Steps(ticks, Step{0.5, 0.5});
}

FormatSettings settingsOf(QLocale::Language language, QLocale::Territory territory) {
    return FormatSettings::fromLocale(QLocale(language, territory));
}

} // namespace

// Declared so these types can be QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(TimingGap)
Q_DECLARE_METATYPE(TimingSession)
Q_DECLARE_METATYPE(FormatSettings)
Q_DECLARE_METATYPE(std::optional<TDateTime>)

// Failures show the gap's moments.
char* toString(const TimingGap& gap) {
    // Each moment is shown as an ISO date and time with milliseconds, so a failed compare names
    // the moments exactly.
    const auto text = [](TDateTime value) {
        return DateTimeConversion::toQDateTime(value).toString(Qt::ISODateWithMs);
    };
    return QTest::toString(text(gap.lastSeen) + u" to "_s + text(gap.seenAgain));
}

class TestSleepDetector : public QObject {
    Q_OBJECT

private slots:
    // Each row scripts the steps after a start at 12:00 and gives the expected gap as seconds
    // after that start, or 0 and 0 when there is none.
    void ticksReportAGapOnlyWhenTheWallClockRanAhead_data() {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("gap");
        // Seconds after the start of timing.
        QTest::addColumn<double>("lastSeen");
        QTest::addColumn<double>("seenAgain");

        QTest::newRow("normal ticks") << running(20) << false << 0.0 << 0.0;
        // Both clocks jump together, so a long pause while running is not sleep.
        QTest::newRow("slow ticks of a busy computer")
            << Steps{{0.5, 0.5}, {40, 40}, {200, 200}} << false << 0.0 << 0.0;
        QTest::newRow("asleep for 90 minutes")
            << running(4) + Steps{{5400.5, 0.5}} + running(4) << true << 2.0 << 5402.5;
        QTest::newRow("asleep for 90 seconds")
            << running(4) + Steps{{90, 0.5}} << false << 0.0 << 0.0;
        // Wall time runs exactly 120 s ahead of running time here, which is no gap; the next row
        // is 121 s ahead and is one.
        QTest::newRow("exactly two minutes more") << Steps{{120.5, 0.5}} << false << 0.0 << 0.0;
        QTest::newRow("a second over two minutes") << Steps{{121.5, 0.5}} << true << 0.0 << 121.5;
        QTest::newRow("clock set back by an hour")
            << running(4) + Steps{{-3600, 0.5}} + running(4) << false << 0.0 << 0.0;
        // Traced: the wall clock stands at -3600 s, then -3599.5 s; the third step adds 3600 s of
        // wall time and no running time, so the gap runs from -3599.5 to 0.5, although over all
        // steps wall time moved only 0.5 s against 1.0 s of running time.
        QTest::newRow("clock set back, then asleep")
            << Steps{{-3600, 0.5}, {0.5, 0.5}, {3600, 0}} << true << -3599.5 << 0.5;
        // The first sleep opens a gap from 0.5 to 5400.5; the second keeps that lastSeen and moves
        // seenAgain to 5401 + 1800 = 7201.
        QTest::newRow("two sleeps are one gap")
            << Steps{{0.5, 0.5}, {5400, 0.5}, {0.5, 0.5}, {1800, 0.5}} << true << 0.5 << 7201.0;
    }
    void ticksReportAGapOnlyWhenTheWallClockRanAhead() {
        QFETCH(Steps, steps);
        QFETCH(bool, gap);
        QFETCH(double, lastSeen);
        QFETCH(double, seenAgain);

        const TDateTime start = at(12, 0);
        TDateTime wall = start;
        double runningMs = 5000; // the computer has run a while before timing starts
        SleepDetector detector;
        // Running time goes in as whole milliseconds, so each half-second step adds exactly 500.
        detector.start(wall, qRound64(runningMs));
        for (const Step& step : steps) {
            wall += step.wall / secondsPerDay;
            runningMs += step.running * 1000;
            detector.tick(wall, qRound64(runningMs));
        }

        QCOMPARE(detector.pendingGap().has_value(), gap);
        if (!gap)
            return;
        // To the millisecond: the moments are sums of steps in days.
        const auto msAfterStart = [start](TDateTime value) {
            return qRound64((value - start) * DateTimeConversion::millisecondsPerDay);
        };
        QCOMPARE(msAfterStart(detector.pendingGap()->lastSeen), qRound64(lastSeen * 1000));
        QCOMPARE(msAfterStart(detector.pendingGap()->seenAgain), qRound64(seenAgain * 1000));
    }

    void aTakenGapIsGoneAndTheNextOneIsNew() {
        SleepDetector detector;
        detector.start(at(12, 0), 0);
        detector.tick(at(13, 0), 500);
        // takeGap hands over the pending gap and clears it, so pendingGap and a second takeGap
        // both come back empty.
        QCOMPARE(detector.takeGap(), (TimingGap{at(12, 0), at(13, 0)}));
        QVERIFY(!detector.pendingGap());
        QVERIFY(!detector.takeGap());

        // After the take, the next gap begins at the last tick, 13:00, not at the start of timing.
        detector.tick(at(15, 0), 1000);
        QCOMPARE(detector.pendingGap(), (TimingGap{at(13, 0), at(15, 0)}));
        // A new start forgets a gap of the timing before.
        detector.start(at(15, 1), 60'000);
        QVERIFY(!detector.pendingGap());
    }

    // After a crash the program was not running at all between the last moment it saw the event
    // and its next start: the same rule tells whether that counts as a gap.
    void aProgramFoundAgainAfterACrash_data() {
        QTest::addColumn<TDateTime>("lastSeen");
        QTest::addColumn<TDateTime>("now");
        QTest::addColumn<bool>("gap");
        QTest::newRow("started again a minute later") << at(12, 10) << at(12, 11) << false;
        QTest::newRow("started again the next morning") << at(18, 10) << at(9, 0, 0, 13) << true;
        QTest::newRow("the clock was set back since") << at(12, 10) << at(11, 30) << false;
        QTest::newRow("an unreadable last-seen time") << qQNaN() << at(12, 10) << false;
    }
    // Only rows that find a gap check candidateEnd; the start passed, at(9, 0), lies before
    // lastSeen, so the event ends at lastSeen.
    void aProgramFoundAgainAfterACrash() {
        QFETCH(TDateTime, lastSeen);
        QFETCH(TDateTime, now);
        QFETCH(bool, gap);
        const std::optional<TimingGap> found = TimingGap::between(lastSeen, now);
        QCOMPARE(found.has_value(), gap);
        if (found)
            QCOMPARE(found->candidateEnd(at(9, 0)), lastSeen);
    }

    // candidateEnd keeps the later of lastSeen and the event's start: 12:10 for a start at 12:00,
    // and the start itself for 12:30.
    void theEventEndsWhenLastSeenButNeverBeforeItsStart() {
        const TimingGap gap{at(12, 10), at(13, 40)};
        QCOMPARE(gap.candidateEnd(at(12, 0)), at(12, 10));
        QCOMPARE(gap.candidateEnd(at(12, 30)), at(12, 30));
    }

    // The choice travels as an int column and is cast back in the test. Both ending answers end at
    // the gap's lastSeen, 12:10; starting anew opens a timing at the moment given, 13:41, with the
    // same amount of 40, and ending alone leaves an empty TimingSession.
    void eachAnswerGivesItsEndAndTiming_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<std::optional<TDateTime>>("eventEnd");
        QTest::addColumn<TimingSession>("session");
        const TimingSession timing = TimingSession::started(at(12, 0), Currency::fromDouble(40));
        QTest::newRow("keep the time")
            << int(GapOutcome::Choice::KeepTheTime) << std::optional<TDateTime>() << timing;
        QTest::newRow("end the event") << int(GapOutcome::Choice::EndAtLastSeen)
                                       << std::optional(at(12, 10)) << TimingSession();
        QTest::newRow("end it and start anew")
            << int(GapOutcome::Choice::EndAndStartAnew) << std::optional(at(12, 10))
            << TimingSession::started(at(13, 41), Currency::fromDouble(40));
    }
    void eachAnswerGivesItsEndAndTiming() {
        QFETCH(int, choice);
        QFETCH(std::optional<TDateTime>, eventEnd);
        QFETCH(TimingSession, session);
        const TimingSession timing = TimingSession::started(at(12, 0), Currency::fromDouble(40));
        const GapOutcome outcome = GapOutcome::of(static_cast<GapOutcome::Choice>(choice), timing,
                                                  {at(12, 10), at(13, 40)}, at(13, 41));
        QCOMPARE(outcome, (GapOutcome{eventEnd, session}));
    }

    // The same-day row starts at 12:10:59 and still shows 12:10, so seconds are dropped, not
    // rounded; a gap over midnight names both dates, and the United States locale gives the
    // twelve-hour form.
    void theQuestionNamesTheGapInTheUsersTimes_data() {
        QTest::addColumn<FormatSettings>("settings");
        QTest::addColumn<TimingGap>("gap");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("endAnswer");
        QTest::addColumn<QString>("startAnewAnswer");
        const FormatSettings british = settingsOf(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("same day")
            << british << TimingGap{at(12, 10, 59), at(13, 40)}
            << u"The computer was not running from 12:10 to 13:40 while you were timing."_s
            << u"&End the event at 12:10"_s << u"End at 12:10 and &start anew"_s;
        QTest::newRow("overnight")
            << british << TimingGap{at(18, 5), at(9, 0, 0, 13)}
            << u"The computer was not running from 12/03/2004 18:05 to 13/03/2004 09:00 while "
               u"you were timing."_s
            << u"&End the event at 18:05"_s << u"End at 18:05 and &start anew"_s;
        QTest::newRow("twelve-hour clock")
            << settingsOf(QLocale::English, QLocale::UnitedStates)
            << TimingGap{at(12, 10), at(13, 40)}
            << u"The computer was not running from 12:10 PM to 1:40 PM while you were timing."_s
            << u"&End the event at 12:10 PM"_s << u"End at 12:10 PM and &start anew"_s;
    }
    void theQuestionNamesTheGapInTheUsersTimes() {
        QFETCH(FormatSettings, settings);
        QFETCH(TimingGap, gap);
        QFETCH(QString, text);
        QFETCH(QString, endAnswer);
        QFETCH(QString, startAnewAnswer);
        QCOMPARE(GapQuestion::text(gap, settings), text);
        QCOMPARE(GapQuestion::answers(gap, settings),
                 (QStringList{u"&Keep the time"_s, endAnswer, startAnewAnswer}));
        // The answers stand in the order of the choices.
        QCOMPARE(GapQuestion::choiceOf(0), GapOutcome::Choice::KeepTheTime);
        QCOMPARE(GapQuestion::choiceOf(1), GapOutcome::Choice::EndAtLastSeen);
        QCOMPARE(GapQuestion::choiceOf(2), GapOutcome::Choice::EndAndStartAnew);
    }
};

TARNBY_TEST_GUILESS_MAIN(TestSleepDetector)
#include "tst_SleepDetector.moc"
