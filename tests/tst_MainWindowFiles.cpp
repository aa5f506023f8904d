/*
 * Checks the main window's file handling: open, save, Save As, Clear Log, New, opening from the
 * command line or from a file read ahead, and what happens when reading or writing fails. Each
 * test prepares files in the test folder and queues on prompts the answers and file choices the
 * command will consume in order. It then runs a command by its action name or through a fixture
 * helper. Last, it checks the log's rows, the title, the modified flag, the file's bytes and what
 * prompts recorded, comparing several texts with StringTable's.
 */
#include "MainWindowFixture.h"
#include "TestRunner.h"
#include "core/StringTable.h"

#include <QStatusBar>

#include <sys/stat.h>

// The main window's files: open, save, save as, the questions before a log is replaced.
class TestMainWindowFiles : public MainWindowFixture {
    Q_OBJECT
private slots:
    // init and cleanup wrap each test function in the fixture's setUp and tearDown, so no test
    // sees another's log or queued answers.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void totalsSumTheRowTexts() {
        // Rows whose start time does not read keep the cost they were saved with, so the
        // totals add exactly these texts.
        loadRows(
            {{u"12/03/2004"_s, u"n/a"_s, u"10:00:00"_s, u"20:00:00"_s, u"1.00"_s, u"10.50"_s,
              u""_s},
             {u"12/03/2004"_s, u"n/a"_s, u"10:00:00"_s, u"05:00:00"_s, u"1.00"_s, u"n/a"_s, u""_s},
             {u"12/03/2004"_s, u"n/a"_s, u"10:00:00"_s, u"bad"_s, u"-1.00"_s, u"-0.25"_s, u""_s}});
        // Worked through: the times 20:00:00 and 05:00:00 add to 25:00:00 with the one written
        // "bad" adding nothing, and the costs 10.50 and -0.25 add to £10.25 with "n/a" adding
        // nothing.
        QCOMPARE(totalTime(), QStringLiteral("25:00:00"));
        QCOMPARE(totalCost(), QStringLiteral("£10.25"));
        const QList<ScriptedPrompts::Message> told = prompts->takeMessages();
        QCOMPARE(told.size(), 1); // of the cost that does not read
        // The expected text is StringTable::keptAsWritten for rows.dat with a count of 1, passed
        // through withFullStop.
        QCOMPARE(told[0].text, withFullStop(StringTable::keptAsWritten(path(u"rows.dat"_s), 1)));
    }

    // Clear Log is New: a client's file must never be written over with an empty log.
    void clearLogLeavesAnEmptyUntitledLogAtTheDefaultRate() {
        // The default rate is set to 45 first; the opened file's own rate of 40.00 fills the rate
        // box until Clear Log replaces the log.
        answerPreferences(true, [](QDialog& dialog) {
            dialog.findChild<CalculatorEdit*>(u"cbtnDefaultHourlyRate"_s)->setText(u"45"_s);
        });
        writeFile(path(u"client.dat"_s), exampleFile());
        openLog(path(u"client.dat"_s));
        QCOMPARE(rateBox()->text(), u"40.00"_s);

        // The log is unmodified after opening, so Clear Log asks nothing; it empties the log,
        // names it Untitled at rate 45.00 and leaves client.dat's bytes as they were.
        run(u"ClearLog1"_s);
        QVERIFY(prompts->questions.isEmpty()); // nothing unsaved: nothing to ask
        QCOMPARE(log().rowCount(), 0);
        QCOMPARE(totalCost(), u"£0.00"_s);
        QCOMPARE(form->windowTitle(), u"Untitled - Tarnby"_s);
        QVERIFY(!form->document().isModified());
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        QCOMPARE(rateBox()->text(), u"45.00"_s);
        QCOMPARE(readAll(path(u"client.dat"_s)), exampleFile());

        // The next Save asks for a name: the old file is not the log's any more.
        logOneEvent();
        // An empty file choice cancels the Save As dialog; that Save showed a save dialog at all
        // shows it no longer writes to client.dat, whose bytes are checked once more.
        prompts->fileChoices.enqueue(QString()); // the Save As dialog, cancelled
        run(u"Save1"_s);
        QCOMPARE(prompts->fileDialogs.size(), 2);
        QVERIFY(prompts->fileDialogs.back().forSaving);
        QCOMPARE(readAll(path(u"client.dat"_s)), exampleFile());
    }

    void clearLogAsksAboutUnsavedChangesAndCancelKeepsEverything() {
        writeFile(path(u"client.dat"_s), exampleFile());
        openLog(path(u"client.dat"_s));
        // One logged event makes the log modified, so Clear Log asks to save it; Cancel must keep
        // all three rows, the title, the modified state, Save and the rate of 10 the event was
        // timed at.
        logOneEvent();
        prompts->answers << UserPrompts::Answer::Cancel;
        run(u"ClearLog1"_s);
        QCOMPARE(prompts->questions,
                 QStringList{u"Save changes to %1?"_s.arg(path(u"client.dat"_s))});
        QCOMPARE(log().rowCount(), 3);
        QCOMPARE(form->windowTitle(), u"client.dat - Tarnby"_s);
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
        QCOMPARE(rateBox()->text(), u"10"_s); // as the event was timed at
        QCOMPARE(readAll(path(u"client.dat"_s)), exampleFile());
    }

    void saveAsNamesTheLogAndSaveThenWritesInPlace() {
        logOneEvent();
        prompts->fileChoices.enqueue(path(QStringLiteral("week.dat")));
        run(u"Save1"_s); // untitled: goes through Save As
        // The one dialog recorded is a save dialog proposing the dat suffix; after it the log
        // carries the chosen path and is no longer modified.
        QCOMPARE(prompts->fileDialogs.size(), 1);
        QVERIFY(prompts->fileDialogs[0].forSaving);
        QCOMPARE(prompts->fileDialogs[0].defaultSuffix, QStringLiteral("dat"));
        QCOMPARE(form->windowTitle(), QStringLiteral("week.dat - Tarnby"));
        QCOMPARE(form->document().path(), path(QStringLiteral("week.dat")));
        QVERIFY(!form->document().isModified());
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        const QByteArray expected = dataFile({"10", "12/03/2004", "\t09:00:00", "\t10:00:00",
                                              "\t01:00:00", "\t10.00", "\t10.00", "\t"});
        QCOMPARE(readAll(path(QStringLiteral("week.dat"))), expected);

        logOneEvent();
        // Once named, Save writes in place: no second dialog, and the file grows by the new event.
        run(u"Save1"_s);
        QCOMPARE(prompts->fileDialogs.size(), 1); // no second dialog
        QVERIFY(!form->document().isModified());
        QVERIFY(readAll(path(QStringLiteral("week.dat"))).size() > expected.size());
        QVERIFY(prompts->errors.isEmpty());
    }

    // A pipe is no file to save the log in: refused at once, not first offered to be overwritten.
    void saveAsOntoAPipeIsRefusedBeforeAnyQuestion() {
        logOneEvent();
        const QString pipe = path(QStringLiteral("pipe.dat"));
        // mkfifo with mode 0600 makes a named pipe at the chosen path; choosing it brings one
        // error containing StringTable::isNotARegularFile and no overwrite question, and the log
        // stays untitled and modified.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        prompts->fileChoices.enqueue(pipe);
        run(u"FileSaveAs1"_s);
        QVERIFY(prompts->questions.isEmpty());
        const QStringList errors = prompts->takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.constFirst().contains(StringTable::isNotARegularFile()),
                 qPrintable(errors.constFirst()));
        QVERIFY(form->document().isUntitled());
        QVERIFY(form->document().isModified());
    }

    // Dates that read in either order of day and month are read in the user's, and a line in
    // the status bar says so; nothing to answer.
    void datesOfEitherOrderAreReadInTheUsersAndSaidSo() {
        loadRows({{u"5/11/2026"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"10.00"_s,
                   u"10.00"_s, u"One"_s}});
        // "5/11/2026" reads in either order; the log stores it as 05/11/2026, and the status bar
        // names the file and the d/MM/yyyy order chosen, with no message to dismiss.
        QCOMPARE(log().row(0).at(EventColumn::Date), u"05/11/2026"_s);
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(form->statusBar()->currentMessage(),
                 StringTable::dateOrderChosen().arg(path(u"rows.dat"_s), u"d/MM/yyyy"_s) + u'.');
    }

    void openReadsTheFileAndNamesTheWindow() {
        writeFile(path(QStringLiteral("example.dat")), exampleFile());
        // FileOpen1 takes its path from the queued file choice.
        prompts->fileChoices.enqueue(path(QStringLiteral("example.dat")));
        run(u"FileOpen1"_s);
        QVERIFY(prompts->questions.isEmpty()); // nothing unsaved: no question
        QCOMPARE(form->windowTitle(), QStringLiteral("example.dat - Tarnby"));
        QCOMPARE(log().rowCount(), 2);
        QCOMPARE(rateBox()->text(), QStringLiteral("40.00"));
        // The example file's two events total 02:00:30 and £57.83.
        QCOMPARE(totalTime(), QStringLiteral("02:00:30"));
        QCOMPARE(totalCost(), QStringLiteral("£57.83"));
        QVERIFY(!form->document().isModified());
        QVERIFY(!action(u"Save1"_s)->isEnabled());

        // Saved again unchanged, it is the same file byte for byte.
        saveLogAs(path(QStringLiteral("again.dat")));
        QVERIFY(prompts->questions.isEmpty()); // a new name: nothing to overwrite
        // Reading then writing must keep every byte, so the unchanged log saved under a new name
        // equals the example file.
        QCOMPARE(readAll(path(QStringLiteral("again.dat"))), exampleFile());
    }

    void anInvalidFileChangesNothing() {
        // The log holds one unsaved event; No to the save question lets the open go on, the file
        // is rejected with one beep and one message, and the log keeps its row, title and modified
        // state.
        logOneEvent();
        writeFile(path(QStringLiteral("other.txt")),
                  "tarnby data file - play with this file at your peril\r\n");
        prompts->answers.enqueue(UserPrompts::Answer::No);
        openLog(path(QStringLiteral("other.txt")));
        QCOMPARE(prompts->beeps, 1);
        const QList<ScriptedPrompts::Message> told = prompts->takeMessages();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].text,
                 QStringLiteral("The file \"%1\" does not seem to be a valid Tarnby file")
                     .arg(path(QStringLiteral("other.txt"))));
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QVERIFY(form->document().isModified());
    }

    void readFailuresLeaveWhatWasReadAndAnUntitledLog_data() {
        // Each row gives the bytes to read, the rows left shown after the failure and the rate
        // then shown: a header alone leaves no rows and 0.00, the other two each one row at 40.00.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("rate");
        QTest::newRow("header only") << dataFile({}) << 0 << "0.00";
        QTest::newRow("empty line among rows")
            << dataFile({"40.00", "12/03/2004", "\t09:00:00", "\t10:30:00", "\t01:30:00", "\t25.0",
                         "\t37.5", "\tx", "", "12/03/2004"})
            << 1 << "40.00";
        QTest::newRow("row without rate and cost")
            << dataFile({"40.00", "12/03/2004", "\t09:00:00", "\t10:30:00"}) << 1 << "40.00";
    }
    void readFailuresLeaveWhatWasReadAndAnUntitledLog() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rows);
        QFETCH(QString, rate);
        // After a failed read what was read stays shown, but the log is untitled and unmodified,
        // so the broken file is not the log's; the single error names it.
        logOneEvent();
        writeFile(path(QStringLiteral("broken.dat")), bytes);
        prompts->answers.enqueue(UserPrompts::Answer::No);
        openLog(path(QStringLiteral("broken.dat")));
        const QStringList errors = prompts->takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains(path(QStringLiteral("broken.dat"))));
        QCOMPARE(log().rowCount(), rows);
        QCOMPARE(rateBox()->text(), rate);
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QVERIFY(!form->document().isModified());
    }

    void yesMeansSave_data() {
        // choice is the file picked in the save dialog, empty for a cancelled one; overwrite is
        // the answer to the replace question; reset says whether New went on and emptied the log.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("reset");
        QTest::newRow("save dialog cancelled") << QString() << false << false;
        QTest::newRow("overwrite declined") << QStringLiteral("existing.dat") << false << false;
        QTest::newRow("overwrite accepted") << QStringLiteral("existing.dat") << true << true;
        QTest::newRow("new file") << QStringLiteral("fresh.dat") << false << true;
    }
    void yesMeansSave() {
        QFETCH(QString, choice);
        QFETCH(bool, overwrite);
        QFETCH(bool, reset);
        writeFile(path(QStringLiteral("existing.dat")), "old");
        logOneEvent();
        prompts->answers.enqueue(UserPrompts::Answer::Yes); // save changes?
        // The overwrite answer is queued only when the chosen file exists, since only then is the
        // question asked, and an unused answer would be left queued.
        if (choice == QStringLiteral("existing.dat"))
            prompts->answers.enqueue(overwrite ? UserPrompts::Answer::Yes
                                               : UserPrompts::Answer::No);
        // Yes to New's save question leads to Save As; New resets the log only when that save
        // wrote a file, else existing.dat keeps its old bytes.
        prompts->fileChoices.enqueue(choice.isEmpty() ? QString() : path(choice));
        run(u"New1"_s);
        QCOMPARE(log().rowCount(), reset ? 0 : 1);
        QCOMPARE(form->document().isModified(), !reset);
        if (!reset)
            QCOMPARE(readAll(path(QStringLiteral("existing.dat"))), QByteArray("old"));
        else
            QVERIFY(readAll(path(choice)).startsWith("Tarnby Data File"));
        QVERIFY(prompts->errors.isEmpty());
    }

    void aFailedSaveReportsAndStopsTheCommand() {
        logOneEvent();
        prompts->answers.enqueue(UserPrompts::Answer::Yes);
        // The folder does not exist, so the save fails with one error naming log.dat and New
        // stops, leaving the event, the modified state, Save and the Untitled title.
        prompts->fileChoices.enqueue(path(QStringLiteral("no/such/folder/log.dat")));
        run(u"New1"_s);
        const QStringList errors = prompts->takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains(QStringLiteral("log.dat")));
        QCOMPARE(log().rowCount(), 1); // New did not go on
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
    }

    void replacingTheLogWhileTimingOffersTheEventFirst_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("new") << u"new"_s;
        QTest::newRow("open") << u"open"_s;
        QTest::newRow("dropped file") << u"drop"_s;
    }
    void replacingTheLogWhileTimingOffersTheEventFirst() {
        QFETCH(QString, command);
        writeFile(path(u"example.dat"_s), exampleFile());
        showAndSettle();
        // replace runs the chosen command while timing: Ctrl+N, an open through the fixture, or a
        // file dropped on the window.
        const auto replace = [&] {
            if (command == u"new")
                QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier); // bars rest
            else if (command == u"open")
                openLog(path(u"example.dat"_s));
            else
                dropFile(path(u"example.dat"_s));
        };
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"10"_s);
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));

        // Cancel in Edit Event cancels the command: the timing and the log go on.
        answerEventDialog(false);
        // Cancel in the event dialog cancels the whole command before any save question is asked.
        replace();
        QVERIFY(form->isTiming());
        QCOMPARE(log().rowCount(), 0);
        QCOMPARE(form->windowTitle(), u"Untitled - Tarnby"_s);
        QVERIFY(prompts->questions.isEmpty());

        // OK logs it; then the log's changes are asked about, as at Exit.
        answerEventDialog(true);
        // OK logs the hour at rate 10 as cost 10.00; Cancel to the following save question then
        // stops the command, so timing has ended and the event stays in the log, which is not
        // replaced.
        prompts->answers << UserPrompts::Answer::Cancel;
        replace();
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(log().row(0).at(EventColumn::Cost), u"10.00"_s);
        QCOMPARE(prompts->questions, QStringList{u"Save changes to Untitled?"_s});
    }

    void theCommandLineOpensAnExistingFileOnly() {
        // A missing file leaves the untitled log, without a word.
        form->setStartupFile(path(QStringLiteral("missing.dat")));
        showAndSettle();
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(prompts->errors.isEmpty());

        writeFile(path(QStringLiteral("example.dat")), exampleFile());
        // Built again so the file that exists is opened at the first show, as from the command
        // line.
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        form->setStartupFile(path(QStringLiteral("example.dat")));
        showAndSettle();
        QCOMPARE(form->windowTitle(), QStringLiteral("example.dat - Tarnby"));
    }

    // The log named at start is read while the splash shows; the window opens what was read.
    void theCommandLineFileReadAheadIsWhatOpens() {
        writeFile(path(u"example.dat"_s), exampleFile());
        // LogFileReadAhead reads the file while the test polls isDone; the window, given that
        // object, must show what it holds, not the file rewritten afterwards, so two rows show and
        // fileChangedOnDisk reports the rewrite.
        auto readAhead = std::make_shared<LogFileReadAhead>(path(u"example.dat"_s), british(), 2);
        QTRY_VERIFY(readAhead->isDone());
        writeFile(path(u"example.dat"_s), dataFile({"10.00"})); // changed since it was read
        form->setStartupFile(path(u"example.dat"_s), readAhead);
        showAndSettle();
        QCOMPARE(form->windowTitle(), u"example.dat - Tarnby"_s);
        QCOMPARE(log().rowCount(), 2);
        QVERIFY(form->document().fileChangedOnDisk());
        // A use_count of 1 means only the test's pointer is left, so the window released its share
        // after taking the log.
        QCOMPARE(readAhead.use_count(), 1); // the window let it go
    }
};

TARNBY_TEST_MAIN(TestMainWindowFiles)
#include "tst_MainWindowFiles.moc"
