/*
 * Drives EditEventDialog through EditEventFixture. Each test opens the dialog on an event built by
 * eventOf or timedFor, types into fields named by object name, and moves the focus with keys and
 * clicks. It then reads the fields, the elapsed and cost labels, the dialog's result and the event
 * it returns. Answers and choices queued on the fixture's prompts before an action supply the
 * replies to the questions asked during it, and the questions and errors shown are read back for
 * comparison. Several tests recompute the logged event's span and cost with TextFormats and Cost
 * under en_GB settings, so the figures shown and the figures logged must agree.
 */
#include "EditEventFixture.h"
#include "TestRunner.h"
#include "controls/TimeMaskEdit.h"
#include "core/Cost.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"
#include "dialogs/EditEventDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Lets WorkingEvent be a QTest data column and be read with QFETCH in
// theTotalsShownAreThoseOfTheEventLogged.
Q_DECLARE_METATYPE(WorkingEvent)

class TestEditEventDialog : public QObject {
    Q_OBJECT
private slots:
    // Two hours at 12.50 gives 25.00 under en_GB with two places, and 25,000 € under fi_FI with
    // three, where the times are written with full stops and the currency follows a no-break
    // space.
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
        // Leaving Start Time recomputes from the times of day 23:00:00 and 01:00:00, and the span
        // must still come out as two hours rather than minus twenty-two.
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
        // With Keep ticked the date field is disabled, so Tab passes from Hourly Rate straight to
        // cbKeepDate.
        QCOMPARE(f.walkTabOrder(5),
                 QStringList({u"meStartTime"_qs, u"meEndTime"_qs, u"reHourlyRate"_qs,
                              u"cbKeepDate"_qs, u"OKBtn"_qs}));
        QTest::keyClick(f.child("cbKeepDate"), Qt::Key_Space); // unticked: the date field is back
        // Starting again from Hourly Rate, the re-enabled date field now comes next, ahead of the
        // Keep box.
        f.child("reHourlyRate")->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.walkTabOrder(3), QStringList({u"deDate"_qs, u"cbKeepDate"_qs, u"OKBtn"_qs}));
    }

    void mnemonicsFocusTheirFields_data() {
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("field");
        // Each mnemonic is tried from HelpBtn, away from every field, so the focus move can come
        // only from Alt and the letter.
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

    // Timed work is never lost by one key: Cancel asks first, and No leaves everything as it was.
    void cancellingTimedWorkAsksAndNoLeavesTheDialogAsItWas_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<QString>("question");
        // 2 × 3600 + 13 × 60 + 45 = 8025 seconds, shown as 02:13:45; the question carries the cost
        // in the locale's currency format.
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
        // Opened with openStopped rather than open; the typed comment gives something to check is
        // kept after the No.
        f.openStopped(timedFor(2 * 3600 + 13 * 60 + 45));
        QTest::keyClicks(f.child("edtComments"), u"Design review"_qs);
        // Cancelling by the button leaves the focus on that button; Esc and closing leave it in
        // the comments, where the typing was.
        const QString focusBefore = how == "cancel" ? u"CancelBtn"_qs : u"edtComments"_qs;

        // No is queued before cancelling, so the dialog must stay open with its comments, focus
        // and elapsed time unchanged.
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
        // Two questions in all: the second cancel asks again rather than remembering the first No.
        QCOMPARE(f.prompts.questions.size(), 2);
        QVERIFY(!f.dialog.isVisible());
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    }

    void cancelGoesUnaskedWhereNoTimedWorkIsLost_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("stopped"); // Cancel would give a timed event up
        QTest::newRow("timed a minute") << 60 << true;
        // 8025 seconds is the same 02:13:45 span as above, but opened with open instead of
        // openStopped, so no question is expected; the one-minute row is opened with openStopped
        // and is still expected to go unasked.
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
        // The leading space is part of the expected tooltip text.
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
        // Typing 80 characters leaves 75, so the limit is applied as keys arrive.
        QCOMPARE(f.dialog.comments().size(), 75);

        // A longer comment kept in a log is not cut by opening it.
        const QString kept(90, u'y');
        f.open(eventOf(9, 10, 10), kept);
        QTest::keyClick(f.child("edtComments"), Qt::Key_End);
        QTest::keyClicks(f.child("edtComments"), u"z"_qs);
        // The 90 characters open uncut, and the "z" typed at the end is not added because the text
        // is already past the limit.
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
        // Shown as whole seconds, the start reads 09:16:04 and the end (4.7 + 3.4 = 8.1) reads
        // 09:16:08, four seconds apart. At 45 an hour that costs 45 × 4 / 3600 = 0.05, where the
        // raw 3.4 seconds would give 0.0425.
        QTest::newRow("a stop between seconds")
            << WorkingEvent{Currency::fromDouble(45), start, start + 3.4 * second} << 2 << QString()
            << u"00:00:04"_qs << u"£0.05"_qs;
        // 25.125 shows as 25.13, and two hours at 25.13 gives 50.26, where the unrounded rate
        // would give 50.25.
        QTest::newRow("a rate rounded for showing")
            << eventOf(9, 11, 25.125) << 2 << QString() << u"02:00:00"_qs << u"£50.26"_qs;
        // With four places the typed 2.00006 becomes 2.0001, and 23 hours at 2.0001 gives 46.0023,
        // where 2.00006 would give 46.00138.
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
            // Leaving the rate field makes the labels recompute with the typed rate before they
            // are read.
            f.leave("reHourlyRate");
        }
        QTEST(f.label("lblElapsedTime"), "elapsed");
        QTEST(f.label("lblCost"), "cost");

        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        const WorkingEvent logged = f.dialog.workingEvent();
        const FormatSettings settings = settingsFor("en_GB");
        // The logged event must produce the same elapsed and cost text as the labels did, so the
        // rounding that is shown is also the rounding that is logged.
        QTEST(TextFormats::formatDuration(logged.endTime - logged.startTime, settings), "elapsed");
        QTEST(Cost::costCurrencyText(logged.startTime, logged.endTime, logged.hourlyRate.toDouble(),
                                     decimals, settings),
              "cost");
    }

    void anEndJustBeforeTheStartAsksBeforeLoggingADay() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 45));
        // A start of 09:00:05 with an end of 09:00:00 reads as an end on the next day, 23:59:55
        // later.
        f.typeInto("meStartTime", u"090005"_qs);
        f.leave("meStartTime");
        f.typeInto("meEndTime", u"090000"_qs);
        f.leave("meEndTime");
        f.prompts.answers << UserPrompts::Answer::No;
        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.prompts.questions,
                 QStringList{u"This event ends the next day and lasts 23:59:55. Log it?"_qs});
        // No keeps the dialog open; the second OK, with Yes queued, accepts it.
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
        const QStringList errors = f.prompts.takeErrors();
        QCOMPARE(errors.size(), 1);
        // The message must quote the text as it was typed, "$45".
        QVERIFY2(errors.front().contains(u"\"$45\""_qs), qPrintable(errors.front()));
    }

    void endEarlierThanStartIsOnTheNextDay_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("cost");
        // 23:00 to 01:00 spans two hours, which is 20.00 at the rate of 10 from eventOf(9, 10,
        // 10). Equal times give zero, not a whole day, and 08:30 to 17:00 is 8.5 hours, which is
        // 85.00.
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

        // Return in the rate field accepts the dialog just as OK would.
        QTest::keyClick(f.child("reHourlyRate"), Qt::Key_Return);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        const WorkingEvent event = f.dialog.workingEvent();
        // An end earlier on the clock than the start is stored on the following day, so endTime
        // never comes before startTime, and its time of day still matches the End Time field.
        QVERIFY(event.endTime >= event.startTime);
        const FormatSettings settings = settingsFor("en_GB");
        QCOMPARE(TextFormats::formatDuration(event.endTime - event.startTime, settings), elapsed);
        QCOMPARE(TextFormats::formatTimeField(event.endTime, settings),
                 f.child<QLineEdit>("meEndTime")->text());
        // raw 100000 is the loaded rate of 10, untouched by editing the times, with four decimal
        // places held as 10 × 10000.
        QCOMPARE(event.hourlyRate.raw(), 100000);
        QVERIFY(f.errors.isEmpty());
    }

    void aTimeThatDoesNotReadIsRefusedOnceNamingIt_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("how"); // how the user tries to get away
        QTest::addColumn<QString>("lastGood");
        // Four bad texts for each time field, each with a different way out; lastGood is the
        // field's loaded time, which Put Back offers.
        for (const char* field : {"meStartTime", "meEndTime"}) {
            const QByteArray name(field);
            const QString lastGood = name == "meStartTime" ? u"09:00:00"_qs : u"10:00:00"_qs;
            QTest::addRow("%s 25, OK clicked", field)
                << name << "25" << QByteArray("click") << lastGood;
            QTest::addRow("%s 12:61, Enter", field)
                << name << "12:61" << QByteArray("enter") << lastGood;
            QTest::addRow("%s half typed, Tab", field)
                << name << "9:" << QByteArray("tab") << lastGood;
            QTest::addRow("%s a word, Tab", field)
                << name << "nine" << QByteArray("tab") << lastGood;
        }
    }
    void aTimeThatDoesNotReadIsRefusedOnceNamingIt() {
        QFETCH(QByteArray, field);
        QFETCH(QString, typed);
        QFETCH(QByteArray, how);
        QFETCH(QString, lastGood);
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        f.typeInto(field.constData(), typed);
        // Choice 0 is Correct, which keeps the typed text and returns the user to the field.
        f.prompts.choices << 0; // back to the field to correct it
        if (how == "click")
            QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(f.child(field.constData()), Qt::Key_Return);
        else
            f.leave(field.constData());

        // QTRY_COMPARE waits while processing events, since the question may come from queued
        // events rather than during the click or key itself.
        QTRY_COMPARE(f.prompts.questions.size(), 1);
        QCOMPARE(f.prompts.questions[0],
                 u"\"%1\" is not a time. Please type a time such as 09:30 or 0930."_qs.arg(typed));
        QCOMPARE(f.prompts.choiceButtons[0],
                 QStringList({u"&Correct"_qs, u"&Put Back %1"_qs.arg(lastGood)}));
        // Escape on the message is expected to give choice 1, Put Back.
        QCOMPARE(f.prompts.escapeChoices, QList<int>{1});
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.focusName(), QString::fromLatin1(field));
        QCOMPARE(f.child<QLineEdit>(field.constData())->text(), typed); // nothing lost
        QCoreApplication::processEvents();       // anything queued has happened by now
        QCOMPARE(f.prompts.questions.size(), 1); // one attempt, one message
        QVERIFY(f.errors.isEmpty());
    }

    // One Escape gets the user out of a slip: on the message it puts back the last good time,
    // and so it does in the field; only then does Escape cancel the dialog.
    void aSingleEscapePutsBackTheLastGoodTime() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        f.typeInto("meEndTime", u"1O:30"_qs); // a letter O for a nought
        f.prompts.choices << 1;               // what Escape answers, as the message says
        f.leave("meEndTime");
        QTRY_COMPARE(f.prompts.questions.size(), 1);
        // Put Back restores 10:00:00, the loaded end time, and leaves the focus in the field.
        QCOMPARE(f.child<QLineEdit>("meEndTime")->text(), u"10:00:00"_qs);
        QCOMPARE(f.focusName(), u"meEndTime"_qs);

        f.typeInto("meEndTime", u"1O:30"_qs);
        // Escape in a field holding a bad text puts back the last good time, with no message and
        // without closing the dialog.
        QTest::keyClick(f.child("meEndTime"), Qt::Key_Escape);
        QCOMPARE(f.child<QLineEdit>("meEndTime")->text(), u"10:00:00"_qs);
        QVERIFY(f.dialog.isVisible());
        // With nothing left to put back, a second Escape rejects the dialog.
        QTest::keyClick(f.child("meEndTime"), Qt::Key_Escape);
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QVERIFY(!f.dialog.isVisible());
    }

    // A time written the way people write it is taken and written out in the format.
    void typedTimesAreWrittenOutWhenLeft() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        // "830" is read as 08:30 and "17.15", with a full stop, as 17:15; between them lie 8 hours
        // 45 minutes.
        f.typeInto("meStartTime", u"830"_qs);
        f.leave("meStartTime");
        f.typeInto("meEndTime", u"17.15"_qs);
        f.leave("meEndTime");
        QCOMPARE(f.child<QLineEdit>("meStartTime")->text(), u"08:30:00"_qs);
        QCOMPARE(f.child<QLineEdit>("meEndTime")->text(), u"17:15:00"_qs);
        QCOMPARE(f.label("lblElapsedTime"), u"08:45:00"_qs);
        QVERIFY(f.prompts.questions.isEmpty());
    }

    void escapeRestoresOrCancels() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        // "1" is only a partial time; the first Escape restores 10:00:00 without asking anything.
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
        // 1e16 an hour reads as a number but is beyond what the money type holds.
        f.typeInto("reHourlyRate", u"1e16"_qs);
        f.leave("reHourlyRate");
        QCOMPARE(f.prompts.takeErrors().size(), 1); // the cost cannot be a money value
        // The label keeps the last cost it could show: one hour at 10.
        QCOMPARE(f.label("lblCost"), u"£10.00"_qs); // the last amount it could show

        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.prompts.takeErrors().size(), 1); // nor can the rate
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.focusName(), u"reHourlyRate"_qs);
        // The refused rate never reaches the event, which still has the loaded rate of 10 as raw
        // 100000.
        QCOMPARE(f.dialog.workingEvent().hourlyRate.raw(), 100000); // as loaded
    }

    void helpAsksForTopicFive() {
        EditEventFixture f;
        f.open(eventOf(9, 10, 10));
        QSignalSpy help(&f.dialog, &EditEventDialog::helpRequested);
        QTest::mouseClick(f.child("HelpBtn"), Qt::LeftButton);
        // Both the button and F1 are expected to emit helpRequested with topic 5.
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
        // A rate of 12345678.5 makes the cost label's text long, to check that the fixed-size
        // dialog still shows it whole.
        f.open(eventOf(9, 10, 12345678.5), u"Comments"_qs);
        QCOMPARE(f.layoutFault(), QString());
        // With a date kept as written beside the Date field, however long.
        f.dialog.reject();
        // A 200-character date text goes into the Keep box's caption beside the Date field.
        f.open(eventOf(9, 10, 12345678.5), u"Comments"_qs,
               EditEventDialog::DateOffer{dayOf(2026, 5, 17), QString(200, u'W')});
        QCOMPARE(f.layoutFault(), QString());
        auto* cost = f.child<QLabel>("lblCost");
        // The label must be at least as wide as its text's advance in its own font, so no figure
        // is cut off.
        QVERIFY(cost->width() >= cost->fontMetrics().horizontalAdvance(cost->text()));
    }
};

TARNBY_TEST_MAIN(TestEditEventDialog)
#include "tst_EditEventDialog.moc"
