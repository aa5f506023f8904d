/*
 * Tests TMainForm against a ManualClock and ScriptedPrompts, so time moves only when a test sets
 * or advances it. Beeps, messages, errors and questions are recorded, while answers come from a
 * queue. Each test gets a fresh clock, prompts and form from init. startAt and stopAt set the
 * clock and press the single Start/Stop button through runCommand, and tests call TimerTimer
 * themselves to refresh the live labels instead of waiting for the timer. Expected texts are
 * British: a pound sign and day-first dates.
 */
#include "EventLogModel.h"
#include "Main.h"
#include "StringTable.h"
#include "TestDoubles.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <memory>

class TestMainForm : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TMainForm> form;

    static FormatSettings britishSettings() {
        return FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    QLineEdit* rateBox() const {
        return form->findChild<QLineEdit*>(QStringLiteral("cbtnHourlyRate"));
    }
    QPushButton* startButton() const { return form->btnStart; }
    QString elapsedLabel() const { return form->lblElapsed->text(); }
    QString costLabel() const { return form->lblCost->text(); }
    QString totalTime() const { return form->lblTotalTime->text(); }
    QString totalCost() const { return form->lblTotalCost->text(); }

    // The rate is typed before Start because it is read when timing starts; the same button stops,
    // so stopAt differs only in typing nothing.
    void startAt(const QDateTime& when, const QString& rate) {
        rateBox()->setText(rate);
        clock->set(when);
        form->runCommand([this] { form->btnStartClick(); });
    }
    void stopAt(const QDateTime& when) {
        clock->set(when);
        form->runCommand([this] { form->btnStartClick(); });
    }

private slots:
    void init() {
        clock = std::make_unique<ManualClock>();
        prompts = std::make_unique<ScriptedPrompts>();
        form = std::make_unique<TMainForm>(britishSettings(), *clock, *prompts);
    }
    // The form is built from *clock and *prompts, so it is destroyed first, before the objects it
    // was handed.
    void cleanup() {
        form.reset();
        prompts.reset();
        clock.reset();
    }

    void startsIdleAndUntitled() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QCOMPARE(startButton()->text(), StringTable::startCaption);
        QCOMPARE(rateBox()->text(), QStringLiteral("0.00"));
        QCOMPARE(elapsedLabel(), QStringLiteral("00:00:00"));
        QCOMPARE(costLabel(), QStringLiteral("£0.00"));
        QCOMPARE(totalTime(), QStringLiteral("00:00:00"));
        QCOMPARE(totalCost(), QStringLiteral("£0.00"));
        QCOMPARE(form->log().headerData(4, Qt::Horizontal).toString(),
                 QStringLiteral("Hourly Rate £"));
        QCOMPARE(form->log().headerData(5, Qt::Horizontal).toString(), QStringLiteral("Cost £"));
        QVERIFY(!form->isModified());
    }

    void startDisablesTheBarsAndStopReturnsToIdle() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("25"));
        QVERIFY(form->isTiming());
        QCOMPARE(startButton()->toolTip(), StringTable::stopHint);
        QVERIFY(form->Timer.isActive());
        QVERIFY(!rateBox()->isEnabled());
        QVERIFY(!form->menuBar()->isEnabled());
        QVERIFY(!form->ActionToolBar->isEnabled());
        QVERIFY(form->New1->isEnabled()); // the actions themselves stay enabled

        // Ninety minutes at 25 an hour: 1.5 × 25 gives the £37.50 shown.
        clock->advanceSeconds(90 * 60);
        form->TimerTimer();
        QCOMPARE(elapsedLabel(), QStringLiteral("01:30:00"));
        QCOMPARE(costLabel(), QStringLiteral("£37.50"));

        stopAt(QDateTime(QDate(2004, 3, 12), QTime(10, 30)));
        QVERIFY(!form->isTiming());
        QVERIFY(!form->Timer.isActive());
        QVERIFY(rateBox()->isEnabled());
        QVERIFY(form->menuBar()->isEnabled());
        QCOMPARE(startButton()->toolTip(), StringTable::startHint);
        QCOMPARE(form->log().rowCount(), 1);
        // Row columns are date, start, end, elapsed, rate, cost and comments, with the rate
        // written to two decimals.
        QCOMPARE(form->log().row(0), EventRow({"12/03/2004", "09:00:00", "10:30:00", "01:30:00",
                                               "25.00", "37.50", ""}));
        QCOMPARE(totalTime(), QStringLiteral("01:30:00"));
        QCOMPARE(totalCost(), QStringLiteral("£37.50"));
        QVERIFY(form->isModified());
    }

    void rateIsReadAtStart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("not a number counts as zero") << "abc" << qint64(0);
        // Rates are held in ten-thousandths: "2.00006" is 20000.6 units and rounds to 20001, "
        // 40.5 " is 405000, and text that does not read is zero without a message.
        QTest::newRow("rounded to four decimals") << "2.00006" << qint64(20001);
        QTest::newRow("spaces allowed") << " 40.5 " << qint64(405000);
    }
    void rateIsReadAtStart() {
        QFETCH(QString, text);
        QFETCH(qint64, raw);
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), text);
        QVERIFY(form->isTiming());
        QCOMPARE(form->workingEvent().hourlyRate.raw(), raw);
        QVERIFY(prompts->messages.isEmpty());
    }

    // A negative rate beeps and shows one error box, and neither timing nor a row follows.
    void negativeRateIsRefusedWithoutChangingState() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("-1"));
        QVERIFY(!form->isTiming());
        QCOMPARE(prompts->beeps, 1);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text, StringTable::negativeRate);
        QCOMPARE(prompts->messages[0].icon, UserPrompts::Icon::Error);
        QCOMPARE(form->log().rowCount(), 0);
    }

    void rateTooLargeIsReportedAndWindowStaysIdle() {
        // 1e16 in ten-thousandths is 1e20, beyond qint64, so Start reports it through errors
        // rather than messages and the timer never starts.
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("1e16"));
        QVERIFY(!form->isTiming());
        QVERIFY(!form->Timer.isActive());
        QCOMPARE(prompts->errors.size(), 1);
        QVERIFY(prompts->errors[0].endsWith(u'.'));
    }

    // From 23:00 to 01:00 is two hours at 10 an hour, £20.00, and the row takes the date of the
    // stop, 13 March, not that of the start.
    void rowDateIsTheDateAtStopAndTheLiveDisplayCrossesMidnight() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(23, 0)), QStringLiteral("10"));
        clock->set(QDateTime(QDate(2004, 3, 13), QTime(1, 0)));
        form->TimerTimer();
        QCOMPARE(elapsedLabel(), QStringLiteral("02:00:00"));
        QCOMPARE(costLabel(), QStringLiteral("£20.00"));
        stopAt(QDateTime(QDate(2004, 3, 13), QTime(1, 0)));
        QCOMPARE(form->log().row(0).at(EventColumn::Date), QStringLiteral("13/03/2004"));
        QCOMPARE(form->log().row(0).at(EventColumn::ElapsedTime), QStringLiteral("02:00:00"));
        QCOMPARE(form->log().row(0).at(EventColumn::Cost), QStringLiteral("20.00"));
    }

    // Twenty-five hours at 1 an hour: hours keep counting past 24 and the cost keeps pace.
    void longEventsCountEveryHour() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("1"));
        clock->advanceSeconds(25 * 3600);
        form->TimerTimer();
        QCOMPARE(elapsedLabel(), QStringLiteral("25:00:00"));
        QCOMPARE(costLabel(), QStringLiteral("£25.00"));
    }

    // Return in the rate box and Enter in the list both toggle timing, and the stop logs one row.
    void enterStartsAndStopsFromTheRateBoxAndTheList() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        rateBox()->setFocus();
        QTest::keyClick(rateBox(), Qt::Key_Return);
        QVERIFY(form->isTiming());
        form->ListView->setFocus();
        QTest::keyClick(form->ListView, Qt::Key_Enter);
        QVERIFY(!form->isTiming());
        QCOMPARE(form->log().rowCount(), 1);
        QCOMPARE(rateBox()->text(), QStringLiteral("0.00")); // Enter never entered the text
    }

    // While timing, the menu and tool bars are disabled but their actions are not, so Ctrl+N still
    // reaches New from the list.
    void shortcutsWorkWhileTheBarsAreDisabled() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        QVERIFY(form->isTiming());
        form->ListView->setFocus();
        QTest::keyClick(form->ListView, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!form->isTiming()); // New reset the window without adding a row
        QCOMPARE(form->log().rowCount(), 0);
        QVERIFY(form->menuBar()->isEnabled());
    }

    // Rows go straight into the model, then CalcStatusPanels sums their texts: 20 + 5 hours make
    // 25:00:00 with "bad" adding nothing, and 10.50 − 0.25 makes £10.25 with "n/a" adding nothing,
    // so a negative cost is summed as written.
    void totalsSumTheRowTexts() {
        EventLogModel& log = form->log();
        log.appendRow({"12/03/2004", "09:00:00", "10:00:00", "20:00:00", "1.00", "10.50", ""});
        log.appendRow({"12/03/2004", "09:00:00", "10:00:00", "05:00:00", "1.00", "n/a", ""});
        log.appendRow({"12/03/2004", "09:00:00", "10:00:00", "bad", "-1.00", "-0.25", ""});
        form->CalcStatusPanels();
        QCOMPARE(totalTime(), QStringLiteral("25:00:00"));
        QCOMPARE(totalCost(), QStringLiteral("£10.25"));
    }

    // Cancel at the save question leaves the log as it was; No clears it unsaved, marks the form
    // unmodified and zeroes both totals.
    void clearLogAsksAboutUnsavedChanges() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));
        QVERIFY(form->isModified());

        prompts->answers.enqueue(UserPrompts::Answer::Cancel);
        form->runCommand([this] { form->ClearLog1Execute(); });
        QCOMPARE(prompts->questions, QStringList{QStringLiteral("Save changes to Untitled?")});
        QCOMPARE(form->log().rowCount(), 1);

        prompts->answers.enqueue(UserPrompts::Answer::No);
        form->runCommand([this] { form->ClearLog1Execute(); });
        QCOMPARE(form->log().rowCount(), 0);
        QVERIFY(!form->isModified());
        QCOMPARE(totalTime(), QStringLiteral("00:00:00"));
        QCOMPARE(totalCost(), QStringLiteral("£0.00"));
        QVERIFY(prompts->errors.isEmpty());
    }

    // Up to the design width of 600 both widths stay at 120 and 400; every pixel beyond goes to
    // each, so 601 gives 121 and 401, and 1000 gives 520 and 800.
    void resizeGivesExtraWidthToCommentsAndHints_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("comments");
        QTest::addColumn<int>("panel");
        QTest::newRow("minimum") << 404 << 120 << 400;
        QTest::newRow("design width") << 600 << 120 << 400;
        QTest::newRow("one more") << 601 << 121 << 401;
        QTest::newRow("wide") << 1000 << 520 << 800;
    }
    void resizeGivesExtraWidthToCommentsAndHints() {
        QFETCH(int, width);
        QFETCH(int, comments);
        QFETCH(int, panel);
        const auto widths = TMainForm::FormResizeWidths(width);
        QCOMPARE(widths.commentsColumn, comments);
        QCOMPARE(widths.hintPanel, panel);
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_MainForm.moc"
