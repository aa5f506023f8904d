/*
 * Checks the preferences dialog by driving its child widgets, found by object name, and then
 * reading the dialog's result() and preferences(). PreferencesFixture builds the dialog with
 * British formats and the given Preferences, and shows it before any test runs. The tests then
 * type, click and press keys, much as a user would. Each `_data` slot fills a table that its test
 * body reads row by row with QFETCH and QTEST. Beyond values, the file checks tab order, Alt
 * mnemonics, tool and status tips, the help signal and whether the layout holds at two font sizes.
 * Errors go to the fixture's `prompts` and `errors`, where the tests count them.
 */
#include "DialogFixture.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "core/Errors.h"
#include "dialogs/PreferencesDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

// Registers Preferences with Qt's meta-type system so that it can be a QTest data column and be
// fetched with QFETCH or QTEST.
Q_DECLARE_METATYPE(Preferences)

namespace {

// Takes the fields in the order name, rate, places, hints. The rate goes through
// Currency::fromDouble, so the tables can write plain numbers such as 12.5.
Preferences preferences(const QString& name, double rate, int places, bool hints) {
    return {name, Currency::fromDouble(rate), places, hints};
}

// The dialog is shown on construction, so focus, visibility and key handling behave as they do on
// screen. A default `given` is a default-constructed Preferences, which is the "first start" case.
struct PreferencesFixture : DialogFixture<PreferencesDialog> {
    explicit PreferencesFixture(const Preferences& given = {}) : DialogFixture(british(), given) {
        show();
    }

    // Reads the line edit behind a named control through editOf. This works for the rate control
    // as well as for plain edits.
    QString text(const char* name) const { return editOf(name)->text(); }
    // Sends `times` clicks of `key` to the named child. A count of 0 sends nothing, which is how
    // rows with no up presses leave the places alone.
    void press(const char* name, Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(child(name), key);
    }
};

} // namespace

class TestPreferencesDialog : public QObject {
    Q_OBJECT
private slots:
    // rateText is the rate as the box shows it, with as many decimals as the stored places. For
    // example, 12.5 at three places shows "12.500" and -5 at zero places shows "-5". The places
    // column is what both the up-down and its edit show.
    void showsThePreferencesItIsGiven_data() {
        QTest::addColumn<Preferences>("given");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<int>("places");
        QTest::newRow("first start") << Preferences() << u"0.00"_s << 2;
        QTest::newRow("12.5 at three places")
            << preferences(u"Zoë"_s, 12.5, 3, false) << u"12.500"_s << 3;
        // Only an outside edit stores such places; the texts use them, the up-down cannot.
        QTest::newRow("places beyond the range")
            << preferences({}, 12.5, 6, true) << u"12.500000"_s << 4;
        // Sixty characters are stored, more than typing allows, and the edit must still show all
        // of them.
        QTest::newRow("a name longer than can be typed")
            << preferences(QString(60, u'x'), -5, 0, true) << u"-5"_s << 0;
    }
    // The edit and the up-down are compared with the same places column. For the six-places row,
    // the rate text uses six decimals while both places controls show 4.
    void showsThePreferencesItIsGiven() {
        QFETCH(Preferences, given);
        PreferencesFixture f(given);
        QCOMPARE(f.text("edYourName"), given.yourName);
        QTEST(f.text("cbtnDefaultHourlyRate"), "rateText");
        QCOMPARE(f.child<QCheckBox>("ShowHints1")->isChecked(), given.showHints);
        QTEST(f.child<QSpinBox>("UpDown")->value(), "places");
        QTEST(f.text("edDecPlaces").toInt(), "places");
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    // The given preferences store 6 places, outside the up-down's range. Every control is changed
    // before the cancel, so a result that took anything from the controls would differ from
    // `given`.
    void cancelChangesNothing() {
        QFETCH(bool, byEscape);
        const Preferences given = preferences(u"Zoë"_s, 12.5, 6, true);
        PreferencesFixture f(given);
        f.press("UpDown", Qt::Key_Down);
        QTest::mouseClick(f.child("ShowHints1"), Qt::LeftButton);
        f.typeInto("edYourName", u"Somebody else"_s);
        f.typeInto("cbtnDefaultHourlyRate", u"99"_s);
        if (byEscape)
            QTest::keyClick(&f.dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(f.child("CancelBtn"), Qt::LeftButton);
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        // The whole struct must equal `given`, so the out-of-range 6 places must come back
        // unclamped after a cancel.
        QCOMPARE(f.dialog.preferences(), given);
    }

    // upPresses counts Up keys on edDecPlaces, starting from the default 2 places. In "as typed",
    // 2 + 1 gives 3. In the last row, five presses stop at 4. The name keeps its spaces, an empty
    // rate gives 0, and every row expects hints off after one Space on the check box.
    void okGivesTheControlsValues_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<int>("upPresses");
        QTest::addColumn<Preferences>("expected");
        QTest::newRow("as typed") << u" Zoe Smith "_s << u"12.5"_s << 1
                                  << preferences(u" Zoe Smith "_s, 12.5, 3, false);
        QTest::newRow("a negative rate is taken")
            << u""_s << u"-5"_s << 0 << preferences({}, -5, 2, false);
        QTest::newRow("no rate is 0")
            << u"Zoe"_s << u""_s << 0 << preferences(u"Zoe"_s, 0, 2, false);
        // The typed 25.12345 is expected back as 25.1234, that is, with four decimals.
        QTest::newRow("the up-down stops at four")
            << u"Zoe"_s << u"25.12345"_s << 5 << preferences(u"Zoe"_s, 25.1234, 4, false);
    }
    void okGivesTheControlsValues() {
        QFETCH(QString, name);
        QFETCH(QString, rateText);
        QFETCH(int, upPresses);
        PreferencesFixture f;
        f.typeInto("edYourName", name);
        f.typeInto("cbtnDefaultHourlyRate", rateText);
        QTest::keyClick(f.child("ShowHints1"), Qt::Key_Space);
        f.press("edDecPlaces", Qt::Key_Up, upPresses);
        QTest::keyClick(f.editOf("cbtnDefaultHourlyRate"), Qt::Key_Return); // the default button
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QTEST(f.dialog.preferences(), "expected");
        // An accepted dialog must not have reported any error on the way.
        QVERIFY(f.errors.isEmpty());
    }

    // Text that is not a number must leave the dialog unaccepted and produce exactly one error,
    // which quotes the typed text in double quotes.
    void aRateThatIsNotANumberIsRefusedNamingIt() {
        PreferencesFixture f;
        f.typeInto("cbtnDefaultHourlyRate", u"$45"_s);
        QTest::keyClick(f.editOf("cbtnDefaultHourlyRate"), Qt::Key_Return);
        QVERIFY(f.dialog.result() != int(QDialog::Accepted));
        const QStringList errors = f.prompts.takeErrors();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.front().contains(u"\"$45\""_s), qPrintable(errors.front()));
    }

    // Places of 7 typed beyond the maximum of 4 must not replace the last valid value, 3, nor be
    // clamped to 4.
    void typedPlacesOutsideTheRangeKeepTheLastValid() {
        PreferencesFixture f(preferences({}, 0, 3, true));
        f.typeInto("edDecPlaces", u"7"_s);
        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.dialog.preferences().decimalPlaces, 3);
    }

    // A rate of 1e300 is a number but beyond what Currency holds. Focus is put on OK first, so the
    // focus check proves that the dialog moved focus back to the rate box.
    void aRateBeyondMoneyIsReportedAndKeepsTheDialogOpen() {
        const Preferences given = preferences(u"Zoë"_s, 12.5, 2, true);
        PreferencesFixture f(given);
        f.typeInto("cbtnDefaultHourlyRate", u"1e300"_s);
        f.child("OKBtn")->setFocus();
        QTest::mouseClick(f.child("OKBtn"), Qt::LeftButton);
        QCOMPARE(f.prompts.takeErrors().size(), 1);
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(f.focusName(), u"cbtnDefaultHourlyRate"_s);
        QCOMPARE(f.dialog.preferences(), given);
    }

    // Focus starts on the name. Ten Tabs visit the nine other controls and wrap back to the name,
    // so edDecPlaces and the labels are not in the tab chain. Each key goes to whatever widget has
    // focus at that moment.
    void tabOrderFollowsTheDesign() {
        PreferencesFixture f;
        QCOMPARE(f.focusName(), u"edYourName"_s);
        QStringList visited;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << f.focusName();
        }
        QCOMPARE(visited, QStringList({u"cbtnDefaultHourlyRate"_s, u"ShowHints1"_s, u"UpDown"_s,
                                       u"showInTray"_s, u"keepRunningInTray"_s, u"awayMinutes"_s,
                                       u"OKBtn"_s, u"CancelBtn"_s, u"HelpBtn"_s, u"edYourName"_s}));
    }

    void mnemonicsFocusTheirControls_data() {
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("control");
        // Alt plus the letter must move focus to the named control. The "Decimal Places" mnemonic
        // lands on the up-down, not on its edit.
        QTest::newRow("Your Name") << 'N' << "edYourName";
        QTest::newRow("Default Hourly Rate") << 'R' << "cbtnDefaultHourlyRate";
        QTest::newRow("Show Hints") << 'S' << "ShowHints1";
        QTest::newRow("Decimal Places") << 'D' << "UpDown";
        QTest::newRow("Show in the system tray") << 'T' << "showInTray";
        QTest::newRow("Keep running in the tray") << 'K' << "keepRunningInTray";
        QTest::newRow("Time away") << 'A' << "awayMinutes";
    }
    void mnemonicsFocusTheirControls() {
        QFETCH(char, key);
        PreferencesFixture f;
        // Focus is moved away first, so a mnemonic that did nothing would leave focus on HelpBtn
        // and fail the test.
        f.child("HelpBtn")->setFocus();
        QTest::keyClick(&f.dialog, key, Qt::AltModifier);
        QTEST(f.focusName(), "control");
    }

    void hintsFollowTheDesign_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("statusTip");
        // Labels share their control's hints. The edit's status tip has no comma before "maximum
        // is 4", while the up-down's and its label's do.
        const QString places = u"Number of Decimal Places to be displayed"_s;
        QTest::newRow("edYourName")
            << u"edYourName"_s << u"Your Name"_s
            << u"Your name is used when printing reports (max 50 characters)"_s;
        for (const QString& name : {u"lblDefaultHourlyRate"_s, u"cbtnDefaultHourlyRate"_s})
            QTest::newRow(qPrintable(name))
                << name << u"Default Hourly Rate"_s << u"Default Hourly Rate"_s;
        QTest::newRow("ShowHints1")
            << u"ShowHints1"_s << u"Show Tool Tips"_s << u"Show Tool Tips"_s;
        for (const QString& name : {u"lblDecimalPlaces"_s, u"UpDown"_s})
            QTest::newRow(qPrintable(name)) << name << places << places + u", maximum is 4"_s;
        QTest::newRow("edDecPlaces") << u"edDecPlaces"_s << places << places + u" maximum is 4"_s;
    }
    void hintsFollowTheDesign() {
        QFETCH(QString, control);
        PreferencesFixture f;
        const QWidget* widget = f.child(qPrintable(control));
        QTEST(widget->toolTip(), "toolTip");
        QTEST(widget->statusTip(), "statusTip");
    }

    // Both the button and F1 must emit helpRequested with topic 4, and neither may close the
    // dialog.
    void helpAsksForTopicFour() {
        PreferencesFixture f;
        QSignalSpy help(&f.dialog, &PreferencesDialog::helpRequested);
        QTest::mouseClick(f.child("HelpBtn"), Qt::LeftButton);
        QTest::keyClick(&f.dialog, Qt::Key_F1);
        QCOMPARE(help.count(), 2);
        QCOMPARE(help.at(0).at(0).toInt(), 4);
        QCOMPARE(help.at(1).at(0).toInt(), 4);
        QVERIFY(f.dialog.isVisible());
    }

    void fixedSizeCentredOnTheMainWindowAndNothingCutOff_data() {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("8 pt") << 8;
        QTest::newRow("14 pt") << 14;
    }
    void fixedSizeCentredOnTheMainWindowAndNothingCutOff() {
        QFETCH(int, pointSize);
        const ScopedFontSize fontSize(pointSize);
        // This uses the widest content the dialog must fit: a 50-character name of W's, an
        // eight-digit rate and 4 places. ScopedFontSize keeps the point size for this scope, and
        // an empty layoutFault() is taken as passing the layout checks.
        PreferencesFixture f(preferences(QString(50, u'W'), 12345678.5, 4, true));
        QCOMPARE(f.dialog.windowTitle(), u"Preferences"_s);
        QCOMPARE(f.layoutFault(), QString());
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is declared in this .cpp file.
TARNBY_TEST_MAIN(TestPreferencesDialog)
#include "tst_PreferencesDialog.moc"
