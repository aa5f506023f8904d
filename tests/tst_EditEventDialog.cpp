#include "DialogFixture.h"
#include "TestRunner.h"
#include "controls/DateEdit.h"
#include "controls/TimeMaskEdit.h"
#include "core/Cost.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"
#include "dialogs/EditEventDialog.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

Q_DECLARE_METATYPE(WorkingEvent)

namespace {

FormatSettings settingsFor(const char* locale) {
    return FormatSettings::fromLocale(QLocale(QString::fromLatin1(locale)));
}

// An event on a day of its own: `endDay` 1 puts the end on the following day.
WorkingEvent eventOf(double startHours, double endHours, double rate, int endDay = 0) {
    const TDateTime day = 45000;
    return {Currency::fromDouble(rate), day + startHours / 24, day + endDay + endHours / 24};
}

// An event timed from 09:00 for `seconds`, at 40 an hour.
WorkingEvent timedFor(int seconds) {
    const TDateTime nine = 45000 + 9 / 24.0;
    return {Currency::fromDouble(40), nine, nine + seconds / 86400.0};
}

TDateTime dayOf(int year, int month, int day) {
    return DateTimeConversion::fromDate(QDate(year, month, day));
}

struct EditEventFixture : DialogFixture<EditEventDialog> {
    explicit EditEventFixture(const FormatSettings& settings = settingsFor("en_GB"))
        : DialogFixture(settings) {}

    /// Opens the dialog on `event`, dated the day it ends unless `date` says otherwise.
    void open(const WorkingEvent& event, const QString& comments = {},
              std::optional<EditEventDialog::DateOffer> date = std::nullopt,
              EditEventDialog::CancelDiscards cancel = EditEventDialog::CancelDiscards::Nothing) {
        dialog.load(event, comments,
                    date.value_or(EditEventDialog::DateOffer{std::floor(event.endTime), {}}),
                    cancel);
        show();
    }
    /// Opens the dialog on an event just stopped, which Cancel gives up.
    void openStopped(const WorkingEvent& event) {
        open(event, {}, std::nullopt, EditEventDialog::CancelDiscards::TimedEvent);
    }
    /// Cancels as the user does: "escape", "cancel" (the button) or "close" (the title bar's).
    void cancel(const QByteArray& how) {
        if (how == "escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (how == "cancel")
            QTest::mouseClick(child("CancelBtn"), Qt::LeftButton);
        else
            dialog.close();
    }

    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    DateEdit* dateField() const { return child<DateEdit>("deDate"); }
    /// Presses Tab where the focus is, `steps` times, naming each control the focus reaches.
    QStringList walkTabOrder(int steps) const {
        QStringList visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusName();
        }
        return visited;
    }
    void leave(const char* name) {
        QTest::keyClick(child(name), Qt::Key_Tab);
        QCoreApplication::processEvents(); // the totals follow once the focus has moved
    }
};

} // namespace

class TestEditEventDialog : public QObject {
    Q_OBJECT
private slots:
    void loadShowsTheEventWithItsFullSpan_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("cost");
        QTest::newRow("en_GB") << QByteArray("en_GB") << 2 << u"23:00:00"_qs << u"01:00:00"_qs
                               << u"12.50"_qs << u"02:00:00"_qs << u"£25.00"_qs;
        QTest::newRow("fi_FI, three places")
            << QByteArray("fi_FI") << 3 << u"23.00.00"_qs << u"01.00.00"_qs << u"12,500"_qs
            << u"02.00.00"_qs << u"25,000\u00a0€"_qs;
    }
    void loadShowsTheEventWithItsFullSpan() {
        QFETCH(QByteArray, locale);
        QFETCH(int, decimals);
        EditEventFixture f(settingsFor(locale.constData()));
        f.dialog.setDecimalPlaces(decimals);
        // Timed from 23:00 to 01:00 the next day: the dialog opens with the true two hours.
        f.open(eventOf(23, 1, 12.5, 1), u"Planning call"_qs);

        QTEST(f.child<QLineEdit>("meStartTime")->text(), "start");
        QTEST(f.child<QLineEdit>("meEndTime")->text(), "end");
        QTEST(f.child<QLineEdit>("reHourlyRate")->text(), "rate");
        QTEST(f.label("lblElapsedTime"), "elapsed");
        QTEST(f.label("lblCost"), "cost");
        QCOMPARE(f.dialog.comments(), u"Planning call"_qs);

        // Leaving a field recomputes from the times of day, and the span stays the same.
        QTest::keyClick(f.child("edtComments"), Qt::Key_Tab);
        f.leave("meStartTime");
        QTEST(f.label("lblElapsedTime"), "elapsed");
        QTEST(f.label("lblCost"), "cost");
        QVERIFY(f.errors.isEmpty());
    }

    void tabOrderStartsAtTheComments() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        QCOMPARE(f.focusName(), u"edtComments"_qs);
        // The comment and the figures first, the date after them, as users learned it.
        QCOMPARE(f.walkTabOrder(8),
                 QStringList({u"meStartTime"_qs, u"meEndTime"_qs, u"reHourlyRate"_qs, u"deDate"_qs,
                              u"OKBtn"_qs, u"CancelBtn"_qs, u"HelpBtn"_qs, u"edtComments"_qs}));

        // Every showing starts at the comments again. A date kept as written has its Keep box
        // where the date field, resting while Keep is ticked, would be.
        f.dialog.reject();
        f.open(eventOf(9, 10, 10), {},
               EditEventDialog::DateOffer{dayOf(2026, 5, 17), u"Tuesday"_qs});
        QCOMPARE(f.focusName(), u"edtComments"_qs);
        QCOMPARE(f.walkTabOrder(5),
                 QStringList({u"meStartTime"_qs, u"meEndTime"_qs, u"reHourlyRate"_qs,
                              u"cbKeepDate"_qs, u"OKBtn"_qs}));
        QTest::keyClick(f.child("cbKeepDate"), Qt::Key_Space); // unticked: the date field is back
        f.child("reHourlyRate")->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.walkTabOrder(3), QStringList({u"deDate"_qs, u"cbKeepDate"_qs, u"OKBtn"_qs}));
    }

    void mnemonicsFocusTheirFields_data() {
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("field");
        QTest::newRow("Start Time") << 'S' << "meStartTime";
        QTest::newRow("End Time") << 'E' << "meEndTime";
        QTest::newRow("Hourly Rate") << 'R' << "reHourlyRate";
        QTest::newRow("Comments") << 'C' << "edtComments";
        QTest::newRow("Date") << 'D' << "deDate";
    }
    void mnemonicsFocusTheirFields() {
        QFETCH(char, key);
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        f.child("HelpBtn")->setFocus();
        QTest::keyClick(&f.dialog, key, Qt::AltModifier);
        QTEST(f.focusName(), "field");
    }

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
        QCOMPARE(f.errors.size(), 1); // one attempt, one message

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
        QCOMPARE(f.errors.size(), 1);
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

    // Timed work is never lost by one key: Cancel asks first, and No leaves everything as it was.
    void cancellingTimedWorkAsksAndNoLeavesTheDialogAsItWas_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<QString>("question");
        const QString british = u"Discard the timed event of 02:13:45 (£89.17)?"_qs;
        QTest::newRow("Esc") << QByteArray("en_GB") << QByteArray("escape") << british;
        QTest::newRow("Cancel") << QByteArray("en_GB") << QByteArray("cancel") << british;
        QTest::newRow("closed") << QByteArray("en_GB") << QByteArray("close") << british;
        QTest::newRow("de_DE, Esc") << QByteArray("de_DE") << QByteArray("escape")
                                    << u"Discard the timed event of 02:13:45 (89,17\u00a0€)?"_qs;
    }
    void cancellingTimedWorkAsksAndNoLeavesTheDialogAsItWas() {
        QFETCH(QByteArray, locale);
        QFETCH(QByteArray, how);
        EditEventFixture f(settingsFor(locale.constData()));
        f.openStopped(timedFor(2 * 3600 + 13 * 60 + 45));
        QTest::keyClicks(f.child("edtComments"), u"Design review"_qs);
        const QString focusBefore = how == "cancel" ? u"CancelBtn"_qs : u"edtComments"_qs;

        f.prompts.answers << UserPrompts::Answer::No;
        f.cancel(how);
        QTEST(f.prompts.questions.value(0), "question");
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.focusName(), focusBefore);
        QCOMPARE(f.dialog.comments(), u"Design review"_qs);
        QCOMPARE(f.label("lblElapsedTime"), u"02:13:45"_qs);

        // Asked again, Yes gives it up.
        f.prompts.answers << UserPrompts::Answer::Yes;
        f.cancel(how);
        QCOMPARE(f.prompts.questions.size(), 2);
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QVERIFY(f.prompts.unexpected.isEmpty());
    }

    void cancelGoesUnaskedWhereNoTimedWorkIsLost_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("stopped"); // Cancel would give a timed event up
        QTest::newRow("timed a minute") << 60 << true;
        QTest::newRow("a row edited, or an event added by hand") << 8025 << false;
    }
    void cancelGoesUnaskedWhereNoTimedWorkIsLost() {
        QFETCH(int, seconds);
        QFETCH(bool, stopped);
        EditEventFixture f;
        if (stopped)
            f.openStopped(timedFor(seconds));
        else
            f.open(timedFor(seconds));
        f.cancel("escape");
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QVERIFY(f.prompts.questions.isEmpty());
    }

    void hintsGiveToolTipAndStatusTip() {
        EditEventFixture f;
        QCOMPARE(f.child("reHourlyRate")->toolTip(), u" Hourly Rate"_qs);
        QCOMPARE(f.child("reHourlyRate")->statusTip(),
                 u"Hourly Rate - do not use a currency symbol"_qs);
        QCOMPARE(f.child("lblCost")->toolTip(), u"Cost"_qs);
        QCOMPARE(f.child("lblCost")->statusTip(), u"Cost"_qs);
    }

    void commentsAreLimitedAsTyped() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        QTest::keyClicks(f.child("edtComments"), QString(80, u'x'));
        QCOMPARE(f.dialog.comments().size(), 75);

        // A longer comment kept in a log is not cut by opening it.
        const QString kept(90, u'y');
        f.open(eventOf(9, 10, 10), kept);
        QTest::keyClick(f.child("edtComments"), Qt::Key_End);
        QTest::keyClicks(f.child("edtComments"), u"z"_qs);
        QCOMPARE(f.dialog.comments(), kept);
    }

    void theTotalsShownAreThoseOfTheEventLogged_data() {
        QTest::addColumn<WorkingEvent>("event");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("typedRate"); // typed over the rate shown, if any
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("cost");
        // Stopped between whole seconds: the times shown are whole seconds, and so is the span.
        const TDateTime second = 1.0 / 86400;
        const TDateTime start = 45000 + (9 * 3600 + 16 * 60 + 4.7) * second;
        QTest::newRow("a stop between seconds")
            << WorkingEvent{Currency::fromDouble(45), start, start + 3.4 * second} << 2 << QString()
            << u"00:00:04"_qs << u"£0.05"_qs;
        QTest::newRow("a rate rounded for showing")
            << eventOf(9, 11, 25.125) << 2 << QString() << u"02:00:00"_qs << u"£50.26"_qs;
        QTest::newRow("a typed rate rounded to a money value")
            << eventOf(0, 23, 2) << 4 << u"2.00006"_qs << u"23:00:00"_qs << u"£46.0023"_qs;
    }
    void theTotalsShownAreThoseOfTheEventLogged() {
        QFETCH(WorkingEvent, event);
        QFETCH(int, decimals);
        QFETCH(QString, typedRate);
        EditEventFixture f;
        f.dialog.setDecimalPlaces(decimals);
        f.open(event);
        if (!typedRate.isEmpty()) {
            f.typeInto("reHourlyRate", typedRate);
            f.leave("reHourlyRate");
        }
        QTEST(f.label("lblElapsedTime"), "elapsed");
        QTEST(f.label("lblCost"), "cost");

        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        const WorkingEvent logged = f.dialog.workingEvent();
        const FormatSettings settings = settingsFor("en_GB");
        QTEST(TextFormats::formatDuration(logged.endTime - logged.startTime, settings), "elapsed");
        QTEST(Cost::CalcCostCurrStr(logged.startTime, logged.endTime, logged.hourlyRate.toDouble(),
                                    decimals, settings),
              "cost");
    }

    void anEndJustBeforeTheStartAsksBeforeLoggingADay() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 45));
        f.typeInto("meStartTime", u"090005"_qs);
        f.leave("meStartTime");
        f.typeInto("meEndTime", u"090000"_qs);
        f.leave("meEndTime");
        f.prompts.answers << UserPrompts::Answer::No;
        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.prompts.questions,
                 QStringList{u"This event ends the next day and lasts 23:59:55. Log it?"_qs});
        QVERIFY(f.dialog.result() != int(QDialog::Accepted)); // back to the dialog
        f.prompts.answers << UserPrompts::Answer::Yes;
        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    }

    void aRateThatIsNotANumberIsRefusedNamingIt() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 45));
        f.typeInto("reHourlyRate", u"$45"_qs);
        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QVERIFY(f.dialog.result() != int(QDialog::Accepted));
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors.front().contains(u"\"$45\""_qs), qPrintable(f.errors.front()));
    }

    void endEarlierThanStartIsOnTheNextDay_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("cost");
        QTest::newRow("across midnight") << "230000"
                                         << "010000"
                                         << "02:00:00"
                                         << "£20.00";
        QTest::newRow("equal times") << "120000"
                                     << "120000"
                                     << "00:00:00"
                                     << "£0.00";
        QTest::newRow("same day") << "083000"
                                  << "170000"
                                  << "08:30:00"
                                  << "£85.00";
    }
    void endEarlierThanStartIsOnTheNextDay() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, elapsed);
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        f.typeInto("meStartTime", start);
        f.leave("meStartTime");
        f.typeInto("meEndTime", end);
        f.leave("meEndTime");
        QCOMPARE(f.label("lblElapsedTime"), elapsed);
        QTEST(f.label("lblCost"), "cost");

        QTest::keyClick(f.child("reHourlyRate"), Qt::Key_Return);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        const WorkingEvent event = f.dialog.workingEvent();
        QVERIFY(event.endTime >= event.startTime);
        const FormatSettings settings = settingsFor("en_GB");
        QCOMPARE(TextFormats::formatDuration(event.endTime - event.startTime, settings), elapsed);
        QCOMPARE(TextFormats::formatTimeField(event.endTime, settings),
                 f.child<QLineEdit>("meEndTime")->text());
        QCOMPARE(event.hourlyRate.raw(), 100000);
        QVERIFY(f.errors.isEmpty());
    }

    void invalidTimeKeepsTheDialogOpen_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("how"); // how the user tries to get away
        for (const char* field : {"meStartTime", "meEndTime"}) {
            const QByteArray name(field);
            QTest::addRow("%s 25:00:00, OK clicked", field) << name << "25" << QByteArray("click");
            QTest::addRow("%s 12:61:00, Enter", field) << name << "1261" << QByteArray("enter");
            QTest::addRow("%s 25:00:00, Tab", field) << name << "25" << QByteArray("tab");
            QTest::addRow("%s unfilled, Enter", field)
                << name << "1" << QByteArray("enter-unfilled");
            QTest::addRow("%s unfilled, OK clicked", field)
                << name << "1" << QByteArray("click-unfilled");
        }
    }
    void invalidTimeKeepsTheDialogOpen() {
        QFETCH(QByteArray, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, how);
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        f.typeInto(field.constData(), typed);
        if (how.endsWith("unfilled"))
            QTest::keyClick(f.child(field.constData()), Qt::Key_Delete);
        if (how.startsWith("click"))
            QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        else if (how.startsWith("enter"))
            QTest::keyClick(f.child(field.constData()), Qt::Key_Return);
        else
            f.leave(field.constData());

        QTRY_COMPARE(f.errors, QStringList{withFullStop(StringTable::invalidTimeInput())});
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.focusName(), QString::fromLatin1(field));
        QCoreApplication::processEvents(); // anything queued has happened by now
        QCOMPARE(f.errors.size(), 1);      // one attempt, one message
    }

    void escapeRestoresOrCancels() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        f.typeInto("meEndTime", u"1"_qs);
        QTest::keyClick(f.child("meEndTime"), Qt::Key_Escape);
        QCOMPARE(f.child<QLineEdit>("meEndTime")->text(), u"10:00:00"_qs);
        QVERIFY(f.dialog.isVisible());

        QTest::keyClick(f.child("meEndTime"), Qt::Key_Escape);
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QVERIFY(f.errors.isEmpty());
    }

    void rateBeyondMoneyRangeIsReportedAndKeepsTheDialogOpen() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        f.typeInto("reHourlyRate", u"1e16"_qs);
        f.leave("reHourlyRate");
        QCOMPARE(f.errors.size(), 1);               // the cost cannot be a money value
        QCOMPARE(f.label("lblCost"), u"£10.00"_qs); // the last amount it could show

        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.errors.size(), 2); // nor can the rate
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.focusName(), u"reHourlyRate"_qs);
        QCOMPARE(f.dialog.workingEvent().hourlyRate.raw(), 100000); // as loaded
    }

    void helpAsksForTopicFive() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        QSignalSpy help(&f.dialog, &EditEventDialog::helpRequested);
        QTest::mouseClick(f.child("HelpBtn"), Qt::LeftButton);
        QTest::keyClick(&f.dialog, Qt::Key_F1);
        QCOMPARE(help.count(), 2);
        QCOMPARE(help.at(0).at(0).toInt(), 5);
        QCOMPARE(help.at(1).at(0).toInt(), 5);
    }

    void fixedSizeCentredOnTheMainWindowAndNothingCutOff_data() {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("8 pt") << 8;
        QTest::newRow("14 pt") << 14;
    }
    void fixedSizeCentredOnTheMainWindowAndNothingCutOff() {
        QFETCH(int, pointSize);
        const ScopedFontSize fontSize(pointSize);
        EditEventFixture f;
        f.open(eventOf(9, 10, 12345678.5), u"Comments"_qs);
        QCOMPARE(f.layoutFault(), QString());
        // With a date kept as written beside the Date field, however long.
        f.dialog.reject();
        f.open(eventOf(9, 10, 12345678.5), u"Comments"_qs,
               EditEventDialog::DateOffer{dayOf(2026, 5, 17), QString(200, u'W')});
        QCOMPARE(f.layoutFault(), QString());
        auto* cost = f.child<QLabel>("lblCost");
        QVERIFY(cost->width() >= cost->fontMetrics().horizontalAdvance(cost->text()));
    }
};

TARNBY_TEST_MAIN(TestEditEventDialog)
#include "tst_EditEventDialog.moc"
