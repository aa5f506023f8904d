#include "MainWindowFixture.h"
#include "TestRunner.h"
#include "core/RecoveryQuestion.h"

// The main window after a run that died: what its journal kept is offered back, once.
class TestMainWindowRecovery : public MainWindowFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void anEventTimedWhenTheProgramDiedIsLoggedFromItsStartToLastSeen() {
        dieWhileTimingInWorkDat();
        // Cancel in the dialog goes back to the question; the second time it is logged.
        prompts->choices << 0 << 0;
        answerEventDialog(false);
        WorkingEvent offered;
        answerEventDialog(true, [&](EditEventDialog& dialog) { offered = dialog.workingEvent(); });
        recovery().offer();

        QCOMPARE(prompts->choiceButtons.size(), 2);
        QCOMPARE(prompts->choiceButtons.front(), eventChoices());
        QCOMPARE(prompts->escapeChoices.front(), UserPrompts::mustChoose); // Escape would lose it
        const QString question = prompts->questions.front();
        QVERIFY2(question.contains(u"Started: 12/03/2004 09:00:00\nLast seen running: 12/03/2004 "
                                   u"10:15:00\nHourly rate: £40.00"),
                 qPrintable(question));
        QCOMPARE(offered.startTime, at(9, 0));
        QCOMPARE(offered.endTime, at(10, 15));
        QCOMPARE(offered.hourlyRate, Currency::fromDouble(40));
        // Into the log it was timed for, which the window opens again.
        QCOMPARE(form->document().path(), path(u"work.dat"_s));
        QCOMPARE(log().rowCount(), 3);
        QCOMPARE(log().row(2), EventRow({u"12/03/2004"_s, u"09:00:00"_s, u"10:15:00"_s,
                                         u"01:15:00"_s, u"40.00"_s, u"50.00"_s, u""_s}));
        QVERIFY(form->document().isModified());
        QVERIFY(!form->isTiming());
        QVERIFY(prompts->errors.isEmpty());

        // Logged, the event is not offered again: only the changes it made to the log are.
        dieAndStartAgain();
        prompts->answers << UserPrompts::Answer::No;
        recovery().offer();
        QCOMPARE(prompts->questions,
                 QStringList{u"Restore unsaved changes to work.dat from 10:20:00?"_s});
    }

    /// The user had left at 10:05, and the dying run's journal kept it: Log It ends the event
    /// then; Resume times it on and asks about the time away at once.
    void anAbsenceWhenTheProgramDiedIsOfferedWithItsEvent_data() {
        QTest::addColumn<int>("choice");
        QTest::newRow("logged") << 0;
        QTest::newRow("resumed") << 1;
    }
    void anAbsenceWhenTheProgramDiedIsOfferedWithItsEvent() {
        QFETCH(int, choice);
        dieWhileTimingInWorkDat();
        const QDir folder(recoveryFolder->path());
        const QString running =
            folder.filePath(folder.entryList({u"*.running"_s}, QDir::Files).value(0));
        RunningEventRecord record = RecoveryRecords::runningEventFrom(readAll(running)).value();
        record.awaySince = at(10, 5);
        writeFile(running, RecoveryRecords::toBytes(record));

        prompts->choices << choice;
        WorkingEvent offered;
        const auto keepOffered = [&](EditEventDialog& dialog) { offered = dialog.workingEvent(); };
        if (choice == 0)
            answerEventDialog(true, keepOffered);
        recovery().offer();
        QVERIFY2(prompts->questions.value(0).contains(
                     u"Started: 12/03/2004 09:00:00\nAway from the computer since: 12/03/2004 "
                     u"10:05:00\nLast seen running: 12/03/2004 10:15:00"),
                 qPrintable(prompts->questions.value(0)));
        if (choice == 1) {
            QVERIFY(form->isTiming());
            prompts->choices << 1; // End the event at 10:05
            answerEventDialog(true, keepOffered);
            tick();
            QTRY_COMPARE(prompts->questions.size(), 2);
            QCOMPARE(
                prompts->questions[1],
                u"You were away from the computer from 10:05 to 10:20 while you were timing."_s);
            QTRY_VERIFY(!form->isTiming());
        }
        QCOMPARE(offered.endTime, at(10, 5));
        QCOMPARE(log().row(2).at(2), u"10:05:00"_s);
    }

    void anEventTimedWhenTheProgramDiedCanBeResumedOrDiscarded_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("timing");
        QTest::newRow("resumed") << 1 << true;
        QTest::newRow("discarded") << 2 << false;
    }
    void anEventTimedWhenTheProgramDiedCanBeResumedOrDiscarded() {
        QFETCH(int, choice);
        QFETCH(bool, timing);
        dieWhileTimingInWorkDat();
        prompts->choices << choice;
        recovery().offer();
        QCOMPARE(form->isTiming(), timing);
        QVERIFY(!form->document().isModified());
        if (timing) { // from its first start, at its rate, in its log
            QCOMPARE(controller().session().startTime(), at(9, 0));
            QCOMPARE(controller().session().hourlyRate(), Currency::fromDouble(40));
            QCOMPARE(rateBox()->text(), u"40.00"_s);
            QCOMPARE(elapsedLabel(), u"01:20:00"_s);
            QCOMPARE(form->document().path(), path(u"work.dat"_s));
        } else {
            QCOMPARE(form->windowTitle(), u"Untitled - Tarnby"_s);
        }

        // Either way the old record is gone: only a resumed event is offered again, by the run
        // that resumed it.
        dieAndStartAgain();
        if (timing)
            prompts->choices << 2;
        recovery().offer();
        QCOMPARE(prompts->questions.size(), timing ? 1 : 0);
    }

    void unsavedChangesLeftWhenTheProgramDiedCanBeRestored_data() {
        QTest::addColumn<UserPrompts::Answer>("answer");
        QTest::newRow("restored") << UserPrompts::Answer::Yes;
        QTest::newRow("given up") << UserPrompts::Answer::No;
        QTest::newRow("left for later") << UserPrompts::Answer::Cancel;
    }
    void unsavedChangesLeftWhenTheProgramDiedCanBeRestored() {
        QFETCH(UserPrompts::Answer, answer);
        keepAJournal();
        writeFile(path(u"work.dat"_s), exampleFile());
        openLog(path(u"work.dat"_s));
        logOneEvent(); // OK in the dialog keeps the log at once
        const QByteArray typed = LogFile::toBytes(form->document().rateText(), log().rows());
        dieAndStartAgain();

        prompts->answers << answer;
        recovery().offer();
        QCOMPARE(prompts->questions,
                 QStringList{u"Restore unsaved changes to work.dat from 10:00:00?"_s});
        if (answer == UserPrompts::Answer::Yes) {
            QCOMPARE(form->windowTitle(), u"work.dat - Tarnby"_s);
            QVERIFY(form->document().isModified());
            QCOMPARE(log().rowCount(), 3);
            QCOMPARE(totalTime(), u"03:00:30"_s);
            run(u"Save1"_s); // where it belongs, with no dialog
            QCOMPARE(readAll(path(u"work.dat"_s)), typed);
            QVERIFY(!form->document().isModified());
        } else {
            QCOMPARE(form->windowTitle(), u"Untitled - Tarnby"_s);
            QCOMPARE(log().rowCount(), 0);
        }

        // Left for later, it is offered at the next start; otherwise it is gone.
        dieAndStartAgain();
        const bool offeredAgain = answer == UserPrompts::Answer::Cancel;
        if (offeredAgain)
            prompts->answers << UserPrompts::Answer::No;
        recovery().offer();
        QCOMPARE(prompts->questions.size(), offeredAgain ? 1 : 0);
        QVERIFY(prompts->errors.isEmpty());
    }

    void theCommandLineFileOpensOnceTheOffersAreAnswered() {
        keepAJournal();
        writeFile(path(u"work.dat"_s), exampleFile());
        writeFile(path(u"other.dat"_s), dataFile({"10.00"}));
        openLog(path(u"work.dat"_s));
        logOneEvent();
        dieAndStartAgain();

        // Another file: the restored changes are not dropped unasked.
        form->setStartupFile(path(u"other.dat"_s));
        prompts->answers << UserPrompts::Answer::Yes << UserPrompts::Answer::No;
        form->show();
        QTRY_COMPARE(form->windowTitle(), u"other.dat - Tarnby"_s);
        QCOMPARE(prompts->questions,
                 QStringList({u"Restore unsaved changes to work.dat from 10:00:00?"_s,
                              u"Save changes to %1?"_s.arg(path(u"work.dat"_s))}));

        // The restored log itself: it is not read again over its changes.
        openLog(path(u"work.dat"_s));
        logOneEvent();
        dieAndStartAgain();
        form->setStartupFile(path(u"work.dat"_s));
        prompts->answers << UserPrompts::Answer::Yes;
        form->show();
        QTRY_COMPARE(prompts->questions.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(form->windowTitle(), u"work.dat - Tarnby"_s);
        QCOMPARE(log().rowCount(), 3);
        QVERIFY(form->document().isModified());
    }

    // Each way of ending the timing and the changes leaves nothing for a later start to offer.
    void nothingIsOfferedAfterWorkEndsNormally_data() {
        QTest::addColumn<QString>("ending");
        for (const char* ending :
             {"Stop, OK, Save", "Stop, Cancel", "New, OK, No", "Open, OK, No", "close, OK, No"})
            QTest::newRow(ending) << QString::fromUtf8(ending);
    }
    void nothingIsOfferedAfterWorkEndsNormally() {
        QFETCH(QString, ending);
        keepAJournal();
        writeFile(path(u"other.dat"_s), exampleFile());
        logOneEvent();
        startAt(QDateTime(QDate(2004, 3, 12), QTime(11, 0)), u"10"_s);
        if (ending == u"Stop, OK, Save") {
            stopAt(QDateTime(QDate(2004, 3, 12), QTime(12, 0)));
            prompts->fileChoices << path(u"saved.dat"_s);
            run(u"Save1"_s);
        } else if (ending == u"Stop, Cancel") {
            // While the dialog is open the event is still kept, its end as "last seen".
            bool keptMeanwhile = false;
            prompts->dialogScript.enqueue([&](QDialog& dialog) {
                journal->flush();
                keptMeanwhile = !QDir(recoveryFolder->path())
                                     .entryList({u"*.running"_s}, QDir::Files)
                                     .isEmpty();
                dialog.reject();
                return int(QDialog::Rejected);
            });
            clock->set(QDateTime(QDate(2004, 3, 12), QTime(12, 0)));
            prompts->answers << UserPrompts::Answer::Yes; // the hour timed is given up
            startButton()->click();
            journal->flush();
            QVERIFY(keptMeanwhile);
            prompts->answers << UserPrompts::Answer::No; // the first event is still unsaved
            run(u"New1"_s);
        } else {
            // The event is offered in Edit Event first, then the changes.
            answerEventDialog(true);
            prompts->answers << UserPrompts::Answer::No;
            if (ending == u"New, OK, No")
                run(u"New1"_s);
            else if (ending == u"Open, OK, No")
                openLog(path(u"other.dat"_s));
            else
                QVERIFY(form->close());
        }
        QVERIFY(!form->isTiming());
        dieAndStartAgain();
        recovery().offer();
        QCOMPARE(prompts->questions, QStringList());
    }

    // Forty runs that died are one question, not forty: go through their work, discard it all,
    // or leave it all for the next start.
    void theWorkOfSeveralRunsIsOneQuestion_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("offeredAgain");
        QTest::newRow("one by one") << 0 << 1 + 12 + 1 << false;
        QTest::newRow("discard all") << 1 << 1 << false;
        QTest::newRow("later") << 2 << 1 << true;
    }
    void theWorkOfSeveralRunsIsOneQuestion() {
        QFETCH(int, choice);
        QFETCH(int, questions);
        QFETCH(bool, offeredAgain);
        keepAJournal();
        leaveRunsThatDied(12);
        prompts->choices << choice;
        if (choice == 0) {
            for (int run = 0; run < 12; ++run)
                prompts->answers << UserPrompts::Answer::No;
            prompts->choices << 2; // the event: Discard
        }
        recovery().offer();

        QCOMPARE(prompts->questions.size(), questions);
        const QString question = prompts->questions.front();
        QVERIFY2(question.startsWith(u"12 runs of Tarnby ended without closing and left this "
                                     u"work behind:\n\nUnsaved changes to run"_s) &&
                     question.contains(u"\nand 4 more\n\nGo through it one piece at a time to "
                                       u"restore or discard each, or discard it all?"_s),
                 qPrintable(question));
        QCOMPARE(prompts->choiceButtons.front(),
                 QStringList({u"&One by One"_s, u"Discard &All"_s, u"&Later"_s}));
        QCOMPARE(prompts->escapeChoices.front(), 2); // Escape leaves it all as it is
        QVERIFY(prompts->errors.isEmpty());

        dieAndStartAgain();
        if (offeredAgain)
            prompts->choices << 2;
        recovery().offer();
        QCOMPARE(prompts->questions.size(), offeredAgain ? 1 : 0);
    }

    void journalFilesThatDoNotReadAreMovedAsideAndTold() {
        keepAJournal();
        const QString pipe = QDir(recoveryFolder->path()).filePath(u"1-gone.running"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        recovery().offer(); // would wait for a writer, were the pipe opened
        const QList<ScriptedPrompts::Message> told = prompts->takeMessages();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].icon, UserPrompts::Icon::Warning);
        QCOMPARE(told[0].text,
                 u"Tarnby could not read some of what it keeps in case it ends unexpectedly, and "
                 u"has moved it aside:\n\n\"%1\": It is not an ordinary file but a device, pipe "
                 u"or socket. It is now \"%1.damaged\"."_s.arg(pipe));
        QVERIFY(prompts->questions.isEmpty());

        dieAndStartAgain();
        recovery().offer();
        QVERIFY(prompts->messages.isEmpty()); // told once
    }

    // Thousands of damaged files, and a folder named as a journal's file, are set aside at once
    // and told in one message that keeps to the screen: the first few, then all in its details.
    void manyDamagedJournalFilesAreToldInOneMessage() {
        keepAJournal();
        const QDir folder(recoveryFolder->path());
        constexpr int damaged = 3000;
        for (int i = 0; i < damaged; ++i)
            writeFile(folder.filePath(u"junk%1.unsaved"_s.arg(i, 5, 10, QChar(u'0'))), "junk");
        QVERIFY(folder.mkdir(u"folder.running"_s));
        recovery().offer();
        const QList<ScriptedPrompts::Message> messages = prompts->takeMessages();
        QCOMPARE(messages.size(), 1);
        const ScriptedPrompts::Message& message = messages.constFirst();
        QCOMPARE(message.text.count(u'\n'), 2 + RecoveryQuestion::setAsideShown);
        QVERIFY2(message.text.endsWith(u"... and %1 more, all listed in the details."_s.arg(
                     damaged + 1 - RecoveryQuestion::setAsideShown)),
                 qPrintable(message.text));
        QCOMPARE(message.details.count(u'\n'), damaged);
        QVERIFY(message.details.contains(u"folder.running\": "_s));
        QVERIFY(QFileInfo(folder.filePath(u"folder.running.damaged"_s)).isDir());
        QVERIFY(!QFileInfo::exists(folder.filePath(u"junk00000.unsaved"_s)));
        QVERIFY(prompts->questions.isEmpty());
    }

    void aRestoredLogThatWasCutShortSaysSo() {
        keepAJournal();
        writeFile(path(u"work.dat"_s), exampleFile());
        openLog(path(u"work.dat"_s));
        logOneEvent();
        journal->flush();
        const QString kept = keptLogPath();
        dieAndStartAgain();
        QVERIFY(QFile::resize(kept, QFileInfo(kept).size() - 2)); // its last line end

        prompts->answers << UserPrompts::Answer::Yes;
        recovery().offer();
        QCOMPARE(log().rowCount(), 3);
        const QList<ScriptedPrompts::Message> told = prompts->takeMessages();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].text,
                 u"The unsaved changes to work.dat were cut short when they were kept: the last "
                 u"event may be incomplete, and any after it are missing. Please check the log "
                 u"before saving it."_s);
    }

    void aLogoutAsksAsACloseDoesAndTheJournalCoversTheRest() {
        keepAJournal();
        logOneEvent();
        prompts->answers << UserPrompts::Answer::Cancel;
        QVERIFY(!form->prepareForSessionEnd(true)); // Cancel cancels the logout
        QVERIFY(form->document().isModified());

        // Not allowed to ask: nothing is asked, and the journal holds the changes.
        QVERIFY(form->prepareForSessionEnd(false));
        QCOMPARE(prompts->questions.size(), 1);
        dieAndStartAgain();
        prompts->answers << UserPrompts::Answer::Yes;
        recovery().offer();
        QCOMPARE(log().rowCount(), 1);

        // No to saving: the changes are given up, and the close that follows asks nothing.
        prompts->answers << UserPrompts::Answer::No;
        QVERIFY(form->prepareForSessionEnd(true));
        QVERIFY(!form->document().isModified());
        QVERIFY(form->close());
        QCOMPARE(prompts->questions.size(), 2);
        dieAndStartAgain();
        recovery().offer();
        QCOMPARE(prompts->questions, QStringList());
    }
};

TARNBY_TEST_MAIN(TestMainWindowRecovery)
#include "tst_MainWindowRecovery.moc"
