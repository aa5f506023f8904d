// Long reading and writing run off the window's thread, with their progress shown when they last.
#include "TestRunner.h"
#include "core/Errors.h"
#include "prompts/ProgressTaskRunner.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Returns the first visible QProgressDialog among the top-level widgets, or nullptr when none is
// shown. The tests treat nullptr as "no progress on screen".
QProgressDialog* shownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestProgressTaskRunner : public QObject {
    Q_OBJECT
private slots:
    void shortWorkShowsNothing();
    void longWorkShowsItsProgressAndKeepsTheWindowLive();
    void whatTheWorkThrowsComesBack_data();
    void whatTheWorkThrowsComesBack();
    void cancelAsksTheWorkToStopAndWaitsForIt_data();
    void cancelAsksTheWorkToStopAndWaitsForIt();
};

// One step of work ends before any progress could appear. A probe timer looks for a dialog every
// 10 ms while run() goes on.
void TestProgressTaskRunner::shortWorkShowsNothing() {
    QWidget window;
    window.show();
    ProgressTaskRunner runner;
    runner.setParentWidget(&window);
    bool seenDialog = false;
    QTimer probe;
    // The `|=` makes the flag stick, so a dialog seen at any single tick is remembered.
    connect(&probe, &QTimer::timeout, this, [&] { seenDialog |= shownProgress() != nullptr; });
    probe.start(10);
    bool ran = false;
    runner.run(u"Opening \"a.dat\"…"_s, [&](TaskProgress& progress) {
        progress.beginPhase(0, 1, 1);
        progress.advance(1);
        ran = true;
    });
    // run() returns only after the work has run, so `ran` is already true here.
    QVERIFY(ran);
    // Pending events are handled before the final check, so a dialog still waiting to close cannot
    // be mistaken for one that stays.
    QCoreApplication::processEvents();
    QVERIFY(!seenDialog);
    QVERIFY(!shownProgress());
}

// Ten steps of 100 ms last at least 1 s. A probe every 20 ms must tick at least 10 times during
// run(), which shows that the window's thread keeps handling events while it waits.
void TestProgressTaskRunner::longWorkShowsItsProgressAndKeepsTheWindowLive() {
    QWidget window;
    window.show();
    ProgressTaskRunner runner;
    runner.setParentWidget(&window);
    QString shownLabel;
    int highestValue = -1;
    bool windowTookInput = true;
    int ticks = 0;
    // A timer on the window's thread keeps running while the work goes on elsewhere.
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
        ++ticks;
        if (QProgressDialog* dialog = shownProgress()) {
            shownLabel = dialog->labelText();
            highestValue = std::max(highestValue, dialog->value());
            // This is false when some modal widget other than the window is active, that is, the
            // progress dialog.
            windowTookInput =
                !QApplication::activeModalWidget() || QApplication::activeModalWidget() == &window;
        }
    });
    probe.start(20);
    const auto started = std::chrono::steady_clock::now();
    runner.run(u"Saving \"big.dat\"…"_s, [](TaskProgress& progress) {
        progress.beginPhase(0, 1, 10);
        for (int step = 0; step < 10; ++step) {
            std::this_thread::sleep_for(100ms);
            progress.advance(1);
        }
    });
    QVERIFY(std::chrono::steady_clock::now() - started >= 1s);
    QCOMPARE(shownLabel, u"Saving \"big.dat\"…"_s);
    // A value above 0 shows that advance() calls reached the dialog.
    QVERIFY2(highestValue > 0, qPrintable(QString::number(highestValue)));
    QVERIFY(!windowTookInput); // the progress is modal: no other command can start
    QVERIFY(ticks >= 10);
    QCoreApplication::processEvents();
    QVERIFY(!shownProgress());
}

void TestProgressTaskRunner::whatTheWorkThrowsComesBack_data() {
    // A delay of 0 ms ends before any progress shows, while 700 ms lasts long enough for it to
    // appear. In both rows the exception must come out of run().
    QTest::addColumn<std::chrono::milliseconds>("lasting");
    QTest::newRow("quick") << std::chrono::milliseconds(0);
    QTest::newRow("long enough to show") << std::chrono::milliseconds(700);
}

void TestProgressTaskRunner::whatTheWorkThrowsComesBack() {
    QFETCH(std::chrono::milliseconds, lasting);
    ProgressTaskRunner runner;
    QVERIFY_THROWS_EXCEPTION(TarnbyError, runner.run(u"Opening"_s, [lasting](TaskProgress&) {
        std::this_thread::sleep_for(lasting);
        throw TarnbyError(u"Cannot open"_s);
    }));
    QCoreApplication::processEvents();
    QVERIFY(!shownProgress());
}

void TestProgressTaskRunner::cancelAsksTheWorkToStopAndWaitsForIt_data() {
    QTest::addColumn<bool>("cancellable");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel") << true << false;
    QTest::newRow("Escape") << true << true;
    // Without a way to stop, no button is expected on the dialog, and Escape must not end the work
    // early.
    QTest::newRow("Escape where the work cannot stop") << false << true;
}

// The progress goes only when the work has ended: a work that cannot stop runs to its end
// whatever the user presses, one that can stops where it may.
void TestProgressTaskRunner::cancelAsksTheWorkToStopAndWaitsForIt() {
    QFETCH(bool, cancellable);
    QFETCH(bool, byEscape);
    QWidget window;
    window.show();
    ProgressTaskRunner runner;
    runner.setParentWidget(&window);
    bool pressed = false;
    bool hiddenWhileWorking = false;
    // This is atomic because the work sets it on another thread while the probe reads it on the
    // window's thread.
    std::atomic<bool> working = true;
    QTimer probe;
    // The probe presses once, when the dialog first appears. After that it only records whether
    // the dialog vanished while the work was still running.
    connect(&probe, &QTimer::timeout, this, [&] {
        QProgressDialog* dialog = shownProgress();
        if (!dialog) {
            hiddenWhileWorking |= pressed && working;
            return;
        }
        if (pressed)
            return;
        pressed = true;
        auto* button = dialog->findChild<QPushButton*>();
        // A failing QCOMPARE only returns from this lambda, but it still marks the test as failed.
        QCOMPARE(button != nullptr, cancellable);
        if (byEscape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            button->click();
        if (button)
            QVERIFY(!button->isEnabled()); // asked once; the work is stopping
    });
    probe.start(20);
    bool stopped = false;
    const auto work = [&](TaskProgress& progress) {
        const auto started = std::chrono::steady_clock::now();
        // Without a cancellation, the loop runs for 1.5 s. In the row that cannot stop,
        // cancelled() is expected to stay false, because `stopped` must end false.
        while (std::chrono::steady_clock::now() - started < 1500ms) {
            if (progress.cancelled()) {
                stopped = true;
                // The dialog must stay for these 200 ms. A dialog that closed at the press would
                // be seen by the probe as hidden while working.
                std::this_thread::sleep_for(200ms); // stopping takes a moment too
                working = false;
                progress.stopIfCancelled();
            }
            std::this_thread::sleep_for(10ms);
        }
        working = false;
    };
    // runCancellable is expected to end by throwing SilentAbort once the work stops. run() is
    // expected to return normally.
    if (cancellable)
        QVERIFY_THROWS_EXCEPTION(SilentAbort, runner.runCancellable(u"Printing"_s, work));
    else
        runner.run(u"Saving"_s, work);
    QVERIFY(pressed);
    QCOMPARE(stopped, cancellable);
    QVERIFY(!hiddenWhileWorking);
    QCoreApplication::processEvents();
    QVERIFY(!shownProgress());
}

TARNBY_TEST_MAIN(TestProgressTaskRunner)
#include "tst_ProgressTaskRunner.moc"
