/*
 * GUI tests for NumericEdit, a QLineEdit subclass for amounts: its default size and alignment,
 * Enter keys that pass to the default button without changing the text, paste that keeps only the
 * first line, text beyond QLineEdit's usual length limit, selection of the amount when focus comes
 * in, and acceptance of any character. Each test builds its own widgets, sends real key, mouse or
 * focus events and checks the text, the signals caught by QSignalSpy, or the buttons clicked.
 */
#include "TestRunner.h"
#include "controls/NumericEdit.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestNumericEdit : public QObject {
    Q_OBJECT
private slots:
    // A new control must be 121 by 21 pixels and right-aligned.
    void newControlIsRightAlignedAt121By21() {
        NumericEdit edit;
        QCOMPARE(edit.size(), QSize(121, 21));
        QVERIFY(edit.alignment() & Qt::AlignRight);
    }

    void enterInsertsNothingAndStillPressesTheDefaultButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Return") << int(Qt::Key_Return) << "\r";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "\r";
        QTest::newRow("line feed") << int(Qt::Key_J) << "\n";
    }
    // The key event goes straight to the edit: the text and the edit's own signals must stay
    // untouched, while Return and Enter still click the default button once and Ctrl+J clicks
    // nothing.
    void enterInsertsNothingAndStillPressesTheDefaultButton() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QDialog dialog;
        auto* edit = new NumericEdit(&dialog);
        auto* ok = new QPushButton(u"OK"_qs, &dialog);
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(ok);
        dialog.show();
        edit->setText(u"12.50"_qs);
        QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);
        QSignalSpy editingFinished(edit, &QLineEdit::editingFinished);
        QSignalSpy edited(edit, &QLineEdit::textEdited);
        QSignalSpy clicked(ok, &QPushButton::clicked);

        // A line feed comes from Ctrl+J, so only that row carries the Control modifier.
        const auto modifiers = key == Qt::Key_J ? Qt::ControlModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(edit, &press);

        QCOMPARE(edit->text(), u"12.50"_qs);
        QCOMPARE(returnPressed.count(), 0);
        QCOMPARE(editingFinished.count(), 0);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(clicked.count(), key == Qt::Key_J ? 0 : 1);
    }

    void pasteKeepsTheFirstLineAndSignalsOnce_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::newRow("CR LF") << "12.5\r\n99"
                               << "12.5";
        QTest::newRow("LF") << "7\n8\n9"
                            << "7";
        QTest::newRow("one line") << "3.25"
                                  << "3.25";
        QTest::newRow("break first") << "\r\nabc"
                                     << "";
    }
    // The pasted text is cut at its first line break and replaces the selection, with exactly one
    // textChanged and one textEdited, both carrying the kept text.
    void pasteKeepsTheFirstLineAndSignalsOnce() {
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        NumericEdit edit;
        edit.setText(u"x"_qs);
        // Selecting "x" makes the paste replace it, so the result is the first line alone.
        edit.selectAll();
        QSignalSpy changed(&edit, &QLineEdit::textChanged);
        QSignalSpy edited(&edit, &QLineEdit::textEdited);
        QGuiApplication::clipboard()->setText(clipboard);

        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(edit.text(), expected);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), expected);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toString(), expected);
    }

    // QLineEdit's default maxLength is 32767; 100,000 characters must still be held, and typing
    // must still add one.
    void holdsTextLongerThanALineEditsDefaultLimit() {
        NumericEdit edit;
        const QString text(100'000, u'5');
        edit.setText(text);
        QCOMPARE(edit.text(), text);
        // Puts the caret at the end without selecting, so the typed 9 is appended.
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_9);
        QCOMPARE(edit.text().size(), text.size() + 1);
    }

    // However the focus comes into the field, what the user types next replaces the amount shown;
    // coming back from another window, or clicking again, leaves the caret where it was put.
    void comingInSelectsTheAmountSoTypingReplacesIt_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Tab") << "tab"
                             << "45";
        QTest::newRow("the label's mnemonic") << "mnemonic"
                                              << "45";
        QTest::newRow("first click") << "click"
                                     << "45";
        QTest::newRow("the window opening on it") << "show"
                                                  << "45";
        QTest::newRow("a second click places the caret") << "second click"
                                                         << "0.0045";
        QTest::newRow("back from another window") << "other window"
                                                  << "0.0045";
    }
    // The edit starts at "0.00": when focus coming in selects it, typing "45" gives "45"; when the
    // caret stays at the end, it gives "0.0045".
    void comingInSelectsTheAmountSoTypingReplacesIt() {
        QFETCH(QString, way);
        QDialog dialog;
        auto* label = new QLabel(u"&Rate"_qs, &dialog);
        auto* edit = new NumericEdit(&dialog);
        auto* other = new QLineEdit(&dialog);
        label->setBuddy(edit);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setText(u"0.00"_qs);
        (way == u"show" ? static_cast<QWidget*>(edit) : other)->setFocus();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const QPoint end(edit->width() - 4, edit->height() / 2); // the text sits at the right
        if (way == u"tab") {
            // Shift+Backtab from the other field moves focus back to the edit before it.
            QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (way == u"mnemonic") {
            QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
        } else if (way == u"click" || way == u"second click") {
            QTest::mouseClick(edit, Qt::LeftButton, {}, end);
        } else if (way == u"other window") {
            // Focus comes in by Tab with the caret put at the end; leaving and then coming back to
            // the window must keep it there, not select again.
            edit->setFocus(Qt::TabFocusReason);
            edit->end(false);
            QWidget elsewhere;
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            QTRY_VERIFY(!edit->hasFocus());
            QApplication::setActiveWindow(&dialog);
        }
        if (way == u"second click")
            QTest::mouseClick(edit, Qt::LeftButton, {}, end);
        QTRY_VERIFY(edit->hasFocus());

        QTest::keyClicks(edit, u"45"_qs);
        QTEST(edit->text(), "expected");
    }

    // The control takes letters, spaces, commas and currency signs as typed.
    void anyCharacterCanBeTyped() {
        NumericEdit edit;
        QTest::keyClicks(&edit, u"abc -1,5 £"_qs);
        QCOMPARE(edit.text(), u"abc -1,5 £"_qs);
    }
};

TARNBY_TEST_MAIN(TestNumericEdit)
#include "tst_NumericEdit.moc"
