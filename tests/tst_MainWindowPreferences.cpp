/*
 * Tests the main window's preferences: the ones stored before start, and how changing decimal
 * places, the name or the default rate, or cancelling, affects the log, its totals, its undo
 * history and its modified flag. Each test gets a fresh window through init's setUp and ends with
 * tearDown. answerPreferences fills the dialog through a callback and then accepts or cancels it.
 * When fewer places would round money, the window first asks roundQuestion, and the answer queued
 * in prompts->answers before the dialog decides whether the rows are rounded, kept, or nothing
 * changes.
 */
#include "MainWindowFixture.h"
#include "TestRunner.h"

// The main window's preferences: what they show at start, and what new ones do to the log.
class TestMainWindowPreferences : public MainWindowFixture {
    Q_OBJECT

    /// Three rows as a data file at two places holds them: two at 52.50 an hour, for one hour
    /// (A) and for two (B), and half an hour at 40 (C); £177.50 in all.
    void loadRowsAtTwoPlaces() {
        // Every row shares the date and the 09:00:00 start, so only the end, elapsed time, rate,
        // cost and name differ.
        const auto row = [](const QString& end, const QString& elapsed, const QString& rate,
                            const QString& cost, const QString& name) {
            return EventRow{u"12/03/2004"_s, u"09:00:00"_s, end, elapsed, rate, cost, name};
        };
        loadRows({row(u"10:00:00"_s, u"01:00:00"_s, u"52.50"_s, u"52.50"_s, u"A"_s),
                  row(u"11:00:00"_s, u"02:00:00"_s, u"52.50"_s, u"105.00"_s, u"B"_s),
                  row(u"09:30:00"_s, u"00:30:00"_s, u"40.00"_s, u"20.00"_s, u"C"_s)});
        // Checks the starting total: 52.50 + 105.00 + 20.00 = 177.50.
        QCOMPARE(totalCost(), u"£177.50"_s);
    }
    /// The rate and cost texts of every row.
    QStringList amounts() const {
        QStringList texts;
        for (const EventRow& row : log().rows())
            texts << row.at(EventColumn::HourlyRate) + u' ' + row.at(EventColumn::Cost);
        return texts;
    }
    // At 0 places, A and B's rate of 52.50 becomes 53 while C's 40.00 stays 40, hence "2 hourly
    // rates". The costs become 53 + 106 + 20 = 179.
    static inline const QString roundQuestion =
        u"Showing 0 decimal places rounds 2 hourly rates, such as 52.50 to 53, and changes the "
        "total from £177.50 to £179. Round the log?"_s;

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void storedPreferencesShowAtStart() {
        Preferences stored;
        stored.defaultHourlyRate = Currency::fromDouble(12.5);
        stored.decimalPlaces = 3;
        stored.showHints = false;
        // Written before the window is built, so the new MainWindow reads these values as it
        // starts.
        SettingsStore::write({WindowPlacement(), stored, {}, {}});
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        QCOMPARE(rateBox()->text(), u"12.500"_s);
        QCOMPARE(costLabel(), u"£0.000"_s);
        QVERIFY(!ToolTipSwitch::isEnabled());
        // ToolTipSwitch is global, so hints are turned back on for the tests that follow.
        ToolTipSwitch::setEnabled(true);
    }

    void decimalPlacesReformatEveryRowAndSetNoModifiedFlag() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("25"));
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));
        prompts->fileChoices.enqueue(path(u"places.dat"_s));
        run(u"FileSaveAs1"_s);
        QVERIFY(!form->document().isModified());
        for (const auto& [places, rate] :
             {std::pair{4, u"25.0000"_s}, std::pair{0, u"25"_s}, std::pair{4, u"25.0000"_s}}) {
            answerPreferences(true, [p = places](QDialog& dialog) { setPlaces(dialog, p); });
            QCOMPARE(log().row(0).at(EventColumn::HourlyRate), rate);
        }
        QCOMPARE(rateBox()->text(), u"25.0000"_s); // the working event's rate
        QCOMPARE(elapsedLabel(), u"00:00:00"_s);
        // One hour at 25 an hour, shown at the last choice of 4 places.
        QCOMPARE(totalCost(), u"£25.0000"_s);
        QVERIFY(!form->document().isModified());
        QVERIFY(prompts->questions.isEmpty()); // whole amounts: nothing to round, nothing asked
    }

    void aNewNameAloneLeavesTheLogAndItsHistoryAsTheyWere() {
        // Re-formatting the rows would re-price any row not priced at its shown rate, and start
        // the change history afresh: a name alone does neither.
        showWithTheListFocused();
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"25.125"_s);
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(11, 0)));
        const EventRow logged = log().row(0);
        const QString total = totalCost();
        answerPreferences(true, [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"edYourName"_s)->setText(u"Zoë Baker"_s);
        });
        QCOMPARE(log().row(0), logged);
        QCOMPARE(totalCost(), total);
        listView()->setFocus();
        // The change history survives the new name: Undo is still offered, and Ctrl+Z takes back
        // the logged event.
        QVERIFY(action(u"EditUndo1"_s)->isEnabled());
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(log().rowCount(), 0);
    }

    void cancelInPreferencesChangesNothing() {
        logOneEvent();
        answerPreferences(false, [](QDialog& dialog) {
            setPlaces(dialog, 4);
            dialog.findChild<QCheckBox*>(u"ShowHints1"_s)->setChecked(false);
        });
        // Cancel leaves the rate at its original two places.
        QCOMPARE(log().row(0).at(EventColumn::HourlyRate), u"10.00"_s);
        QVERIFY(ToolTipSwitch::isEnabled());
    }

    void aNegativeDefaultRateIsOfferedByNewAndRefusedByStart() {
        answerPreferences(true, [](QDialog& dialog) {
            dialog.findChild<CalculatorEdit*>(u"cbtnDefaultHourlyRate"_s)->setText(u"-5"_s);
        });
        run(u"New1"_s);
        // New takes the new default rate as it stands, negative or not; only Start checks it.
        QCOMPARE(rateBox()->text(), u"-5.00"_s);
        startButton()->click();
        QVERIFY(!form->isTiming());
        const QList<ScriptedPrompts::Message> told = prompts->takeMessages();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].text, StringTable::negativeRate());
    }

    // Fewer places that round money ask first; Yes rounds every row as one change, which one
    // Undo takes back whole.
    void yesRoundsTheLogAsOneUndoStep() {
        loadRowsAtTwoPlaces();
        showWithTheListFocused();
        prompts->answers << UserPrompts::Answer::Yes;
        answerPreferences(true, [](QDialog& dialog) { setPlaces(dialog, 0); });
        QCOMPARE(prompts->questions, QStringList{roundQuestion});
        // The round question must not be shown while the wait cursor is up.
        QCOMPARE(prompts->shownUnderWaitCursor, 0);
        QCOMPARE(amounts(), (QStringList{u"53 53"_s, u"53 106"_s, u"40 20"_s}));
        QCOMPARE(totalCost(), u"£179"_s);
        QVERIFY(form->document().isModified());

        listView()->setFocus();
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo Round the Log"_s);
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(amounts(), (QStringList{u"52.50 52.50"_s, u"52.50 105.00"_s, u"40.00 20.00"_s}));
        // The undone rows keep their own amounts but are shown at 0 places: 177.50 rounds to £178.
        QCOMPARE(totalCost(), u"£178"_s); // the rows' own amounts, shown at the places chosen
        // Undo returns to the saved state, so the log is unmodified again. Undo is then disabled
        // because the rounding was the only step.
        QVERIFY(!form->document().isModified());
        QVERIFY(!action(u"EditUndo1"_s)->isEnabled());
    }

    // No applies the new places and the hints setting but leaves the rows, so a later event's rate
    // shows as "10". Cancel keeps both the old places and the hints.
    void noKeepsTheRowsAndCancelKeepsEverything_data() {
        QTest::addColumn<UserPrompts::Answer>("answer");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("loggedRate"); // of an event logged afterwards
        QTest::addColumn<bool>("hints");
        QTest::newRow("No: new places, rows as they were")
            << UserPrompts::Answer::No << u"£178"_s << u"10"_s << false;
        QTest::newRow("Cancel: nothing changes")
            << UserPrompts::Answer::Cancel << u"£177.50"_s << u"10.00"_s << true;
    }
    void noKeepsTheRowsAndCancelKeepsEverything() {
        QFETCH(UserPrompts::Answer, answer);
        loadRowsAtTwoPlaces();
        const EventRows before = log().rows();
        prompts->answers << answer;
        answerPreferences(true, [](QDialog& dialog) {
            setPlaces(dialog, 0);
            dialog.findChild<QCheckBox*>(u"ShowHints1"_s)->setChecked(false);
        });
        QCOMPARE(prompts->questions, QStringList{roundQuestion});
        QCOMPARE(log().rows(), before);
        QTEST(totalCost(), "total");
        QVERIFY(!form->document().isModified());
        QTEST(ToolTipSwitch::isEnabled(), "hints");
        ToolTipSwitch::setEnabled(true);

        startAt(QDateTime(QDate(2004, 3, 12), QTime(12, 0)), u"10"_s);
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(13, 0)));
        // Logging an event at the new places neither rounds nor re-prices the three rows from
        // before.
        QCOMPARE(log().rows().mid(0, 3), before);
        QTEST(log().row(3).at(EventColumn::HourlyRate), "loggedRate");
        // Logging an event afterwards asks no second round question.
        QCOMPARE(prompts->questions.size(), 1);
    }
};

TARNBY_TEST_MAIN(TestMainWindowPreferences)
#include "tst_MainWindowPreferences.moc"
