#include "MainWindowFixture.h"
#include "TestRunner.h"

// The rate box, the live display and totals, and a computer that slept while timing.
class TestMainWindowRateAndSleep : public MainWindowFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void rateIsReadAtStart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("nothing typed is no rate") << "" << qint64(0);
        QTest::newRow("rounded to four decimals") << "2.00006" << qint64(20001);
        QTest::newRow("spaces allowed") << " 40.5 " << qint64(405000);
    }
    void rateIsReadAtStart() {
        QFETCH(QString, text);
        QFETCH(qint64, raw);
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), text);
        QVERIFY(form->isTiming());
        QCOMPARE(controller().session().hourlyRate().raw(), raw);
        QVERIFY(prompts->messages.isEmpty());
    }

    // At a first start the rate box has the focus: the rate typed is the rate, not "0.0045".
    void aRateTypedAtAFirstStartReplacesTheZeroShown() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_VERIFY(rateBox()->hasFocus());
        QTest::keyClicks(rateBox(), u"45"_s);
        QCOMPARE(rateBox()->text(), u"45"_s);
    }

    void negativeRateIsRefusedWithoutChangingState() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("-1"));
        QVERIFY(!form->isTiming());
        QCOMPARE(prompts->beeps, 1);
        const QList<ScriptedPrompts::Message> told = prompts->takeMessages();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].text, StringTable::negativeRate());
        QCOMPARE(told[0].icon, UserPrompts::Icon::Error);
        QCOMPARE(log().rowCount(), 0);
    }

    void aRateThatIsNotANumberIsRefusedNamingIt() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"$45"_s);
        QVERIFY(!form->isTiming());
        const QStringList errors = prompts->takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(u"\"$45\" is not an hourly rate."_s), qPrintable(errors[0]));
        QCOMPARE(rateBox()->text(), u"$45"_s); // left for the user to put right
    }

    void aRateOfAnyLengthNoMoneyValueHoldsIsRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("31 digits") << QString(31, u'9');
        QTest::newRow("400 digits") << u"1"_s + QString(399, u'0');
    }
    void aRateOfAnyLengthNoMoneyValueHoldsIsRefused() {
        QFETCH(QString, text);
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), text);
        QVERIFY(!form->isTiming());
        const QStringList errors = prompts->takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].endsWith(u" is too large for a money value."_s), qPrintable(errors[0]));
        QCOMPARE(rateBox()->text(), text);
    }

    void aRateTypedMarksTheLogChangedUntilItIsTypedBack() {
        typeRate(u"45"_s);
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
        typeRate(u"0.00"_s);
        QVERIFY(!form->document().isModified());
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        // With an event logged, typing the rate back leaves the log changed.
        logOneEvent();
        prompts->fileChoices << path(u"rate.dat"_s);
        run(u"Save1"_s);
        typeRate(u"12"_s);
        typeRate(u"10"_s);
        QVERIFY(!form->document().isModified());
        // Exit asks about a changed rate.
        typeRate(u"12"_s);
        prompts->answers << UserPrompts::Answer::Cancel;
        QVERIFY(!form->close());
        QCOMPARE(prompts->questions,
                 QStringList{u"Save changes to %1?"_s.arg(path(u"rate.dat"_s))});
    }

    // The calculator's result in the rate box is the log's rate, as a typed rate is.
    void theRateBoxCalculatorGivesTheLogItsRate() {
        auto* box = child<CalculatorEdit>(u"rateBox"_s);
        QTimer::singleShot(0, this, [box] {
            CalculatorPopup* calculator = box->calculator();
            if (!calculator)
                return;
            QTest::keyClicks(calculator, u"7+8"_s);
            QTest::keyClick(calculator, '=');
            if (calculator->isVisible())
                calculator->reject(); // a calculator left open would hang the test
        });
        box->dropDown();
        // The calculator's notice as it opens, as the first opening gives it.
        QCOMPARE(prompts->takeMessages().size(), 1);
        QCOMPARE(form->document().rateText(), u"15"_s);
        QVERIFY(action(u"Save1"_s)->isEnabled());
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(9, 0)));
        startButton()->click();
        QCOMPARE(controller().session().hourlyRate(), Currency::fromDouble(15));
    }

    void preferencesKeepTheRateShownOrGiveAnUntouchedLogTheNewDefault() {
        answerPreferences(true, [](QDialog& dialog) {
            dialog.findChild<CalculatorEdit*>(u"cbtnDefaultHourlyRate"_s)->setText(u"45"_s);
        });
        QCOMPARE(rateBox()->text(), u"45.00"_s); // an untouched new log
        QVERIFY(!form->document().isModified());
        typeRate(u"30"_s);
        answerPreferences(true, [](QDialog& dialog) { setPlaces(dialog, 3); });
        QCOMPARE(rateBox()->text(), u"30.000"_s); // kept, at the new places
    }

    void rateTooLargeIsReportedAndWindowStaysIdle() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("1e16"));
        QVERIFY(!form->isTiming());
        QVERIFY(!controller().isTicking());
        QCOMPARE(prompts->takeErrors(),
                 QStringList{u"The amount 1e16 is too large for a money value."_s});
    }

    void rowDateIsTheDateAtStopAndTheLiveDisplayCrossesMidnight() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(23, 0)), QStringLiteral("10"));
        clock->set(QDateTime(QDate(2004, 3, 13), QTime(1, 0)));
        controller().tick();
        QCOMPARE(elapsedLabel(), QStringLiteral("02:00:00"));
        QCOMPARE(costLabel(), QStringLiteral("£20.00"));
        stopAt(QDateTime(QDate(2004, 3, 13), QTime(1, 0)));
        QCOMPARE(log().row(0).at(EventColumn::Date), QStringLiteral("13/03/2004"));
        QCOMPARE(log().row(0).at(EventColumn::ElapsedTime), QStringLiteral("02:00:00"));
        QCOMPARE(log().row(0).at(EventColumn::Cost), QStringLiteral("20.00"));
    }

    void longEventsCountEveryHour() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("1"));
        clock->advanceSeconds(25 * 3600);
        controller().tick();
        QCOMPARE(elapsedLabel(), QStringLiteral("25:00:00"));
        QCOMPARE(costLabel(), QStringLiteral("£25.00"));
    }

    /// Timing from 12:00 at 40 an hour; the computer sleeps from 12:10 to 13:40 and the next tick
    /// notices.

    void aSleepIsAskedAboutOnceWhileTheTimerRunsOn() {
        sleepFrom1210To1340();
        QVERIFY(prompts->questions.isEmpty()); // not from inside the tick
        QCOMPARE(elapsedLabel(), u"01:40:00"_s);

        prompts->choices.enqueue(0);
        prompts->whileChoiceOpen = [this] {
            // The labels go on moving, and a second sleep joins the gap asked about.
            tick(1);
            QCOMPARE(elapsedLabel(), u"01:40:01"_s);
            clock->moveWallClockSeconds(30 * 60);
            tick();
        };
        QTRY_COMPARE(prompts->questions.size(), 1);
        QCOMPARE(prompts->questions[0],
                 u"The computer was not running from 12:10 to 13:40 while you were timing."_s);
        QCOMPARE(prompts->choiceButtons[0],
                 (QStringList{u"&Keep the time"_s, u"&End the event at 12:10"_s,
                              u"End at 12:10 and &start anew"_s}));
        QCOMPARE(prompts->escapeChoices[0], 0); // Escape keeps the time

        // Kept, the second sleep with it: no second question, and the time counts on.
        tick();
        QCOMPARE(prompts->questions.size(), 1);
        QVERIFY(form->isTiming());
        QVERIFY(controller().isTicking());
        QCOMPARE(log().rowCount(), 0);
        QCOMPARE(elapsedLabel(), u"02:10:02"_s);

        // A later sleep is a new question.
        prompts->choices.enqueue(0);
        clock->moveWallClockSeconds(3 * 60);
        tick();
        QCOMPARE(prompts->questions.size(), 2);
    }

    void eachAnswerToTheSleepQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("dialogOk");
        QTest::addColumn<EventRows>("rows");
        QTest::addColumn<bool>("timing");
        QTest::addColumn<QTime>("newStart");
        const EventRows endedAt1210 = {{u"12/03/2004"_s, u"12:00:00"_s, u"12:10:00"_s,
                                        u"00:10:00"_s, u"40.00"_s, u"6.67"_s, u""_s}};
        QTest::newRow("keep the time") << 0 << false << EventRows() << true << QTime(12, 0);
        QTest::newRow("end the event") << 1 << true << endedAt1210 << false << QTime();
        QTest::newRow("end it and start anew") << 2 << true << endedAt1210 << true << QTime(13, 41);
        // Cancel gives the row up, as after Stop, once confirmed; the new event starts all the
        // same.
        QTest::newRow("start anew and cancel the row")
            << 2 << false << EventRows() << true << QTime(13, 41);
    }
    void eachAnswerToTheSleepQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, dialogOk);
        QFETCH(EventRows, rows);
        QFETCH(bool, timing);
        QFETCH(QTime, newStart);

        sleepFrom1210To1340();
        clock->advanceSeconds(60); // the user answers a minute later
        prompts->choices.enqueue(answer);
        TDateTime endShown = 0;
        if (answer != 0)
            answerEventDialog(dialogOk, [this, &endShown](EditEventDialog& dialog) {
                endShown = dialog.workingEvent().endTime;
                clock->advanceSeconds(5 * 60); // the user takes a while over the dialog
            });
        const bool givenUp = answer != 0 && !dialogOk;
        if (givenUp)
            prompts->answers << UserPrompts::Answer::Yes;
        QTRY_COMPARE(prompts->choiceButtons.size(), 1);
        if (givenUp)
            QCOMPARE(prompts->questions.last(), u"Discard the timed event of 00:10:00 (£6.67)?"_s);
        QCOMPARE(prompts->dialogsShown, answer == 0 ? 0 : 1);
        if (answer != 0) // the dialog shows the event ending when the computer went to sleep
            QCOMPARE(endShown, DateTimeConversion::fromQDateTime(
                                   QDateTime(QDate(2004, 3, 12), QTime(12, 10))));

        QCOMPARE(log().rowCount(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(log().row(int(i)), rows[i]);
        QCOMPARE(form->isTiming(), timing);
        QCOMPARE(controller().isTicking(), timing);
        QCOMPARE(startButton()->text(),
                 timing ? StringTable::stopCaption() : StringTable::startCaption());
        QCOMPARE(rateBox()->isEnabled(), !timing);
        if (!timing)
            return;
        const TimingSession expected = TimingSession::started(
            DateTimeConversion::fromQDateTime(QDateTime(QDate(2004, 3, 12), newStart)),
            Currency::fromDouble(40));
        QCOMPARE(controller().session(), expected);
        // Timing goes on without a further question.
        tick(60);
        QCOMPARE(elapsedLabel(), newStart == QTime(12, 0) ? u"01:42:00"_s : u"00:06:00"_s);
        QCOMPARE(prompts->questions.size(), givenUp ? 2 : 1);
    }

    void anEventEndedBeforeANightAsleepIsDatedTheDayItEnded() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(17, 0)), u"40"_s);
        tick(70 * 60);
        clock->moveWallClockSeconds(15 * 3600); // closed at 18:10, opened at 9:10 the next day
        prompts->choices.enqueue(1);
        answerEventDialog(true);
        tick();
        QCOMPARE(prompts->questions.value(0),
                 u"The computer was not running from 12/03/2004 18:10 to 13/03/2004 09:10 while "
                 u"you were timing."_s);
        QCOMPARE(log().row(0), EventRow({u"12/03/2004"_s, u"17:00:00"_s, u"18:10:00"_s,
                                         u"01:10:00"_s, u"40.00"_s, u"46.67"_s, u""_s}));
    }

    void theSleepQuestionWaitsForAnOpenDialogAndGivesWayToStop() {
        sleepFrom1210To1340();
        {
            // Another dialog is up: the question waits until it is closed.
            QDialog other(form.get());
            other.setModal(true);
            other.show();
            tick();
            tick();
            QVERIFY(prompts->questions.isEmpty());
        }
        prompts->choices.enqueue(0);
        tick();
        QCOMPARE(prompts->questions.size(), 1);

        // Stop comes first: the question about a stopped event is never asked.
        clock->moveWallClockSeconds(60 * 60);
        controller().tick();
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(14, 45)));
        QCoreApplication::processEvents();
        QCOMPARE(prompts->questions.size(), 1);
        QCOMPARE(log().rowCount(), 1);
    }

    void enterStartsAndStopsFromTheRateBoxAndTheList() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        rateBox()->setFocus();
        QTest::keyClick(rateBox(), Qt::Key_Return);
        QVERIFY(form->isTiming());
        listView()->setFocus();
        answerEventDialog(true);
        QTest::keyClick(listView(), Qt::Key_Enter);
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(rateBox()->text(), QStringLiteral("0.00")); // Enter never entered the text
    }

    void aNewRateIsTypedOverWhereTheFocusIs() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(rateBox()->hasFocus()); // the rate is what a user types first
        run(u"New1"_s);                 // as the start does: the log's rate replaces the text
        QCOMPARE(rateBox()->selectedText(), QStringLiteral("0.00"));
        QTest::keyClicks(rateBox(), QStringLiteral("40"));
        QCOMPARE(rateBox()->text(), QStringLiteral("40"));
    }

    void shortcutsWorkWhileTheBarsAreDisabled() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        QVERIFY(form->isTiming());
        listView()->setFocus();
        answerEventDialog(true); // New offers the event first
        prompts->answers << UserPrompts::Answer::No;
        QTest::keyClick(listView(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 0);
        QVERIFY(form->menuBar()->isEnabled());
    }
};

TARNBY_TEST_MAIN(TestMainWindowRateAndSleep)
#include "tst_MainWindowRateAndSleep.moc"
