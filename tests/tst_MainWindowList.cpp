/*
 * Drives the main window's list and its Edit actions through the fixture: rows are loaded, the
 * window is shown with the list focused, and rows are clicked or keys pressed. Results are read
 * back through rowNames, selectedRows, the totals, the document's modified flag and each action's
 * enabled state and text. Several tests depend on focus: the same Undo, Redo and Delete actions
 * work on the log when the list has focus and on the text when the rate box has it. The column
 * test compares LogView::commentsWidthFor with the widths the real window gives, and the summary
 * test follows one SummaryWindow as its days and search words change.
 */
#include "MainWindowFixture.h"
#include "TestRunner.h"
#include "app/LogView.h"

// The main window's list: delete, undo, copy, its menu, its columns, and the summary.
class TestMainWindowList : public MainWindowFixture {
    Q_OBJECT
private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The preferences dialog sets 3 decimal places, and closing must store them where
    // SettingsStore::read finds them.
    void closingWritesTheSettingsAndAFailedWriteStillCloses() {
        answerPreferences(true, [](QDialog& dialog) { setPlaces(dialog, 3); });
        QVERIFY(form->close());
        QCOMPARE(SettingsStore::read().settings.preferences.decimalPlaces, 3);
        QVERIFY(prompts->errors.isEmpty());

        // A file where the settings folder should be: nothing can be written there.
        writeFile(path(u"not-a-folder"_s), "x");
        // Pointing the user settings path at a plain file makes the next close fail to write. That
        // close must still return true and report exactly one error.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(u"not-a-folder"_s));
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        QVERIFY(form->close());
        QCOMPARE(prompts->takeErrors().size(), 1);
    }

    void exportWritesTheRowsAndChangesNothing() {
        logOneEvent();
        prompts->fileChoices.enqueue(path(QStringLiteral("week.csv")));
        // The queued file choice answers Export's file dialog, so no real dialog opens.
        run(u"Export1"_s);
        QCOMPARE(prompts->fileDialogs[0].title, QStringLiteral("Export"));
        QCOMPARE(prompts->fileDialogs[0].defaultSuffix, QStringLiteral("csv"));
        // The header row is unquoted, each field of a row is quoted, and lines end in CRLF.
        QCOMPARE(readAll(path(QStringLiteral("week.csv"))),
                 QByteArray(
                     "Date,Start,End,Elapsed,Rate,Cost,Comments\r\n"
                     "\"12/03/"
                     "2004\",\"09:00:00\",\"10:00:00\",\"01:00:00\",\"10.00\",\"10.00\",\"\"\r\n"));
        // Exporting neither saves nor names the log: it stays modified and Untitled.
        QVERIFY(form->document().isModified());
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QVERIFY(action(u"Export1"_s)->isEnabled());

        // A path in folders that do not exist makes the file impossible to create, giving one
        // error.
        prompts->fileChoices.enqueue(path(QStringLiteral("no/such/folder/week.csv")));
        run(u"Export1"_s);
        const QStringList errors = prompts->takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].startsWith(QStringLiteral("Cannot create file \"")));
    }

    // The four loaded rows, A to D, each last an hour and cost 1, 2, 4 and 8. Deleting B leaves
    // ACD, costing 15 - 2 = 13, and selects the row that moved into B's place, index 1. Deleting
    // the last two leaves AB at 3 and selects the new last row, 1. Deleting all four leaves no
    // selection.
    void deleteRemovesTheSelectedRowsAndSelectsTheNext_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::addColumn<QString>("cost");
        QTest::newRow("one row") << QList<int>{1} << u"ACD"_s << QList<int>{1} << u"£13.00"_s;
        QTest::newRow("rows apart") << QList<int>{2, 0} << u"BD"_s << QList<int>{0} << u"£10.00"_s;
        QTest::newRow("the last rows")
            << QList<int>{2, 3} << u"AB"_s << QList<int>{1} << u"£3.00"_s;
        QTest::newRow("every row") << QList<int>{0, 1, 2, 3} << u""_s << QList<int>{} << u"£0.00"_s;
    }
    void deleteRemovesTheSelectedRowsAndSelectsTheNext() {
        QFETCH(QList<int>, selected);
        QFETCH(QString, left);
        QFETCH(QList<int>, selectedAfter);
        QFETCH(QString, cost);
        loadFourRows();
        showWithTheListFocused();
        clickRows(selected);
        QVERIFY(action(u"DeleteEvent1"_s)->isEnabled());
        QTest::keyClick(listView(), Qt::Key_Delete);
        QCOMPARE(rowNames(), left);
        QCOMPARE(selectedRows(), selectedAfter);
        QCOMPARE(totalCost(), cost);
        // Each row left adds one hour, so "BD" gives 02:00:00.
        QCOMPARE(totalTime(), u"0%1:00:00"_s.arg(left.size()));
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
        QVERIFY(prompts->questions.isEmpty()); // Undo takes it back
    }

    // Delete is enabled only while the list has focus and a row is selected; in the rate box the
    // same key edits text and the log keeps its 4 rows.
    void deleteWaitsForTheListAndARow() {
        loadFourRows();
        showWithTheListFocused();
        QVERIFY(!action(u"DeleteEvent1"_s)->isEnabled()); // nothing selected
        selectRow(0);
        QVERIFY(action(u"DeleteEvent1"_s)->isEnabled());
        rateBox()->setFocus();
        QVERIFY(!action(u"DeleteEvent1"_s)->isEnabled());
        rateBox()->selectAll();
        QTest::keyClick(rateBox(), Qt::Key_Delete); // the key deletes text there
        QCOMPARE(rateBox()->text(), QString());
        QCOMPARE(log().rowCount(), 4);
    }

    // Deleting A leaves BCD at 2 + 4 + 8 = 14. Undo and Redo follow focus: in the rate box they
    // act on its text, and back in the list they act on the log.
    void ctrlZUndoesTheLogInTheListAndTheTextInTheRateBox() {
        loadFourRows();
        showWithTheListFocused();
        selectRow(0);
        QTest::keyClick(listView(), Qt::Key_Delete);
        QCOMPARE(rowNames(), u"BCD"_s);
        QVERIFY(action(u"EditUndo1"_s)->isEnabled());
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo Delete Event"_s);

        // In the rate box the same keys and menu items work on its text; the log stays.
        rateBox()->setFocus();
        // The rate box has no text changes yet, so Undo there is plain and disabled even though
        // the log has one.
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo"_s);
        QVERIFY(!action(u"EditUndo1"_s)->isEnabled());
        rateBox()->end(false); // coming in selected the rate; type after it instead
        QTest::keyClicks(rateBox(), u"5"_s);
        // The 5 lands after "0.00", making "0.005".
        QCOMPARE(rateBox()->text(), u"0.005"_s);
        QTest::keyClick(rateBox(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rateBox()->text(), u"0.00"_s);
        QTest::keyClicks(rateBox(), u"7"_s);
        // The menu action, like Ctrl+Z, undoes only the typed 7, and the deleted row stays
        // deleted.
        action(u"EditUndo1"_s)->trigger();
        QCOMPARE(rateBox()->text(), u"0.00"_s);
        QCOMPARE(rowNames(), u"BCD"_s);

        listView()->setFocus();
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowNames(), u"ABCD"_s);
        QCOMPARE(selectedRows(), QList<int>{0});
        QCOMPARE(totalCost(), u"£15.00"_s);
        // Undoing back to the opened state clears modified and disables Save, while Redo now names
        // the delete.
        QVERIFY(!form->document().isModified()); // back to the file as it was opened
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        QCOMPARE(action(u"EditRedo1"_s)->text(), u"&Redo Delete Event"_s);

        // Ctrl+Shift+Z redoes. The Ctrl+Z then Ctrl+Y pair below undoes and redoes again, ending
        // at BCD and 14.
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rowNames(), u"BCD"_s);
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(listView(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rowNames(), u"BCD"_s);
        QCOMPARE(totalCost(), u"£14.00"_s);
    }

    // Focus in the menu bar must not take the Edit commands away from the widget that had focus
    // before, whether that was the list or the rate box.
    void theMenuBarUsedFromTheKeyboardLeavesTheCommandsOnTheFocusedWidget() {
        loadFourRows();
        showWithTheListFocused();
        selectRow(0);
        QTest::keyClick(listView(), Qt::Key_Delete);
        form->menuBar()->setFocus(Qt::MenuBarFocusReason); // as Alt+E does
        QVERIFY(action(u"EditUndo1"_s)->isEnabled());
        QVERIFY(action(u"DeleteEvent1"_s)->isEnabled());
        action(u"EditUndo1"_s)->trigger();
        QCOMPARE(rowNames(), u"ABCD"_s);

        rateBox()->setFocus();
        QTest::keyClicks(rateBox(), u"5"_s);
        form->menuBar()->setFocus(Qt::MenuBarFocusReason);
        QVERIFY(action(u"EditUndo1"_s)->isEnabled());
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo"_s);
        action(u"EditUndo1"_s)->trigger();
        QCOMPARE(rateBox()->text(), u"0.00"_s);
        QCOMPARE(rowNames(), u"ABCD"_s);
    }

    // Undo steps back through an edit and then an add, one at a time, and each step's name is
    // shown in the Undo text.
    void undoTakesBackAddingAndEditing() {
        showWithTheListFocused();
        logOneEvent();
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo Add Event"_s);
        selectRow(0);
        answerEventDialog(true, [](EditEventDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"edtComments"_s)->setText(u"edited"_s);
        });
        run(u"EditEvent1"_s);
        QCOMPARE(rowNames(), u"edited"_s);
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo Edit Event"_s);

        action(u"EditUndo1"_s)->trigger();
        QCOMPARE(rowNames(), QString());
        QCOMPARE(log().rowCount(), 1);
        action(u"EditUndo1"_s)->trigger();
        QCOMPARE(log().rowCount(), 0);
        QCOMPARE(totalCost(), u"£0.00"_s);
        // The rows match the file again, but the typed rate still differs until it is typed back.
        QVERIFY(!form->document().rowsModified());
        typeRate(u"0.00"_s); // and the rate typed back: nothing is left to save
        QVERIFY(!form->document().isModified());
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        listView()->setFocus();
        // With nothing left to undo in the list, Undo is disabled and loses its step name.
        QVERIFY(!action(u"EditUndo1"_s)->isEnabled());
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo"_s);
    }

    // Each way of replacing the log clears the undo history. New gives an empty log; opening or
    // dropping example.dat gives its 2 rows.
    void resetsStartAFreshHistory_data() {
        QTest::addColumn<QString>("reset");
        QTest::addColumn<int>("rows");
        QTest::newRow("new") << u"new"_s << 0;
        QTest::newRow("open") << u"open"_s << 2;
        QTest::newRow("dropped file") << u"drop"_s << 2;
    }
    void resetsStartAFreshHistory() {
        QFETCH(QString, reset);
        QFETCH(int, rows);
        writeFile(path(u"example.dat"_s), exampleFile());
        showWithTheListFocused();
        logOneEvent();
        // One No is queued for a question the reset may ask about the unsaved event.
        prompts->answers.enqueue(UserPrompts::Answer::No);
        if (reset == u"new")
            run(u"New1"_s);
        else if (reset == u"open")
            openLog(path(u"example.dat"_s));
        else
            dropFile(path(u"example.dat"_s));
        listView()->setFocus();
        QVERIFY(!action(u"EditUndo1"_s)->isEnabled());
        // Ctrl+Z with an empty history must neither change the rows nor mark the document
        // modified.
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(log().rowCount(), rows);
        QVERIFY(!form->document().isModified());
    }

    void copyPutsTheSelectedRowsOnTheClipboardAsTheExportWritesThem() {
        // The first comment holds a comma and quotes, to check how copied fields are quoted.
        loadRows({{u"03/02/2005"_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s, u"40.00"_s,
                   u"60.00"_s, uR"(Site visit, "north" wing)"_s},
                  {u"03/02/2005"_s, u"10:30:00"_s, u"11:00:00"_s, u"00:30:00"_s, u"40.00"_s,
                   u"20.00"_s, u"skipped"_s},
                  {u"03/02/2005"_s, u"11:15:00"_s, u"11:45:20"_s, u"00:30:20"_s, u"40.00"_s,
                   u"20.22"_s, u""_s}});
        showWithTheListFocused();
        clickRows({0, 2});
        QVERIFY(action(u"EditCopy1"_s)->isEnabled());
        QTest::keyClick(listView(), Qt::Key_C, Qt::ControlModifier);
        // Only rows 0 and 2 are copied, in list order, under a header. Fields are separated by
        // tabs, each is quoted, and an inner quote is doubled, so "north" becomes ""north"".
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 u"Date\tStart\tEnd\tElapsed\tRate\tCost\tComments\r\n"
                 "\"03/02/2005\"\t\"09:00:00\"\t\"10:30:00\"\t\"01:30:00\"\t\"40.00\"\t\"60.00\"\t"
                 "\"Site visit, \"\"north\"\" wing\"\r\n"
                 "\"03/02/2005\"\t\"11:15:00\"\t\"11:45:20\"\t\"00:30:20\"\t\"40.00\"\t\"20.22\"\t"
                 "\"\"\r\n"_s);
        // Copying changes nothing in the document.
        QVERIFY(!form->document().isModified());
    }

    void aDoubleClickEditsTheRowClickedAmongSeveralSelected() {
        loadFourRows();
        showWithTheListFocused();
        clickRows({0, 2});
        QCOMPARE(selectedRows(), (QList<int>{0, 2}));
        QString shown;
        answerEventDialog(true, [&shown](EditEventDialog& dialog) {
            auto* comments = dialog.findChild<QLineEdit*>(u"edtComments"_s);
            shown = comments->text();
            comments->setText(u"d"_s);
        });
        // A double click with Ctrl, which is a click and then the double-click event, keeps the
        // rows selected before.
        QTest::mouseClick(listView()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          rowCentre(3));
        QTest::mouseDClick(listView()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                           rowCentre(3));
        // Ctrl adds row 3 to the earlier selection, yet the dialog edits only the row clicked, row
        // 3: it shows D, and only D becomes d.
        QCOMPARE(selectedRows(), (QList<int>{0, 2, 3}));
        QCOMPARE(shown, u"D"_s);
        QCOMPARE(rowNames(), u"ABCd"_s);
    }

    void theRowsContextMenuOffersAddEditDeleteAndCopyWhenIdle() {
        loadFourRows();
        showWithTheListFocused();
        clickRows({1});
        // The menu is an existing child found by name, so the same popup can be checked for
        // visibility after each request.
        auto* popup = child<QMenu>(u"eventListMenu"_s);
        emit listView()->customContextMenuRequested(rowCentre(1));
        QVERIFY(popup->isVisible());
        QStringList names;
        for (QAction* item : popup->actions()) {
            names << item->objectName();
            // While no event is being timed, every item is expected to be enabled; the failure
            // message names the one that is not.
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
        }
        QCOMPARE(names,
                 (QStringList{u"EditEvent1"_s, u"AddEvent1"_s, u"DeleteEvent1"_s, u"EditCopy1"_s}));
        popup->hide();

        // Below the rows too, for Add Event.
        emit listView()->customContextMenuRequested(
            QPoint(5, listView()->viewport()->height() - 5));
        QVERIFY(popup->isVisible());
        QVERIFY(action(u"AddEvent1"_s)->isEnabled());
        popup->hide();

        answerEventDialog(true, [](EditEventDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"edtComments"_s)->setText(u"b"_s);
        });
        // Edit Event acts on the selected row, index 1, so B becomes b.
        action(u"EditEvent1"_s)->trigger();
        QCOMPARE(rowNames(), u"AbCD"_s);

        // After startAt, the same request on a row shows no menu.
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        emit listView()->customContextMenuRequested(rowCentre(1));
        QVERIFY(!popup->isVisible());
    }

    // The Comments column stays at 120 up to the 600 design width and takes each design pixel
    // beyond it: 601 gives 121, and 1000 gives 120 + 400 = 520.
    void resizeGivesExtraWidthToComments_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("comments");
        QTest::newRow("minimum") << 404 << 120;
        QTest::newRow("design width") << 600 << 120;
        QTest::newRow("one more") << 601 << 121;
        QTest::newRow("wide") << 1000 << 520;
    }
    void resizeGivesExtraWidthToComments() {
        QFETCH(int, width);
        QFETCH(int, comments);
        QCOMPARE(LogView::commentsWidthFor(width), comments);

        // The real window, resized, gives the Comments column its share of the width.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The window's widths are in device pixels, and DesignMetrics converts between them and
        // design units by this scale.
        const double scale = DesignMetrics::scale(*form);
        const int frameExtra = form->frameGeometry().width() - form->width();
        // Subtracting the frame makes the outer window, frame included, the scaled design width,
        // never narrower than the window's minimum.
        form->resize(
            std::max(form->minimumWidth(), DesignMetrics::scaled(scale, width) - frameExtra),
            form->height());
        QCoreApplication::processEvents();
        // The frame width as actually laid out, back in design units, gives the width Comments is
        // expected to have.
        const int outerDesign = qRound(form->frameGeometry().width() / scale);
        const int designed = DesignMetrics::scaled(scale, LogView::commentsWidthFor(outerDesign));
        // commentsWidthFor(0) gives the least Comments width, 120 design units, scaled.
        const int least = DesignMetrics::scaled(scale, LogView::commentsWidthFor(0));
        int others = 0;
        for (int column = 0; column < EventColumn::Comments; ++column)
            others += listView()->columnWidth(column);
        // room is what the viewport leaves for Comments after all the columns before it.
        const int room = listView()->viewport()->width() - others;
        const int commentsWidth = listView()->columnWidth(EventColumn::Comments);
        if (designed <= room) {
            QCOMPARE(commentsWidth, designed); // the design's share of the window
        } else {
            // The desktop's font made the other columns wider than designed: Comments gives way,
            // down to its designed width.
            QCOMPARE(commentsWidth, std::max(least, room));
        }
        // Wherever Comments fits at its designed width, the rows show whole, with no sideways
        // scroll bar.
        if (least <= room)
            QTRY_VERIFY(!listView()->horizontalScrollBar()->isVisible());
    }

    // Summary opens one window beside the main one, raised when given again, and adds up the
    // rows the list shows: its days and its words.
    void summaryIsOneWindowThatAddsUpTheRowsOfTheList() {
        loadFourRows(); // 12/03/2004, an hour each, costing 1, 2, 4 and 8
        clock->set(QDateTime(QDate(2004, 3, 20), QTime(9, 0)));
        run(u"Summary1"_s);
        // Exactly one SummaryWindow child must exist, and it must be a top-level window rather
        // than a widget inside the main one.
        QList<SummaryWindow*> windows = form->findChildren<SummaryWindow*>();
        QCOMPARE(windows.size(), 1);
        SummaryWindow* summary = windows.constFirst();
        QVERIFY(summary->isVisible());
        QVERIFY(summary->isWindow());
        // Each table line joins column 0, the period, with column 3, the cost, so whole rows can
        // be compared at once.
        const auto table = [summary] {
            const QAbstractItemModel* model = summary->findChild<QTableView*>()->model();
            QStringList lines;
            for (int row = 0; row < model->rowCount(); ++row)
                lines << model->index(row, 0).data().toString() + u'|' +
                             model->index(row, 3).data().toString();
            return lines;
        };
        // The table may fill only after the event loop runs, so QTRY retries until it matches.
        QTRY_COMPARE(table(), (QStringList{u"March 2004|£15.00"_s, u"Total|£15.00"_s}));

        auto* days = child<QComboBox>(u"daysBox"_s);
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the
        // signal is emitted by hand as a user's pick would.
        const auto pickDays = [days](const QString& text) {
            days->setCurrentIndex(days->findText(text));
            emit days->activated(days->currentIndex());
        };
        pickDays(u"Last month"_s);
        QTRY_VERIFY(table().isEmpty());
        pickDays(u"This month"_s);
        QTRY_COMPARE(table(), (QStringList{u"March 2004|£15.00"_s, u"Total|£15.00"_s}));
        // The words searched for too: the summary adds up the rows the list shows, and says so.
        QTest::keyClicks(child<QLineEdit>(u"searchField"_s), u"C"_s);
        // Searching for C leaves only row C in the list, so the summary drops to its cost of 4.
        QTRY_COMPARE(table(), (QStringList{u"March 2004|£4.00"_s, u"Total|£4.00"_s}));
        // The label names the search words and then the days chosen, the whole of March 2004.
        QCOMPARE(summary->findChild<QLabel*>(u"summaryDays"_s)->text(),
                 u"C, 01/03/2004 to 31/03/2004"_s);

        summary->close();
        run(u"Summary1"_s);
        // Giving Summary again after closing shows the same window object rather than making a
        // second one.
        QCOMPARE(form->findChildren<SummaryWindow*>(), windows);
        QVERIFY(summary->isVisible());
    }
};

TARNBY_TEST_MAIN(TestMainWindowList)
#include "tst_MainWindowList.moc"
