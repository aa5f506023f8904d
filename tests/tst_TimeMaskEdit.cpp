/*
 * Drives a TimeMaskEdit in a shown, active dialog with real key clicks and focus changes. The
 * tests check what the field writes out when it is left, how it refuses a text that reads as no
 * time, and what Esc does. Each test builds its own TimeFieldFixture, so no focus or text carries
 * over from one test to the next. QSignalSpy counts the exited, invalidInput and rejected signals
 * that the checks rest on.
 */
#include "TestRunner.h"
#include "controls/TimeMaskEdit.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

FormatSettings withTimeSeparator(QChar separator) {
    FormatSettings settings = FormatSettings::fromLocale(QLocale(u"en_GB"_qs));
    settings.timeSeparator = separator;
    return settings;
}

// A dialog with the field under test and a second control to move the focus to.
struct TimeFieldFixture {
    // The dialog owns both widgets through parenting. It must be declared first, because members
    // are initialised in declaration order and the two below pass &dialog.
    QDialog dialog;
    TimeMaskEdit* field = new TimeMaskEdit(&dialog);
    QLineEdit* other = new QLineEdit(&dialog);

    TimeFieldFixture() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(other);
        field->setFormatSettings(withTimeSeparator(u':'));
        field->setTime(QTime(9, 5, 0));
        dialog.show();
        // The focus checks only mean something in the active window, so the fixture waits for
        // activation and stops the run with qFatal rather than let every check fail in an obscure
        // way.
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog))
            qFatal("dialog never became active");
        field->setFocus(Qt::TabFocusReason);
    }

    // Types `text` over the field's text.
    void type(const QString& text) {
        // Selecting everything first makes the clicks replace the whole text. For an empty text
        // keyClicks types nothing, so Delete clears the selection instead.
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
};

} // namespace

class TestTimeMaskEdit : public QObject {
    Q_OBJECT
private slots:
    void aTimeTypedIsWrittenOutWithTheLocaleSeparatorWhenLeft_data() {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("written");
        QTest::newRow("colon") << QChar(u':') << "09:30:00";
        QTest::newRow("full stop") << QChar(u'.') << "09.30.00";
        QTest::newRow("a letter") << QChar(u'h') << "09h30h00";
    }
    // The row's separator replaces the fixture's colon, and "930" is typed with no separator at
    // all. Leaving by Tab must write out 09, 30 and 00 joined by that separator, for example
    // "09h30h00" for the letter row.
    void aTimeTypedIsWrittenOutWithTheLocaleSeparatorWhenLeft() {
        QFETCH(QChar, separator);
        QFETCH(QString, written);
        TimeFieldFixture f;
        f.field->setFormatSettings(withTimeSeparator(separator));
        QSignalSpy exited(f.field, &TimeMaskEdit::exited);
        f.type(u"930"_qs);
        QCOMPARE(f.field->time(), QTime(9, 30, 0)); // read while typed, for OK

        QTest::keyClick(f.field, Qt::Key_Tab);
        QCOMPARE(f.field->text(), written);
        QCOMPARE(f.field->lastGoodText(), written);
        QCOMPARE(f.field->time(), QTime(9, 30, 0));
        QCOMPARE(exited.count(), 1);
        QVERIFY(f.other->hasFocus());
    }

    void aTextThatReadsAsNoTimeCannotBeLeft_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("hour 25") << "25";
        QTest::newRow("minute 61") << "12:61";
        QTest::newRow("half typed") << "12:";
        QTest::newRow("emptied") << "";
        QTest::newRow("a word") << "noon";
    }
    void aTextThatReadsAsNoTimeCannotBeLeft() {
        QFETCH(QString, typed);
        TimeFieldFixture f;
        QSignalSpy invalid(f.field, &TimeMaskEdit::invalidInput);
        QSignalSpy exited(f.field, &TimeMaskEdit::exited);
        f.type(typed);

        QTest::keyClick(f.field, Qt::Key_Tab);
        // QTRY_COMPARE waits, because the refusal may arrive through the event loop rather than
        // within the key click.
        QTRY_COMPARE(invalid.count(), 1);
        QVERIFY(f.field->hasFocus());
        QCOMPARE(f.field->text(), typed); // kept for correcting, selected to type over
        QCOMPARE(f.field->selectedText(), typed);
        QCOMPARE(exited.count(), 0);

        // A click elsewhere is refused once more, once.
        f.other->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(invalid.count(), 2);
        QVERIFY(f.field->hasFocus());
        QCoreApplication::processEvents(); // anything queued has happened by now
        // The count is still 2 after the events are processed, so putting the focus back does not
        // itself set off a further refusal.
        QCOMPARE(invalid.count(), 2);
        QCOMPARE(exited.count(), 0);
    }

    void anotherWindowTakingTheFocusIsNoAttemptToLeave() {
        TimeFieldFixture f;
        QSignalSpy invalid(f.field, &TimeMaskEdit::invalidInput);
        f.type(u"12:"_qs);
        // Activating a different window takes the focus away without the user trying to leave, so
        // the half-typed "12:" draws no invalidInput and is kept.
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QCoreApplication::processEvents(); // anything queued has happened by now
        QCOMPARE(invalid.count(), 0);

        QApplication::setActiveWindow(&f.dialog);
        QTRY_VERIFY(f.field->hasFocus());
        QCOMPARE(f.field->text(), u"12:"_qs);
    }

    // Esc puts back the last text that read, the one written out when the field was last left;
    // in a field showing it, Esc is the dialog's.
    void escapePutsBackTheLastGoodTextThenCancels() {
        TimeFieldFixture f;
        QSignalSpy rejected(&f.dialog, &QDialog::rejected);
        f.type(u"10"_qs);
        QTest::keyClick(f.field, Qt::Key_Tab);
        f.field->setFocus(Qt::TabFocusReason);
        f.type(u"11:7"_qs);

        // The earlier Tab wrote "10" out as "10:00:00", which became the last good text. This
        // first Esc puts it back in place of "11:7" and does not reach the dialog.
        QTest::keyClick(f.field, Qt::Key_Escape);
        QCOMPARE(f.field->text(), u"10:00:00"_qs);
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(rejected.count(), 0);

        // The field now shows the last good text, so this Esc goes to the dialog and rejects it.
        QTest::keyClick(f.field, Qt::Key_Escape);
        QCOMPARE(rejected.count(), 1);
    }
};

TARNBY_TEST_MAIN(TestTimeMaskEdit)
#include "tst_TimeMaskEdit.moc"
