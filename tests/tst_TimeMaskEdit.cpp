#include "TestRunner.h"
#include "controls/TimeMaskEdit.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A dialog with the field under test and a second control to move the focus to.
struct TimeMaskFixture {
    QDialog dialog;
    TimeMaskEdit* field = new TimeMaskEdit(&dialog);
    QLineEdit* other = new QLineEdit(&dialog);

    TimeMaskFixture() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(other);
        field->setText(u"09:05:00"_qs);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        if (!QTest::qWaitForWindowActive(&dialog))
            qFatal("dialog never became active");
        field->setFocus(Qt::TabFocusReason);
    }

    // Types `keys` from position `from`; "_" stands for the Delete key.
    void edit(int from, const QString& keys) {
        field->setCursorPosition(from);
        for (const QChar key : keys) {
            if (key == u'_')
                QTest::keyClick(field, Qt::Key_Delete);
            else
                QTest::keyClick(field, key.toLatin1());
        }
    }
};

} // namespace

class TestTimeMaskEdit : public QObject {
    Q_OBJECT
private slots:
    void showsSixDigitsWithTheLocaleSeparator_data() {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("written");
        QTest::newRow("colon") << QChar(u':') << "09:05:00";
        QTest::newRow("full stop") << QChar(u'.') << "09.05.00";
        QTest::newRow("a mask character, escaped") << QChar(u'h') << "09h05h00";
    }
    void showsSixDigitsWithTheLocaleSeparator() {
        QFETCH(QChar, separator);
        QFETCH(QString, written);
        TimeMaskEdit field;
        field.setTimeSeparator(separator);
        QCOMPARE(field.displayText(), QString(u"__%1__%1__"_qs).arg(separator));
        QVERIFY(!field.time().isValid());

        field.setText(written);
        QCOMPARE(field.text(), written);
        QCOMPARE(field.time(), QTime(9, 5, 0));
    }

    void timeIsValidOnlyWhenFullAndOnTheClock_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::newRow("midnight") << "00:00:00" << QTime(0, 0, 0);
        QTest::newRow("last second") << "23:59:59" << QTime(23, 59, 59);
        QTest::newRow("unfilled") << "12:3_:00" << QTime();
        QTest::newRow("hour 25") << "25:00:00" << QTime();
        QTest::newRow("minute 61") << "12:61:00" << QTime();
        QTest::newRow("second 60") << "12:00:60" << QTime();
    }
    void timeIsValidOnlyWhenFullAndOnTheClock() {
        QFETCH(QString, text);
        TimeMaskEdit field;
        field.setText(text);
        QTEST(field.time(), "time");
    }

    void changedInvalidFieldCannotBeLeft_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("keys"); // "_" stands for the Delete key
        QTest::addColumn<int>("caret");
        QTest::newRow("minutes cleared") << 3 << "__" << 3;
        QTest::newRow("last digit cleared") << 7 << "_" << 7;
        QTest::newRow("hour 25") << 0 << "25" << 0;
        QTest::newRow("minute 61") << 3 << "61" << 0;
    }
    void changedInvalidFieldCannotBeLeft() {
        QFETCH(int, from);
        QFETCH(QString, keys);
        QFETCH(int, caret);
        TimeMaskFixture f;
        QSignalSpy invalid(f.field, &TimeMaskEdit::invalidInput);
        QSignalSpy exited(f.field, &TimeMaskEdit::exited);
        f.edit(from, keys);

        QTest::keyClick(f.field, Qt::Key_Tab);
        QTRY_COMPARE(invalid.count(), 1);
        QVERIFY(f.field->hasFocus());
        QCOMPARE(f.field->cursorPosition(), caret);
        QCOMPARE(exited.count(), 0);

        // The refused visit goes on: a click elsewhere is refused once more, once.
        f.other->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(invalid.count(), 2);
        QVERIFY(f.field->hasFocus());
        QCoreApplication::processEvents(); // anything queued has happened by now
        QCOMPARE(invalid.count(), 2);
        QCOMPARE(exited.count(), 0);
    }

    void validOrUnchangedFieldIsLeftFreely_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("keys");
        QTest::newRow("unchanged") << 0 << "";
        QTest::newRow("valid change") << 0 << "2359";
    }
    void validOrUnchangedFieldIsLeftFreely() {
        QFETCH(int, from);
        QFETCH(QString, keys);
        TimeMaskFixture f;
        QSignalSpy invalid(f.field, &TimeMaskEdit::invalidInput);
        QSignalSpy exited(f.field, &TimeMaskEdit::exited);
        f.edit(from, keys);
        QTest::keyClick(f.field, Qt::Key_Tab);
        QVERIFY(f.other->hasFocus());
        QCOMPARE(exited.count(), 1);
        QCoreApplication::processEvents(); // anything queued has happened by now
        QCOMPARE(invalid.count(), 0);
        QVERIFY(f.other->hasFocus());
    }

    void anotherWindowTakingTheFocusIsNoAttemptToLeave() {
        TimeMaskFixture f;
        QSignalSpy invalid(f.field, &TimeMaskEdit::invalidInput);
        f.edit(0, u"__"_qs);
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QCoreApplication::processEvents(); // anything queued has happened by now
        QCOMPARE(invalid.count(), 0);

        // Back in the dialog, Esc still restores the text the visit began with.
        QApplication::setActiveWindow(&f.dialog);
        QTRY_VERIFY(f.field->hasFocus());
        QTest::keyClick(f.field, Qt::Key_Escape);
        QCOMPARE(f.field->text(), u"09:05:00"_qs);
    }

    void escapeRestoresAChangedFieldAndCancelsFromAnUnchangedOne() {
        TimeMaskFixture f;
        QSignalSpy rejected(&f.dialog, &QDialog::rejected);
        f.edit(0, u"1_"_qs);
        QCOMPARE(f.field->displayText(), u"1_:05:00"_qs);

        QTest::keyClick(f.field, Qt::Key_Escape);
        QCOMPARE(f.field->text(), u"09:05:00"_qs);
        QVERIFY(f.dialog.isVisible());
        QCOMPARE(rejected.count(), 0);

        QTest::keyClick(f.field, Qt::Key_Escape);
        QCOMPARE(rejected.count(), 1);
    }

    void escapeRestoresTheTextOfThisVisit() {
        TimeMaskFixture f;
        f.edit(0, u"10"_qs);
        QTest::keyClick(f.field, Qt::Key_Tab); // a valid change, left
        f.field->setFocus(Qt::TabFocusReason);
        f.edit(0, u"11"_qs);
        QTest::keyClick(f.field, Qt::Key_Escape);
        QCOMPARE(f.field->text(), u"10:05:00"_qs);
    }
};

TARNBY_TEST_MAIN(TestTimeMaskEdit)
#include "tst_TimeMaskEdit.moc"
