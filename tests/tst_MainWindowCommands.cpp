/*
 * Drives the main window through the fixture's helpers to check its commands as a user reaches
 * them: keys sent with QTest, drag and drop events sent straight to the rate box, menu actions run
 * by name, and printing and export into files in the test folder. Before a command runs, each test
 * queues on prompts the answers, file choices and dialog scripts it needs, which are used in the
 * order queued. Afterwards it reads back the questions, messages, errors and dialogs recorded
 * there. Restarts are checked by closing the window and building a new MainWindow on the same
 * clock and prompts, so only what the settings kept survives.
 */
#include "MainWindowFixture.h"
#include "TestRunner.h"

// The main window's commands from keys, drops and menus, printing and export.
class TestMainWindowCommands : public MainWindowFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and cleanup after it, so every test starts from
    // the fixture's setUp state and none depends on another's window, files or queued answers.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The list moves as a list does: Home and End to the first and the last event, Left and
    // Right only along the row, with the row still selected.
    void homeAndEndGoToTheFirstAndTheLastEvent() {
        writeFile(path(u"keys.dat"_s), exampleFile());
        openLog(path(u"keys.dat"_s));
        showWithTheListFocused();
        QTableView* list = listView();
        // Starting in column 2 lets the checks see that Home and End change the row but keep the
        // column; the example file holds two events, so End lands on row 1.
        list->setCurrentIndex(list->model()->index(0, 2));
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentIndex(), list->model()->index(1, 2));
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(list->currentIndex(), list->model()->index(0, 2));
        // Right then Left must cancel out, since any move off column 2 or onto another row fails
        // the compare; the two selection checks then prove the whole row, not a single cell, stays
        // selected.
        QTest::keyClick(list, Qt::Key_Right);
        QTest::keyClick(list, Qt::Key_Left);
        QCOMPARE(list->currentIndex(), list->model()->index(0, 2));
        QVERIFY(list->selectionModel()->isRowSelected(0));
        QVERIFY(!list->selectionModel()->isRowSelected(1));
    }

    void keypadEnterStartsAndStops() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        rateBox()->setFocus();
        // The key is sent with KeypadModifier because that is how Qt reports the Enter key of the
        // number pad, as distinct from Return.
        QTest::keyClick(rateBox(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(form->isTiming());
        // Stopping opens the Edit Event dialog, so its answer is queued before the second key; OK
        // is what makes the stop log the single row counted below.
        answerEventDialog(true);
        QTest::keyClick(listView(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 1);
    }

    void aPastedLineBreakInACommentIsASpaceInTheFileAndTheExport() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        // The check inside the callback runs while the dialog is open: "two\r\nlines" becomes "two
        // lines", one space for each of the two break characters.
        answerEventDialog(true, [](EditEventDialog& dialog) {
            auto* comments = dialog.findChild<QLineEdit*>(QStringLiteral("edtComments"));
            comments->insert(u"two\r\nlines"_s); // as a paste enters it
            QCOMPARE(comments->text(), u"two  lines"_s);
        });
        // Moving the clock to 10:00 and clicking the start button again stops the timing begun at
        // 09:00, which shows the queued dialog and logs the event.
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));
        startButton()->click();
        // The two paths are taken in order, the first by Save As and the second by Export, so the
        // same comment is checked in the tab separated log and in the CSV, where it is quoted.
        prompts->fileChoices << path(u"log.dat"_s) << path(u"log.csv"_s);
        run(u"FileSaveAs1"_s);
        run(u"Export1"_s);
        QVERIFY(readAll(path(u"log.dat"_s)).endsWith("\ttwo  lines\r\n"));
        QVERIFY(readAll(path(u"log.csv"_s)).endsWith(",\"two  lines\"\r\n"));
    }

    void aFileDroppedOnTheRateBoxOpensIt() {
        writeFile(path(QStringLiteral("example.dat")), exampleFile());
        // The events are sent directly with sendEvent, so no real drag takes place; the enter
        // event is checked first because a real drag only delivers the drop to a widget that
        // accepted the enter.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path(QStringLiteral("example.dat")))});
        data.setText(path(QStringLiteral("example.dat"))); // some file managers send both
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rateBox(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rateBox(), &drop);
        // The title and the rate of 40.00 come from the example file, showing the dropped path was
        // opened rather than inserted into the rate box as text.
        QCOMPARE(form->windowTitle(), QStringLiteral("example.dat - Tarnby"));
        QCOMPARE(rateBox()->text(), QStringLiteral("40.00"));
    }

    void messagesShowWithTheNormalCursor() {
        writeFile(path(QStringLiteral("other.txt")), "not ours\r\n");
        writeFile(path(QStringLiteral("broken.dat")), dataFile({}));
        // The text file brings one message and the header-only data file one error; the prompts'
        // shownUnderWaitCursor count must stay 0, and no override cursor may be left set
        // afterwards.
        openLog(path(QStringLiteral("other.txt")));
        openLog(path(QStringLiteral("broken.dat")));
        QCOMPARE(prompts->takeMessages().size(), 1);
        QCOMPARE(prompts->takeErrors().size(), 1);
        QCOMPARE(prompts->shownUnderWaitCursor, 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void editActionsFollowTheFocusedEditAndTheClipboard() {
        form->show();
        form->activateWindow();
        // The window must be active for focus changes to take effect, and each processEvents lets
        // a focus change reach the actions before they are checked.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QGuiApplication::clipboard()->setText(u"12"_s);
        listView()->setFocus();
        QCoreApplication::processEvents();
        // With the list focused every edit action is off, Paste included, although the clipboard
        // holds text.
        for (const QString& name : {u"EditUndo1"_s, u"EditCut1"_s, u"EditCopy1"_s, u"EditPaste1"_s})
            QVERIFY2(!action(name)->isEnabled(), qPrintable(name));

        rateBox()->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(action(u"EditPaste1"_s)->isEnabled());
        QVERIFY(rateBox()->hasSelectedText()); // coming in selects the rate
        // Copy and Cut follow the selection, and Undo turns on only once typing has given the rate
        // box something to undo.
        rateBox()->deselect();
        QVERIFY(!action(u"EditCopy1"_s)->isEnabled());
        rateBox()->selectAll();
        QVERIFY(action(u"EditCopy1"_s)->isEnabled());
        QVERIFY(action(u"EditCut1"_s)->isEnabled());
        QVERIFY(!action(u"EditUndo1"_s)->isEnabled());
        QTest::keyClicks(rateBox(), u"7"_s);
        QVERIFY(action(u"EditUndo1"_s)->isEnabled());

        // Emptying the clipboard must disable Paste even while the rate box keeps the focus.
        QGuiApplication::clipboard()->clear();
        QCoreApplication::processEvents();
        QVERIFY(!action(u"EditPaste1"_s)->isEnabled());
    }

    void fileDialogsStartInTheLastFolderUsedEvenAfterARestart() {
        // A first start: a folder that exists (the documents, or home when they are not made).
        const QTemporaryDir folder;
        // cancelOpenDialog records the folder the dialog proposed; on a first start it only has to
        // be an existing folder, since which one depends on the machine.
        cancelOpenDialog();
        QVERIFY(QFileInfo(prompts->fileDialogs.last().directory).isDir());

        logOneEvent();
        saveLogAs(QDir(folder.path()).filePath(u"folder.dat"_s));
        cancelOpenDialog();
        QCOMPARE(prompts->fileDialogs.last().directory, folder.path());
        QVERIFY(form->close());
        // A new MainWindow on the same clock and prompts reads the stored settings as a restart
        // would, so the folder proposed next must have been kept in them.
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        cancelOpenDialog();
        QCOMPARE(prompts->fileDialogs.last().directory, folder.path());

        // Gone since: never proposed, or the dialog would take its name for a file's.
        const QString gone = QDir(folder.path()).filePath(u"gone"_s);
        // The folder is made, saved into, then removed, so the last folder used no longer exists
        // when the dialog opens.
        QVERIFY(QDir().mkdir(gone));
        saveLogAs(QDir(gone).filePath(u"x.dat"_s));
        QVERIFY(QDir(gone).removeRecursively());
        cancelOpenDialog();
        QVERIFY(QFileInfo(prompts->fileDialogs.last().directory).isDir());
    }

    void recentLogsListTheLogsOpenedAndSavedMostRecentFirst() {
        const QTemporaryDir folder;
        const auto in = [&folder](const char* name) {
            return QDir(folder.path()).filePath(QString::fromLatin1(name));
        };
        // The ampersand in a&b.dat checks the menu's escaping: it shows as a&&b.dat, because a
        // single & would mark the next letter as a shortcut, while &1, &2 and &3 give the items
        // their number keys.
        writeFile(in("a&b.dat"), exampleFile());
        writeFile(in("c.dat"), exampleFile());
        QVERIFY(recentLogItems().isEmpty());
        openLog(in("a&b.dat"));
        logOneEvent();
        saveLogAs(in("b.dat"));
        // Order of use: a&b.dat opened, b.dat saved, c.dat dropped, a&b.dat opened again, so the
        // list reads a&b.dat, c.dat, b.dat, with a&b.dat moved up rather than listed twice.
        dropFile(in("c.dat"));
        openLog(in("a&b.dat")); // again: it moves up, once
        QCOMPARE(recentLogItems(), (QStringList{u"&1 a&&b.dat"_s, u"&2 c.dat"_s, u"&3 b.dat"_s}));
        // Index 1 is the second item, c.dat, whose status tip and tool tip both hold the full path
        // while its text holds only the name.
        const QAction* second = recentLogAction(1);
        QCOMPARE(second->statusTip(), in("c.dat"));
        QCOMPARE(second->toolTip(), in("c.dat"));

        // Alt+F, 3: as Open does, the changes are offered first.
        logOneEvent();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Alt+F opens the File menu and 3 then picks the third recent log, b.dat; QTRY_VERIFY
        // waits for the menu to show before the digit is sent.
        QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(fileMenu()->isVisible());
        // No to the save question lets the opening go on without saving, after which b.dat moves
        // to the top.
        prompts->answers << UserPrompts::Answer::No;
        QTest::keyClick(fileMenu(), Qt::Key_3);
        QCOMPARE(prompts->questions.last(), u"Save changes to %1?"_s.arg(in("a&b.dat")));
        QCOMPARE(form->windowTitle(), u"b.dat - Tarnby"_s);
        QCOMPARE(recentLogItems(), (QStringList{u"&1 b.dat"_s, u"&2 a&&b.dat"_s, u"&3 c.dat"_s}));

        // A log whose file has gone shows disabled, and can be taken out; Clear takes them all.
        QVERIFY(QFile::remove(in("c.dat")));
        // With c.dat deleted, item 2 is disabled while item 0 stays enabled; once the missing log
        // is removed, the removeMissingLogs action is gone from the menu, so its lookup returns
        // null.
        QVERIFY(!recentLogAction(2)->isEnabled());
        QVERIFY(recentLogAction(0)->isEnabled());
        fileMenuAction(u"removeMissingLogs"_s)->trigger();
        QCOMPARE(recentLogItems(), (QStringList{u"&1 b.dat"_s, u"&2 a&&b.dat"_s}));
        QVERIFY(!fileMenuAction(u"removeMissingLogs"_s));

        // Kept between runs.
        QVERIFY(form->close());
        // The shortened list survives a restart, and so does clearing it.
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        QCOMPARE(recentLogItems(), (QStringList{u"&1 b.dat"_s, u"&2 a&&b.dat"_s}));
        fileMenuAction(u"clearRecentLogs"_s)->trigger();
        QVERIFY(recentLogItems().isEmpty());
        QVERIFY(form->close());
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        QVERIFY(recentLogItems().isEmpty());
    }

    void ctrlQQuitsAsExitDoes() {
        showAndSettle();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The unsaved event makes Ctrl+Q ask the question Exit asks; Cancel keeps the window open,
        // and the second Ctrl+Q, answered No, closes it without saving.
        logOneEvent();
        prompts->answers << UserPrompts::Answer::Cancel;
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(prompts->questions, QStringList{u"Save changes to Untitled?"_s});
        QVERIFY(form->isVisible());
        prompts->answers << UserPrompts::Answer::No;
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!form->isVisible());
    }

    void exportAsksOnceBeforeReplacingAFile() {
        // The first run answers No, so the question is asked once and the old bytes stay; the
        // second answers Yes and the CSV, beginning with its Date header, replaces them.
        logOneEvent();
        writeFile(path(QStringLiteral("replace.csv")), "old");
        prompts->fileChoices.enqueue(path(QStringLiteral("replace.csv")));
        prompts->answers.enqueue(UserPrompts::Answer::No);
        run(u"Export1"_s);
        QCOMPARE(prompts->questions,
                 QStringList{u"OK to overwrite %1"_s.arg(path(QStringLiteral("replace.csv")))});
        QCOMPARE(readAll(path(QStringLiteral("replace.csv"))), QByteArray("old"));

        prompts->fileChoices.enqueue(path(QStringLiteral("replace.csv")));
        prompts->answers.enqueue(UserPrompts::Answer::Yes);
        run(u"Export1"_s);
        QVERIFY(readAll(path(QStringLiteral("replace.csv"))).startsWith("Date,"));
    }

    void printPrintsTheReportOnThePrinterChosen() {
        logOneEvent();
        // The queued script is handed the print dialog; it sends the printer's output to a PDF
        // file and returns Accepted, so the report lands in that file, checked by its %PDF start.
        prompts->dialogScript.enqueue([this](QDialog& dialog) {
            auto& print = static_cast<QPrintDialog&>(dialog);
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(path(u"report.pdf"_s));
            return int(QDialog::Accepted);
        });
        run(u"PrintDlg1"_s);
        QVERIFY(readAll(path(u"report.pdf"_s)).startsWith("%PDF"));
        QVERIFY(prompts->errors.isEmpty());
    }

    void printToFileProposesTheLogsNameInItsFolder() {
        writeFile(path(u"week1.dat"_s), exampleFile());
        openLog(path(u"week1.dat"_s));
        // A preview first gave the printer the job's title, with the log's path in it.
        prompts->dialogScript.enqueue([](QDialog&) { return int(QDialog::Rejected); });
        // The preview is rejected at once; it only has to run before the print dialog that
        // follows.
        run(u"PrintPreview1"_s);
        QString proposed;
        // The script reads the dialog's filename field and rejects, so nothing prints; week1.dat
        // must give week1.pdf in the same folder.
        prompts->dialogScript.enqueue([&proposed](QDialog& dialog) {
            if (auto* field = dialog.findChild<QLineEdit*>(u"filename"_s))
                proposed = field->text();
            return int(QDialog::Rejected);
        });
        run(u"PrintDlg1"_s);
        QCOMPARE(proposed, path(u"week1.pdf"_s));
    }

    void ctrlPPrintsWhileTiming() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        // The script rejects a print dialog and returns -1 for any other; dialogsShown of 1 with
        // timing still on shows Ctrl+P brought up only the print dialog and left the timer
        // running.
        prompts->dialogScript.enqueue([](QDialog& dialog) {
            return qobject_cast<QPrintDialog*>(&dialog) ? int(QDialog::Rejected) : -1;
        });
        QTest::keyClick(listView(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(prompts->dialogsShown, 1);
        QVERIFY(form->isTiming());
    }

    // A damaged setting would open a window 2147483647 pixels wide, and the close would store
    // that again: it opens as at the first start, and its real size is what is kept.
    void aStoredSizeNoScreenHoldsIsNeverWrittenBack() {
        // Width and height at the largest int fit no screen; the window built after this write
        // must fall back to a size within the screen's available area.
        constexpr int largest = std::numeric_limits<int>::max();
        SettingsStore::write({WindowPlacement{0, 0, largest, largest}, Preferences(), {}, {}});
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        showAndSettle();
        const QRect screen = form->screen()->availableGeometry();
        QVERIFY(form->width() <= screen.width() && form->height() <= screen.height());
        QVERIFY(form->close());
        const WindowPlacement stored = SettingsStore::read().settings.window;
        // On failure the message gives the stored width and height.
        QVERIFY2(stored.width <= screen.width() && stored.height <= screen.height(),
                 qPrintable(u"%1 x %2"_s.arg(stored.width).arg(stored.height)));
    }

    // A total that cannot be added up says so in its panel, as the command line says it of the
    // same log, never a figure such as the 00:00:00 or £0.00 it started from; it is reported
    // once, not at every change while it lasts.
    void aTotalThatCannotBeAddedSaysSoInItsPanel_data() {
        QTest::addColumn<QByteArray>("elapsed");
        QTest::addColumn<QByteArray>("rate");
        QTest::addColumn<QByteArray>("cost");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("keptAsWritten"); // events whose rate or cost does not read
        // Here the odd event's rate x does not read, so its cost 1E308 is kept as written, giving
        // one message, and adding it to ten costs of 40.00 fails while the time still sums to 11
        // times 01:00:00, 11:00:00.
        QTest::newRow("a cost too large to add")
            << QByteArray("01:00:00") << QByteArray("x") << QByteArray("1E308") << u"11:00:00"_s
            << u"The amount 1e+308 is too large for a money value"_s << 1;
        // Here the odd event's elapsed time overflows the time total, while the cost adds up to 11
        // times £40.00, £440.00, and nothing is kept as written.
        QTest::newRow("a time too long to count")
            << QByteArray("999999999999999:00:00") << QByteArray("40.00") << QByteArray("40.00")
            << u"The total time is too large to show"_s << u"£440.00"_s << 0;
    }
    void aTotalThatCannotBeAddedSaysSoInItsPanel() {
        QFETCH(QByteArray, elapsed);
        QFETCH(QByteArray, rate);
        QFETCH(QByteArray, cost);
        QFETCH(QString, time);
        QFETCH(QString, total);
        QFETCH(int, keptAsWritten);
        // The file starts with its rate line, then eleven events of seven tab separated fields
        // each, the sixth, event 5, taking the row's odd values.
        QList<QByteArray> lines{"40.00"};
        for (int event = 0; event < 11; ++event) {
            const bool odd = event == 5;
            lines << "12/03/2004"
                  << "\t09:00:00"
                  << "\t10:00:00"
                  << "\t" + (odd ? elapsed : QByteArray("01:00:00"))
                  << "\t" + (odd ? rate : QByteArray("40.00"))
                  << "\t" + (odd ? cost : QByteArray("40.00")) << "\tMeeting";
        }
        writeFile(path(u"odd.dat"_s), dataFile(lines));
        openLog(path(u"odd.dat"_s));
        QCOMPARE(log().rowCount(), 11);
        QCOMPARE(totalTime(), time);
        QCOMPARE(totalCost(), total);
        // Opening reports the failed total as a single error.
        QCOMPARE(prompts->errors.size(), 1);
        QCOMPARE(prompts->takeMessages().size(), keptAsWritten);

        showWithTheListFocused();
        const auto deleteRow = [&](int row) {
            listView()->selectionModel()->clearSelection();
            selectRow(row);
            QTest::keyClick(listView(), Qt::Key_Delete);
        };
        // Deleting an ordinary row keeps the total unreadable, which the panels still show, and
        // raises no second error.
        deleteRow(0);
        QCOMPARE(totalTime().startsWith(u"The"_s), time.startsWith(u"The"_s));
        QCOMPARE(totalCost().startsWith(u"The"_s), total.startsWith(u"The"_s));
        QCOMPARE(prompts->errors.size(), 1);
        // With row 0 gone the odd event sits at row 4; without it nine events remain, 09:00:00 and
        // 9 × £40.00 = £360.00, and the only error raised since opening is the failed panel's text
        // with withFullStop applied.
        deleteRow(4); // the odd one
        QCOMPARE(totalTime(), u"09:00:00"_s);
        QCOMPARE(totalCost(), u"£360.00"_s);
        QCOMPARE(prompts->takeErrors(),
                 QStringList{withFullStop(total.startsWith(u"The"_s) ? total : time)});
    }
};

TARNBY_TEST_MAIN(TestMainWindowCommands)
#include "tst_MainWindowCommands.moc"
