/*
 * Runs TimingController with no window against a ManualClock that serves as both its wall clock
 * and its monotonic clock, so each test sets the time exactly and ticks by hand. The tests check
 * the figures shown and the finished WorkingEvent, and the started, stopped and ended signals.
 * They also check the questions raised when the wall clock jumps or the user goes idle, and the
 * single tickFailed report of a cost out of range. Times are compared as TDateTime values that
 * dayTime builds from the same fixed day the clock is set to.
 */
#include "ManualClock.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "core/GapQuestion.h"
#include "core/IdleSource.h"
#include "core/TimingController.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QDateTime wallClockAt(int hour, int minute = 0) {
    return QDateTime(QDate(2004, 3, 12), QTime(hour, minute));
}

TDateTime dayTime(int hour, int minute = 0) {
    return DateTimeConversion::fromQDateTime(wallClockAt(hour, minute));
}

// The desktop's idle time as a test sets it.
struct FakeIdle : IdleSource {
    // An empty value stands for a desktop that reports no idle time. The default of 0 means input
    // has just been seen.
    std::optional<qint64> ms = 0;
    std::optional<qint64> idleMs() override { return ms; }
};

} // namespace

/// The event being timed without a window: the figures, the end, the gaps and what the
/// recovery journal hears.
class TestTimingController : public QObject {
    Q_OBJECT

    ManualClock clock;

    // Sets the clock to the given hour of the fixed day and starts a session at that hourly rate.
    // The controller is returned through unique_ptr because a QObject can be neither copied nor
    // moved.
    std::unique_ptr<TimingController> startedAt(int hour, double rate) {
        clock.set(wallClockAt(hour));
        auto timing = std::make_unique<TimingController>(british(), clock);
        timing->setMonotonicClock(clock);
        timing->start(TimingSession::started(clock.now(), Currency::fromDouble(rate)));
        return timing;
    }

private slots:
    void figuresShowAtOnceAndEachTickReadsTheClockOnce() {
        clock.set(wallClockAt(9));
        TimingController timing(british(), clock);
        timing.setMonotonicClock(clock);
        QSignalSpy figures(&timing, &TimingController::figuresChanged);
        QSignalSpy changed(&timing, &TimingController::timingChanged);
        timing.start(TimingSession::started(clock.now(), Currency::fromDouble(40)));
        QVERIFY(timing.isTiming());
        QVERIFY(timing.isTicking());
        // Starting emits timingChanged(true) and the zero figures at once, before any tick.
        QCOMPARE(changed.takeFirst(), QVariantList{true});
        QCOMPARE(figures.takeLast(), (QVariantList{u"00:00:00"_s, u"£0.00"_s}));

        clock.advanceSeconds(90 * 60);
        timing.tick();
        // 90 minutes at £40 an hour gives 1.5 × 40 = £60.00.
        QCOMPARE(figures.takeLast(), (QVariantList{u"01:30:00"_s, u"£60.00"_s}));

        const WorkingEvent event = timing.stopAt(clock.now());
        QCOMPARE(event.startTime, dayTime(9));
        QCOMPARE(event.endTime, dayTime(10, 30));
        QCOMPARE(event.hourlyRate, Currency::fromDouble(40));
        QVERIFY(!timing.isTiming());
        QVERIFY(!timing.isTicking());
        QCOMPARE(changed.takeFirst(), QVariantList{false});
        timing.tick(); // a tick already queued does nothing once timing stopped
        QVERIFY(figures.isEmpty());
    }

    void theJournalHearsStartStopAndTheEnd_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("stopped, then logged")
            << u"stop"_s << QStringList{u"started"_s, u"stopped"_s, u"ended"_s};
        QTest::newRow("given up with the log")
            << u"reset"_s << QStringList{u"started"_s, u"stopped"_s, u"ended"_s};
    }
    void theJournalHearsStartStopAndTheEnd() {
        QFETCH(QString, ending);
        QStringList heard;
        clock.set(wallClockAt(9));
        TimingController timing(british(), clock);
        connect(&timing, &TimingController::started, this, [&] { heard << u"started"_s; });
        connect(&timing, &TimingController::stopped, this, [&] { heard << u"stopped"_s; });
        connect(&timing, &TimingController::ended, this, [&] { heard << u"ended"_s; });
        timing.start(TimingSession::started(clock.now(), Currency::fromDouble(40)));
        // Both endings hear the same three signals. After a stop, ended comes only once
        // eventSettled is called, while reset alone gives all three.
        if (ending == u"stop") {
            timing.stopAt(clock.now());
            timing.eventSettled();
        } else {
            timing.reset();
        }
        QTEST(heard, "heard");
    }

    void aGapIsAskedAboutOncePerGap() {
        auto timing = startedAt(12, 40);
        QSignalSpy due(timing.get(), &TimingController::gapQuestionDue);
        // The 10 minutes make 12:10 the last time seen before the wall clock alone jumps. Here
        // moveWallClockSeconds, unlike advanceSeconds, is what raises a gap question.
        clock.advanceSeconds(10 * 60);
        timing->tick();
        clock.moveWallClockSeconds(90 * 60); // asleep from 12:10 to 13:40
        timing->tick();
        QCOMPARE(due.count(), 1);
        QCOMPARE(timing->pendingGap()->lastSeen, dayTime(12, 10));

        // Asleep again while the question is open: the same question covers both.
        clock.moveWallClockSeconds(10 * 60);
        timing->tick();
        QCOMPARE(due.count(), 1);
        const std::optional<GapOutcome> outcome =
            timing->settleGap(GapOutcome::Choice::EndAtLastSeen);
        QVERIFY(outcome);
        QCOMPARE(*outcome->eventEnd, dayTime(12, 10));

        // A question that had to wait is asked again at the next tick.
        clock.moveWallClockSeconds(60 * 60);
        timing->tick();
        QCOMPARE(due.count(), 2);
        // Postponing keeps the gap pending, so the very next tick emits gapQuestionDue again.
        timing->gapQuestionPostponed();
        timing->tick();
        QCOMPARE(due.count(), 3);

        // Once timing has stopped, an answer changes nothing.
        timing->stopAt(clock.now());
        QVERIFY(!timing->settleGap(GapOutcome::Choice::EndAndStartAnew));
    }

    void anAbsenceIsAskedAboutOnceWhenTheUserIsBack() {
        auto timing = startedAt(12, 40);
        FakeIdle idle;
        timing->setIdleSource(&idle);
        timing->setAwayAfterMinutes(10);
        QSignalSpy due(timing.get(), &TimingController::gapQuestionDue);

        // Nine minutes without input is no absence.
        clock.advanceSeconds(9 * 60);
        idle.ms = 9 * 60000;
        timing->tick();
        QVERIFY(!timing->awaySince());

        // Away since 12:05: noted, but nobody is there to ask.
        clock.advanceSeconds(51 * 60);
        // It is now 13:00, and 55 idle minutes put the start of the absence at 13:00 − 0:55 =
        // 12:05.
        idle.ms = 55 * 60000;
        timing->tick();
        QCOMPARE(timing->awaySince(), dayTime(12, 5));
        QCOMPARE(due.count(), 0);

        // The computer sleeps during the absence: one gap with it, asked about once.
        clock.moveWallClockSeconds(30 * 60);
        // The wall clock jumps 30 minutes to 13:30 while the user is still idle, 85 minutes since
        // 12:05. The sleep joins the absence, and still nobody is asked.
        idle.ms = 85 * 60000;
        timing->tick();
        QCOMPARE(due.count(), 0);
        clock.advanceSeconds(60);
        idle.ms = 0; // back at 13:31
        timing->tick();
        timing->tick();
        // Once input returns the absence ends, and a single question covers it. The question runs
        // from the absence's start at 12:05, not from the sleep at 13:00, to the return at 13:31.
        QCOMPARE(due.count(), 1);
        QVERIFY(!timing->awaySince());
        const TimingGap gap = *timing->pendingGap();
        QCOMPARE(gap.lastSeen, dayTime(12, 5));
        QCOMPARE(gap.seenAgain, dayTime(13, 31));
        QVERIFY(gap.away);
        QCOMPARE(GapQuestion::text(gap, british()),
                 u"You were away from the computer from 12:05 to 13:31 while you were timing."_s);
        const std::optional<GapOutcome> outcome =
            timing->settleGap(GapOutcome::Choice::EndAtLastSeen);
        QVERIFY(outcome);
        QCOMPARE(*outcome->eventEnd, dayTime(12, 5));

        // Off, or a desktop that does not say: nothing is noted.
        for (const bool off : {true, false}) {
            auto again = startedAt(14, 40);
            again->setIdleSource(&idle);
            again->setAwayAfterMinutes(off ? 0 : 10);
            // When off, the threshold is 0 with a full idle hour. Otherwise the threshold is 10
            // but no idle time is reported. Neither case notes an absence.
            idle.ms = off ? std::optional<qint64>(60 * 60000) : std::nullopt;
            clock.advanceSeconds(60 * 60);
            again->tick();
            QVERIFY(!again->awaySince());
        }
    }

    void aCostBeyondRangeIsToldOncePerEvent() {
        // Each tick adds 1000 hours at 1e14 an hour, taking the cost to 1e17 and beyond. Across
        // the three ticks, tickFailed is emitted only once.
        auto timing = startedAt(9, 1e14);
        QSignalSpy failed(timing.get(), &TimingController::tickFailed);
        for (int i = 0; i < 3; ++i) {
            clock.advanceSeconds(3600 * 1000);
            timing->tick();
        }
        QCOMPARE(failed.count(), 1);
        // Starting a new event clears the once-per-event state, so its first failure is reported
        // again.
        timing->start(TimingSession::started(clock.now(), Currency::fromDouble(1e14)));
        clock.advanceSeconds(3600 * 1000);
        timing->tick();
        QCOMPARE(failed.count(), 2);
    }
};

TARNBY_TEST_GUILESS_MAIN(TestTimingController)
#include "tst_TimingController.moc"
