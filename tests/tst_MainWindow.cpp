/*
 * Tests the main window through MainWindowFixture, whose setUp and tearDown frame every test and
 * whose helpers type the rate, set the clock, press Start/Stop, load and select rows and run
 * actions by object name. controller().tick() stands in for the timer. The Edit Event dialog is
 * answered by what a test queues beforehand with answerEventDialog or prompts->dialogScript, and
 * dialogsShown counts the dialogs opened. Expected texts are British: a pound sign and day-first
 * dates.
 */
#include "MainWindowFixture.h"
#include "TestRunner.h"

// The main window: its start, timing an event, the Edit Event dialog it opens, and the tray.
class TestMainWindow : public MainWindowFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void startsIdleAndUntitled() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QCOMPARE(startButton()->text(), StringTable::startCaption());
        QCOMPARE(rateBox()->text(), QStringLiteral("0.00"));
        QCOMPARE(elapsedLabel(), QStringLiteral("00:00:00"));
        QCOMPARE(costLabel(), QStringLiteral("£0.00"));
        QCOMPARE(totalTime(), QStringLiteral("00:00:00"));
        QCOMPARE(totalCost(), QStringLiteral("£0.00"));
        QCOMPARE(log().headerData(4, Qt::Horizontal).toString(), QStringLiteral("Hourly Rate £"));
        QCOMPARE(log().headerData(5, Qt::Horizontal).toString(), QStringLiteral("Cost £"));
        QVERIFY(!form->document().isModified());
        // A hint with a bar: the short part is the tool tip, the long part the status tip.
        QCOMPARE(action(u"New1"_s)->toolTip(), QStringLiteral("New"));
        QCOMPARE(action(u"New1"_s)->statusTip(), QStringLiteral("Creates a new Event Log"));
        // Export1's hint has no short part, so its tool tip and status tip carry the same text.
        QCOMPARE(action(u"Export1"_s)->toolTip(), QStringLiteral("Export the Event Log"));
        QCOMPARE(action(u"Export1"_s)->statusTip(), QStringLiteral("Export the Event Log"));
        QCOMPARE(action(u"New1"_s)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        // Save stays disabled until the document changes, while Export is available even with an
        // empty log.
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        QVERIFY(action(u"Export1"_s)->isEnabled());
        // The & marks the u as the menu accelerator.
        QCOMPARE(action(u"CustomizeActionBars1"_s)->text(), u"C&ustomize..."_s);
        // The tool bar as it first shows, with the separators (empty names) between groups.
        QStringList items;
        for (const QAction* item : child<QToolBar>(u"ActionToolBar"_s)->actions())
            items << item->objectName();
        QCOMPARE(items, (QStringList{u"New1"_s, u"FileOpen1"_s, u"Save1"_s, u"FileSaveAs1"_s,
                                     QString(), u"PrintDlg1"_s, u"FilePrintSetup1"_s, QString(),
                                     u"EditCut1"_s, u"EditCopy1"_s, u"EditPaste1"_s, QString(),
                                     u"ClearLog1"_s, QString(), u"HelpContents1"_s}));
    }

    // The first show is at 600 by 384 design units times the screen's scale, and each column must
    // be at least as wide as its heading's size hint; a failure names the heading that was cut.
    void theFirstStartOpensAtTheDesignSizeWithNoHeadingCut() {
        showAndSettle();
        const double scale = DesignMetrics::scale(*form);
        QCOMPARE(form->size(),
                 QSize(DesignMetrics::scaled(scale, 600), DesignMetrics::scaled(scale, 384)));
        for (int column = 0; column < EventColumn::Count; ++column)
            QVERIFY2(listView()->columnWidth(column) >=
                         listView()->horizontalHeader()->sectionSizeHint(column),
                     qPrintable(log().headerData(column, Qt::Horizontal).toString()));
    }

    void startDisablesTheBarsAndStopReturnsToIdle() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("25"));
        QVERIFY(form->isTiming());
        QCOMPARE(startButton()->toolTip(), StringTable::stopHint());
        // controller().isTicking() and tick() take the place of a timer: the test ticks after
        // moving the clock instead of waiting.
        QVERIFY(controller().isTicking());
        QVERIFY(!rateBox()->isEnabled());
        QVERIFY(!form->menuBar()->isEnabled());
        QVERIFY(!child<QToolBar>(u"ActionToolBar"_s)->isEnabled());
        QVERIFY(action(u"New1"_s)->isEnabled()); // the actions themselves stay enabled

        // Ninety minutes at 25 an hour gives £37.50.
        clock->advanceSeconds(90 * 60);
        controller().tick();
        QCOMPARE(elapsedLabel(), QStringLiteral("01:30:00"));
        QCOMPARE(costLabel(), QStringLiteral("£37.50"));

        stopAt(QDateTime(QDate(2004, 3, 12), QTime(10, 30)));
        QVERIFY(!form->isTiming());
        QVERIFY(!controller().isTicking());
        QVERIFY(rateBox()->isEnabled());
        QVERIFY(form->menuBar()->isEnabled());
        QCOMPARE(startButton()->toolTip(), StringTable::startHint());
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(log().row(0), EventRow({u"12/03/2004"_s, u"09:00:00"_s, u"10:30:00"_s,
                                         u"01:30:00"_s, u"25.00"_s, u"37.50"_s, u""_s}));
        QCOMPARE(totalTime(), QStringLiteral("01:30:00"));
        QCOMPARE(totalCost(), QStringLiteral("£37.50"));
        QVERIFY(form->document().isModified());
    }

    // A reflex Esc after Stop must not lose timed work: beyond a minute it is asked about, and
    // No goes back to the dialog as the user left it.
    void cancelAfterStopAsksBeforeGivingTimedWorkUp_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("question"); // none: given up unasked
        // Exactly 60 seconds is given up unasked, while 61 is asked about. At 40 an hour, 61
        // seconds cost 40 × 61 / 3600 = 0.677…, shown as £0.68, and 8025 seconds are 02:13:45
        // costing 89.166…, shown as £89.17.
        QTest::newRow("a minute") << 60 << QString();
        QTest::newRow("a minute and a second")
            << 61 << u"Discard the timed event of 00:01:01 (£0.68)?"_s;
        QTest::newRow("over two hours")
            << 8025 << u"Discard the timed event of 02:13:45 (£89.17)?"_s;
    }
    void cancelAfterStopAsksBeforeGivingTimedWorkUp() {
        QFETCH(int, seconds);
        QFETCH(QString, question);
        const QDateTime nine(QDate(2004, 3, 12), QTime(9, 0));
        startAt(nine, u"40"_s);
        clock->set(nine.addSecs(seconds));
        controller().tick();
        bool keptAsLeft = true;
        // The script types "Design" and, where a question is due, queues No then Yes. The first
        // Esc is answered No and must leave the dialog open with its text kept; the second is
        // answered Yes and closes it, so the question is expected twice.
        prompts->dialogScript.enqueue([&](QDialog& dialog) {
            dialog.show();
            auto* comments = dialog.findChild<QLineEdit*>(u"edtComments"_s);
            QTest::keyClicks(comments, u"Design"_s);
            if (!question.isEmpty()) {
                prompts->answers << UserPrompts::Answer::No << UserPrompts::Answer::Yes;
                QTest::keyClick(comments, Qt::Key_Escape);
                keptAsLeft = dialog.isVisible() && comments->text() == u"Design"_s;
            }
            QTest::keyClick(comments, Qt::Key_Escape);
            // If Esc left the dialog open, the script reports Accepted, which would log a row and
            // fail the row count below; otherwise it passes on the dialog's own result.
            return dialog.isVisible() ? int(QDialog::Accepted) : dialog.result();
        });
        // Clicking Start/Stop while timing stops and opens the dialog the script answers.
        startButton()->click();
        QVERIFY(keptAsLeft);
        const QStringList asked =
            question.isEmpty() ? QStringList() : QStringList{question, question};
        QCOMPARE(prompts->questions, asked);
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 0);
        QVERIFY(!form->document().rowsModified()); // only the rate typed has changed
        // Given up, its time and money go from the panel as well.
        QCOMPARE(elapsedLabel(), u"00:00:00"_s);
        QCOMPARE(costLabel(), u"£0.00"_s);
        QVERIFY(prompts->errors.isEmpty());
    }

    void theDialogsValuesMakeTheRow() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        // The dialog's rate of 25 replaces the 10 typed at start, so 1.5 hours cost 37.50, and the
        // comment comes from the dialog too.
        answerEventDialog(true, [](EditEventDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("edtComments"))
                ->setText(QStringLiteral("Design review"));
            dialog.findChild<QLineEdit*>(QStringLiteral("reHourlyRate"))
                ->setText(QStringLiteral("25"));
        });
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 30)));
        startButton()->click();
        QCOMPARE(log().row(0),
                 EventRow({u"12/03/2004"_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s, u"25.00"_s,
                           u"37.50"_s, u"Design review"_s}));
        QCOMPARE(costLabel(), QStringLiteral("£37.50")); // the live display shows the final figures
        QCOMPARE(totalCost(), QStringLiteral("£37.50"));
    }

    // Editing an existing row shows its rate as stored and changes only what the dialog changed:
    // date, times and cost stay, and Save becomes available.
    void doubleClickEditsTheSelectedRowAndKeepsItsDate() {
        loadRows({{u"01/02/2003"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"25.14"_s,
                   u"25.14"_s, u"old"_s}});
        selectRow(0);
        QString shownRate;
        answerEventDialog(true, [&shownRate](EditEventDialog& dialog) {
            shownRate = dialog.findChild<QLineEdit*>(QStringLiteral("reHourlyRate"))->text();
            dialog.findChild<QLineEdit*>(QStringLiteral("edtComments"))
                ->setText(QStringLiteral("new"));
        });
        run(u"EditEvent1"_s);
        QCOMPARE(shownRate, QStringLiteral("25.14"));
        QCOMPARE(log().row(0), EventRow({u"01/02/2003"_s, u"09:00:00"_s, u"10:00:00"_s,
                                         u"01:00:00"_s, u"25.14"_s, u"25.14"_s, u"new"_s}));
        QCOMPARE(totalCost(), QStringLiteral("£25.14"));
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
    }

    // An end of 01:00 before a start of 23:00 is read as crossing midnight, so accepting the
    // dialog unchanged keeps two hours and 20.00.
    void doubleClickAcrossMidnightKeepsTheEventsTrueSpan() {
        loadRows({{u"01/02/2003"_s, u"23:00:00"_s, u"01:00:00"_s, u"02:00:00"_s, u"10.00"_s,
                   u"20.00"_s, u""_s}});
        selectRow(0);
        answerEventDialog(true);
        run(u"EditEvent1"_s);
        QCOMPARE(log().row(0).at(EventColumn::ElapsedTime), QStringLiteral("02:00:00"));
        QCOMPARE(log().row(0).at(EventColumn::Cost), QStringLiteral("20.00"));
    }

    // A start time that does not read is offered as the clock's time of day, 09:00:00, and written
    // back when the dialog is accepted.
    void doubleClickReadsAnUnreadableTimeAsTheTimeOfDayNow() {
        loadRows({{u"01/02/2003"_s, u"n/a"_s, u"10:00:00"_s, u"01:00:00"_s, u"10.00"_s, u"10.00"_s,
                   u""_s}});
        selectRow(0);
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(9, 0)));
        answerEventDialog(true);
        run(u"EditEvent1"_s);
        QCOMPARE(log().row(0), EventRow({u"01/02/2003"_s, u"09:00:00"_s, u"10:00:00"_s,
                                         u"01:00:00"_s, u"10.00"_s, u"10.00"_s, u""_s}));
    }

    void doubleClickDoesNothingWhileTimingOrWithoutASelection() {
        loadRows({{u"01/02/2003"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"25.00"_s,
                   u"25.00"_s, u""_s}});
        // Edit Event opens no dialog either with no selection or while timing.
        run(u"EditEvent1"_s); // nothing selected
        selectRow(0);
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        run(u"EditEvent1"_s); // timing
        QCOMPARE(prompts->dialogsShown, 0);
    }

    void addEventLogsAnEventThatWasNeverTimedAsStopWouldHave() {
        // Timed on 12 March from 09:00 to 10:30 at 25 an hour...
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"25"_s);
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(10, 30)));
        const EventRow timed = log().row(0);
        // ...and the same event added the next afternoon, from the list's context.
        clock->set(QDateTime(QDate(2004, 3, 13), QTime(16, 47, 30)));
        showWithTheListFocused();
        QStringList shown;
        answerEventDialog(true, [&shown](EditEventDialog& dialog) {
            auto* date = dialog.findChild<DateEdit*>(u"deDate"_s);
            auto* start = dialog.findChild<QLineEdit*>(u"meStartTime"_s);
            auto* end = dialog.findChild<QLineEdit*>(u"meEndTime"_s);
            shown << date->text() << start->text() << end->text()
                  << dialog.findChild<QLineEdit*>(u"reHourlyRate"_s)->text();
            date->setDate(QDate(2004, 3, 12));
            start->setText(u"09:00:00"_s);
            end->setText(u"10:30:00"_s);
        });
        // Insert in the list is Add Event's shortcut.
        QTest::keyClick(listView(), Qt::Key_Insert);
        // Dated today, now to the minute, at the rate box's rate.
        QCOMPARE(shown, (QStringList{u"13/03/2004"_s, u"16:47:00"_s, u"16:47:00"_s, u"25.00"_s}));
        QCOMPARE(log().rowCount(), 2);
        // Entered by hand, the row equals the timed one, the new row is selected and the total
        // doubles to £75.00.
        QCOMPARE(log().row(1), timed);
        QCOMPARE(selectedRows(), QList<int>{1});
        QCOMPARE(totalCost(), u"£75.00"_s);

        // One step, which Undo takes back.
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo Add Event"_s);
        run(u"EditUndo1"_s);
        QCOMPARE(log().rowCount(), 1);

        // Cancel adds nothing and leaves the selection.
        selectRow(0);
        answerEventDialog(false);
        run(u"AddEvent1"_s);
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(selectedRows(), QList<int>{0});
    }

    void addEventRefusesARateThatDoesNotReadAndRestsWhileTiming() {
        // "$45" does not read as a rate, so Add Event shows no dialog and the one error quotes the
        // text.
        typeRate(u"$45"_s);
        run(u"AddEvent1"_s);
        QCOMPARE(prompts->dialogsShown, 0);
        const QStringList errors = prompts->takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.front().contains(u"\"$45\""_s), qPrintable(errors.front()));

        // While timing, Add Event does nothing at all.
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"10"_s);
        run(u"AddEvent1"_s);
        QCOMPARE(prompts->dialogsShown, 0);
        QCOMPARE(log().rowCount(), 0);
    }

    void editEventRewritesTheDateOnlyWhenTheUserChangesIt_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("change"); // what the user does with the date
        QTest::addColumn<QString>("shown");  // in the Date field as the dialog opens
        QTest::addColumn<QString>("after");
        QTest::newRow("a date left alone")
            << u"01/02/2003"_s << u""_s << u"01/02/2003"_s << u"01/02/2003"_s;
        QTest::newRow("a date changed")
            << u"01/02/2003"_s << u"pick 2003-02-05"_s << u"01/02/2003"_s << u"05/02/2003"_s;
        // Offered as today, but kept as written unless the user says otherwise.
        QTest::newRow("no date, left alone")
            << u"last Tuesday"_s << u""_s << u"12/03/2004"_s << u"last Tuesday"_s;
        QTest::newRow("no date, unticked")
            << u"last Tuesday"_s << u"untick"_s << u"12/03/2004"_s << u"12/03/2004"_s;
        // Read as the file wrote it, and shown in the user's format.
        QTest::newRow("another locale's date, left alone")
            << u"2/13/2003"_s << u""_s << u"13/02/2003"_s << u"13/02/2003"_s;
    }
    void editEventRewritesTheDateOnlyWhenTheUserChangesIt() {
        QFETCH(QString, written);
        QFETCH(QString, change);
        loadRows({{written, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"10.00"_s, u"10.00"_s,
                   u"old"_s}});
        // The clock's date, 12 March 2004, is the today offered for a date that does not read.
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(9, 0)));
        // The date text before the edit, which Undo must restore exactly.
        const QString before = log().row(0).at(EventColumn::Date);
        showWithTheListFocused();
        selectRow(0);
        QString shown;
        answerEventDialog(true, [&](EditEventDialog& dialog) {
            auto* date = dialog.findChild<DateEdit*>(u"deDate"_s);
            shown = date->text();
            if (change == u"untick"_s)
                dialog.findChild<QCheckBox*>(u"cbKeepDate"_s)->setChecked(false);
            else if (!change.isEmpty())
                date->setDate(QDate::fromString(change.mid(5), Qt::ISODate));
            dialog.findChild<QLineEdit*>(u"edtComments"_s)->setText(u"new"_s);
        });
        run(u"EditEvent1"_s);
        // QTEST compares against the current data row's "shown" and "after" columns.
        QTEST(shown, "shown");
        QTEST(log().row(0).at(EventColumn::Date), "after");
        // The comment change proves the edit was applied even where the date text was kept.
        QCOMPARE(log().row(0).at(EventColumn::Comments), u"new"_s);
        run(u"EditUndo1"_s);
        QCOMPARE(log().row(0).at(EventColumn::Date), before);
    }

    void f2AndEnterOnARowEditItAndEnterElsewhereStartsAndStops() {
        QCOMPARE(action(u"EditEvent1"_s)->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(action(u"AddEvent1"_s)->shortcut(), QKeySequence(Qt::Key_Insert));
        QCOMPARE(action(u"FileExit1"_s)->shortcut(), QKeySequence(u"Ctrl+Q"_s));
        // The Edit menu is the menu bar's second menu, and it holds both Add Event and Edit Event.
        const QList<QAction*> editMenu = form->menuBar()->actions().at(1)->menu()->actions();
        QVERIFY(editMenu.contains(action(u"AddEvent1"_s)));
        QVERIFY(editMenu.contains(action(u"EditEvent1"_s)));

        loadFourRows();
        showWithTheListFocused();
        clickRows({2});
        // Each dialog sets the comment to one letter, and rowNames shows one letter per row, so
        // "ABfD" means the third row, the one clicked, was edited.
        const auto commentWith = [this](const QString& comment) {
            answerEventDialog(true, [comment](EditEventDialog& dialog) {
                dialog.findChild<QLineEdit*>(u"edtComments"_s)->setText(comment);
            });
        };
        commentWith(u"f"_s);
        QTest::keyClick(listView(), Qt::Key_F2);
        QCOMPARE(rowNames(), u"ABfD"_s);
        commentWith(u"r"_s);
        QTest::keyClick(listView(), Qt::Key_Return);
        QCOMPARE(rowNames(), u"ABrD"_s);
        commentWith(u"k"_s);
        // F2, Return and keypad Enter each edit the selected row, and none of them starts timing.
        QTest::keyClick(listView(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(rowNames(), u"ABkD"_s);
        QVERIFY(!form->isTiming());
        QCOMPARE(prompts->dialogsShown, 3);

        // No row selected: Enter in the list starts the timer, and stops it even on a row.
        listView()->clearSelection();
        QTest::keyClick(listView(), Qt::Key_Return);
        QVERIFY(form->isTiming());
        // While timing, Return on a selected row stops the timer through the dialog instead of
        // editing, adding a fifth row.
        clickRows({1});
        answerEventDialog(true);
        QTest::keyClick(listView(), Qt::Key_Return);
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 5);
    }

    void closingWhileTimingEndsTheEventThroughTheDialog() {
        form->show();
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));

        answerEventDialog(false);
        QVERIFY(!form->close()); // Cancel in the dialog keeps the window open, still timing
        QVERIFY(form->isTiming());
        QCOMPARE(log().rowCount(), 0);

        answerEventDialog(true);
        prompts->answers.enqueue(UserPrompts::Answer::Cancel); // then Cancel in "Save changes?"
        QVERIFY(!form->close());
        QCOMPARE(log().rowCount(), 1);
        QVERIFY(!form->isTiming()); // logged once: a later Stop cannot add it again
        QVERIFY(!controller().isTicking());

        // With the event already logged, the third close opens no dialog: No at the save question
        // lets the window close, after only two dialogs in all.
        prompts->answers.enqueue(UserPrompts::Answer::No);
        QVERIFY(form->close());
        QCOMPARE(prompts->dialogsShown, 2);
    }

    /// The tray's Start/Stop is the window's: Stop brings Edit Event, and the tool tip follows.
    void theTrayMenuStartsAndStopsAsTheWindowDoes() {
        auto* presence = form->findChild<DesktopPresence*>();
        QVERIFY(presence);
        TrayIcon& tray = presence->trayIcon();
        // The tray menu's first action is Start/Stop, its text switching between "&Start" and
        // "S&top".
        QAction* startStop = tray.menu().actions().value(0);
        QVERIFY(startStop);
        QCOMPARE(startStop->text(), u"&Start"_s);

        typeRate(u"10"_s);
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(9, 0)));
        startStop->trigger();
        QVERIFY(form->isTiming());
        QCOMPARE(startStop->text(), u"S&top"_s);
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(9, 30)));
        controller().tick();
        // Thirty minutes at 10 an hour: the tool tip's last line shows 00:30:00 and £5.00 while
        // timing, and the Timing line is gone after the stop.
        QVERIFY2(tray.toolTip().endsWith(u"\nTiming: 00:30:00  £5.00"_s),
                 qPrintable(tray.toolTip()));

        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));
        answerEventDialog(true);
        startStop->trigger();
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 1);
        // Column 2, the end time, is the clock at the tray's Stop, 10:00.
        QCOMPARE(log().row(0).at(2), u"10:00:00"_s);
        QCOMPARE(startStop->text(), u"&Start"_s);
        QVERIFY(!tray.toolTip().contains(u"Timing"_s));
    }
};

TARNBY_TEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
