// Work off the window's thread: its outcome comes back to the thread that started it, and work
// whose owner lets it go stops and is never heard of again.
#include "TestRunner.h"
#include "core/BackgroundTask.h"
#include "core/Errors.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

enum class WorkEnd { Returns, Throws, IsCancelled };

// Work that runs until it is cancelled, or for five seconds at the most.
int runUntilCancelled(TaskProgress& progress, std::atomic<bool>& sawCancel) {
    // Polls every 5 ms for a cancel request. Once one is seen, it records that in sawCancel and
    // then calls stopIfCancelled. The 5 s cap means a cancel that never arrives still ends the
    // work, and it then returns 0.
    const auto started = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - started < 5s) {
        if (progress.cancelled()) {
            // The flag is set before stopIfCancelled because the cancelled row expects take() to
            // throw SilentAbort, so that call may leave this function by throwing.
            sawCancel = true;
            progress.stopIfCancelled();
        }
        std::this_thread::sleep_for(5ms);
    }
    return 0;
}

} // namespace

// Registers WorkEnd with the meta-type system so QTest::addColumn<WorkEnd> and QFETCH can carry it
// as test data.
Q_DECLARE_METATYPE(WorkEnd)

class TestBackgroundTask : public QObject {
    Q_OBJECT
private slots:
    void theOutcomeComesBackOnTheStartingThread_data();
    void theOutcomeComesBackOnTheStartingThread();
    void taskLetGoStopsAndIsNeverTold_data();
    void taskLetGoStopsAndIsNeverTold();
    void aTaskWithoutContextIsWaitedForByAnotherThread();
};

void TestBackgroundTask::theOutcomeComesBackOnTheStartingThread_data() {
    QTest::addColumn<WorkEnd>("end");
    QTest::newRow("a result") << WorkEnd::Returns;
    QTest::newRow("an error") << WorkEnd::Throws;
    QTest::newRow("cancelled") << WorkEnd::IsCancelled;
}

void TestBackgroundTask::theOutcomeComesBackOnTheStartingThread() {
    QFETCH(WorkEnd, end);
    // The worker thread writes this and the test thread reads it, hence the atomic.
    std::atomic<QThread*> workThread = nullptr;
    std::atomic<bool> sawCancel = false;
    QThread* toldOn = nullptr;
    int told = 0;
    // The finish callback is tied to this object; the let-go test below destroys such a context to
    // check that the callback never runs.
    QObject context;
    BackgroundTask<QString> task = BackgroundTask<QString>::run(
        [&, end](TaskProgress& progress) {
            workThread = QThread::currentThread();
            if (end == WorkEnd::Throws)
                throw TarnbyError(u"Cannot read"_s);
            if (end == WorkEnd::IsCancelled)
                runUntilCancelled(progress, sawCancel);
            return u"read"_s;
        },
        &context,
        [&] {
            toldOn = QThread::currentThread();
            ++told;
        });
    // Waits until the work is actually running before cancelling, so the cancel reaches the
    // polling loop rather than a task that has not begun.
    if (end == WorkEnd::IsCancelled) {
        QTRY_VERIFY(workThread != nullptr);
        task.cancel();
    }
    // QTRY_COMPARE spins the event loop while it waits, and that loop is how the outcome reaches
    // this thread.
    QTRY_COMPARE(told, 1);
    QCOMPARE(toldOn, QThread::currentThread());
    QVERIFY(workThread != QThread::currentThread());
    QVERIFY(task.isFinished());
    switch (end) {
    case WorkEnd::Returns:
        QCOMPARE(task.take(), u"read"_s);
        break;
    case WorkEnd::Throws:
        QVERIFY_THROWS_EXCEPTION(TarnbyError, task.take());
        break;
    case WorkEnd::IsCancelled:
        QVERIFY_THROWS_EXCEPTION(SilentAbort, task.take());
        QVERIFY(sawCancel);
        break;
    }
    // take() consumes the outcome, leaving the handle invalid whichever way the work ended.
    QVERIFY(!task.isValid());
    // More events are processed and told is checked again, proving no second notification is
    // queued.
    QCoreApplication::processEvents();
    QCOMPARE(told, 1);
}

void TestBackgroundTask::taskLetGoStopsAndIsNeverTold_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("its handle goes") << u"handle goes"_s;
    QTest::newRow("another task in its place") << u"replaced"_s;
    QTest::newRow("its context goes") << u"context goes"_s;
    QTest::newRow("its end already on the way") << u"ended"_s;
}

// A summary replaced by a newer one, a reading no one takes: the work is asked to stop, and
// nothing of it reaches the thread that started it.
void TestBackgroundTask::taskLetGoStopsAndIsNeverTold() {
    QFETCH(QString, how);
    // These are shared_ptrs captured by value because the work can outlive this function's locals:
    // once let go, it keeps running until it notices the cancel.
    auto sawCancel = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    auto started = std::make_shared<std::atomic<bool>>(false);
    int told = 0;
    auto context = std::make_unique<QObject>();
    auto task = std::make_unique<BackgroundTask<int>>(BackgroundTask<int>::run(
        [sawCancel, ended, started](TaskProgress& progress) {
            *started = true;
            // Ending's destructor runs however the lambda's scope is left, by return or by the
            // throw from stopIfCancelled, so ended marks the work as truly over.
            struct Ending {
                std::atomic<bool>& ended;
                ~Ending() { ended = true; }
            } ending{*ended};
            return runUntilCancelled(progress, *sawCancel);
        },
        context.get(), [&told] { ++told; }));
    // Letting go only counts once the work is under way.
    QTRY_VERIFY(*started);
    if (how == u"handle goes"_s) {
        // Destroying the only handle must be enough to cancel the running work.
        task.reset();
    } else if (how == u"replaced"_s) {
        *task = BackgroundTask<int>::run([](TaskProgress&) { return 1; }, context.get(),
                                         [&told] { told += 100; });
        // The replacement reports by adding 100. Reaching exactly 100 shows it ran and the
        // replaced task added nothing, and zeroing told lets the final check cover the old task
        // alone.
        QTRY_COMPARE(told, 100);
        told = 0;
    } else if (how == u"ended"_s) {
        task->cancel();
        QVERIFY(task->waitFor(5s)); // told through the event loop, which has not run since
        task.reset();
    } else {
        context.reset();
        task->cancel(); // its owner still wants it; cancelled only to end it sooner
    }
    QTRY_VERIFY(*ended);
    QVERIFY(*sawCancel);
    // Gives the event loop 50 ms to deliver any stray notification before asserting that none
    // came.
    QTest::qWait(50);
    QCOMPARE(told, 0);
}

// Without a context there is no callback, so take() from another thread must block until the work
// returns.
void TestBackgroundTask::aTaskWithoutContextIsWaitedForByAnotherThread() {
    std::atomic<bool> release = false;
    BackgroundTask<int> task = BackgroundTask<int>::run([&release](TaskProgress&) {
        while (!release)
            std::this_thread::sleep_for(1ms);
        return 42;
    });
    // The work cannot finish while release is false, so a 20 ms wait must time out.
    QVERIFY(!task.waitFor(20ms));
    QVERIFY(!task.isFinished());
    int taken = 0;
    // take() is started on another thread before release is set, so it has to wait for the value
    // rather than find it ready.
    std::thread taker([&] { taken = task.take(); });
    release = true;
    taker.join();
    QCOMPARE(taken, 42);
}

TARNBY_TEST_GUILESS_MAIN(TestBackgroundTask)
#include "tst_BackgroundTask.moc"
