#include "EditEventFixture.h"
#include "TestRunner.h"
#include "controls/DateEdit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// Edit Event's Date field: a whole date typed under each locale, the calendar, a text that is no
// date, and a row's date that reads as none.
class TestEditEventDate : public QObject {
    Q_OBJECT
private slots:
    // A whole date typed over the field, however its text was selected, is that date and
    // nothing else: no keystroke goes on into Start Time, and Tab then leaves the field.
    void aTypedDateIsTakenWholeAndTouchesNothingElse_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("shown"); // 4 May 2026, as the dialog opens
        QTest::addColumn<QByteArray>("select");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written"); // once the field is left
        QTest::addColumn<QDate>("date");
        struct Format {
            const char* locale;
            QString shown;
            QString typed;
        };
        const Format formats[] = {{"en_GB", u"04/05/2026"_qs, u"17/12/2026"_qs},
                                  {"en_US", u"5/4/2026"_qs, u"12/17/2026"_qs},
                                  {"de_DE", u"04.05.2026"_qs, u"17.12.2026"_qs},
                                  {"fr_FR", u"04/05/2026"_qs, u"17/12/2026"_qs}};
        for (const Format& format : formats) {
            for (const char* select : {"Alt+D alone", "Ctrl+A", "Shift+Home"})
                QTest::addRow("%s, %s", format.locale, select)
                    << QByteArray(format.locale) << format.shown << QByteArray(select)
                    << format.typed << format.typed << QDate(2026, 12, 17);
        }
        QTest::newRow("en_GB, one-digit day and month")
            << QByteArray("en_GB") << u"04/05/2026"_qs << QByteArray("Alt+D alone")
            << u"7/1/2027"_qs << u"07/01/2027"_qs << QDate(2027, 1, 7);
    }
    void aTypedDateIsTakenWholeAndTouchesNothingElse() {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, select);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        EditEventFixture f(settingsFor(locale.constData()));
        f.open(eventOf(9, 10, 10), {}, EditEventDialog::DateOffer{dayOf(2026, 5, 4), {}});
        QTEST(f.dateField()->text(), "shown");
        QVERIFY(f.dateField()->dropDownButton()->isVisible()); // the calendar is at hand
        const QString startTime = f.child<QLineEdit>("meStartTime")->text();

        QTest::keyClick(&f.dialog, 'D', Qt::AltModifier);
        QCOMPARE(f.focusName(), u"deDate"_qs);
        QWidget* field = QApplication::focusWidget();
        if (select == "Ctrl+A") {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        } else if (select == "Shift+Home") {
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        }
        QTest::keyClicks(field, typed);
        QCOMPARE(f.focusName(), u"deDate"_qs);
        QCOMPARE(f.dateField()->text(), typed);

        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(f.focusName(), u"OKBtn"_qs);
        QTEST(f.dateField()->text(), "written");
        QCOMPARE(f.child<QLineEdit>("meStartTime")->text(), startTime);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog.date(), std::optional(DateTimeConversion::fromDate(date)));
        QCOMPARE(f.dialog.workingEvent().startTime, 9 / 24.0); // 09:00, as it was
        QVERIFY(f.errors.isEmpty());
    }

    // The calendar drops down from the button or the keyboard; a day picked there is the date,
    // and Esc takes the calendar away leaving the text as it was, even one that is no date.
    void theCalendarPicksADayAndEscLeavesTheText() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 10), {}, EditEventDialog::DateOffer{dayOf(2026, 12, 31), {}});
        QTest::mouseClick(f.dateField()->dropDownButton(), Qt::LeftButton);
        QCalendarWidget* calendar = f.dateField()->calendar();
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 31));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!f.dateField()->calendar());
        QCOMPARE(f.dateField()->text(), u"01/01/2027"_qs);
        QTRY_COMPARE(f.focusName(), u"deDate"_qs);

        f.typeInto("deDate", u"31/12/20"_qs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(f.dateField()->calendar());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!f.dateField()->calendar());
        QVERIFY(f.dialog.isVisible()); // Esc took the calendar away, not the dialog
        QCOMPARE(f.dateField()->text(), u"31/12/20"_qs);
        QCoreApplication::processEvents();
        QVERIFY(f.errors.isEmpty()); // opening the calendar is no attempt to leave
    }

    void aDateThatDoesNotReadIsRefusedNamingIt_data() {
        QTest::addColumn<QByteArray>("how"); // how the user tries to get away
        QTest::newRow("OK clicked") << QByteArray("click");
        QTest::newRow("Enter") << QByteArray("enter");
        QTest::newRow("Tab") << QByteArray("tab");
    }
    void aDateThatDoesNotReadIsRefusedNamingIt() {
        QFETCH(QByteArray, how);
        EditEventFixture f;
        f.open(eventOf(9, 10, 10), {}, EditEventDialog::DateOffer{dayOf(2026, 12, 31), {}});
        f.typeInto("deDate", u"31/12/20"_qs);
        if (how == "click")
            QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(f.editOf("deDate"), Qt::Key_Return);
        else
            QTest::keyClick(f.editOf("deDate"), Qt::Key_Tab);

        QTRY_COMPARE(f.errors, QStringList{u"\"31/12/20\" is not a date. Please type a date such "
                                           u"as 31/12/2026."_qs});
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.focusName(), u"deDate"_qs);
        // Never put back quietly: the text stays for the user to correct.
        QCOMPARE(f.dateField()->text(), u"31/12/20"_qs);
        QCoreApplication::processEvents();
        QCOMPARE(f.prompts.takeErrors().size(), 1); // one attempt, one message

        // Corrected where it stands, it is taken.
        QTest::keyClicks(f.editOf("deDate"), u"27"_qs);
        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog.date(), std::optional(dayOf(2027, 12, 31)));

        // Cancel goes without a word.
        f.open(eventOf(9, 10, 10), {}, EditEventDialog::DateOffer{dayOf(2026, 12, 31), {}});
        f.typeInto("deDate", u"31/12/20"_qs);
        QTest::mouseClick(f.child("CancelBtn"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QVERIFY(f.errors.isEmpty());
    }

    void aRowsDateThatDoesNotReadIsKeptUnlessTheUserPicksADay() {
        EditEventFixture f;
        const EditEventDialog::DateOffer offer{dayOf(2026, 5, 17), u"Tuesday & after"_qs};
        f.open(eventOf(9, 10, 10), {}, offer);
        auto* keep = f.child<QCheckBox>("cbKeepDate");
        QVERIFY(keep->isVisible());
        QVERIFY(keep->isChecked());
        QCOMPARE(keep->text(), u"&Keep \u201cTuesday && after\u201d"_qs);
        QVERIFY(!f.dateField()->isEnabled());
        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog.date(), std::nullopt);

        // Unticked, the field gives its day.
        f.open(eventOf(9, 10, 10), {}, offer);
        QTest::keyClick(&f.dialog, 'K', Qt::AltModifier);
        QTRY_VERIFY(!keep->isChecked());
        QVERIFY(f.dateField()->isEnabled());
        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.dialog.date(), std::optional(offer.day));

        // A date that reads brings no Keep.
        f.open(eventOf(9, 10, 10), {}, EditEventDialog::DateOffer{offer.day, {}});
        QVERIFY(!keep->isVisible());
        QVERIFY(f.dateField()->isEnabled());
    }
};

TARNBY_TEST_MAIN(TestEditEventDate)
#include "tst_EditEventDate.moc"
