/*
 * Widget tests for CalculatorEdit, a line edit with a drop-down button that opens a
 * CalculatorPopup. init gives each test a fresh window and control, reset stored calculator
 * settings, and a RecordedFeedback whose errors and notices the tests inspect. dropDownAnd
 * schedules its work on a zero timer before calling dropDown. It relies on dropDown running an
 * event loop until the calculator closes, since the timer writes to locals that are read right
 * after dropDown returns. The tests check geometry, key handling, the text handed back on closing,
 * signals, and what happens when stored settings are bad.
 */
#include "RecordedFeedback.h"
#include "TestRunner.h"
#include "controls/CalculatorEdit.h"
#include "controls/CalculatorPopup.h"
#include "controls/NumericEdit.h"

#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtEndian>

#include <functional>
#include <memory>

namespace {

QSettings* calculatorSettings() {
    // One settings object, at user scope in the native format, shared by every test through this
    // function.
    static QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                              QStringLiteral("Veldmark"), QStringLiteral("Tarnby"));
    return &settings;
}

void storeCalculatorValue(const QString& key, const QVariant& value) {
    calculatorSettings()->setValue(QStringLiteral("PopupCalculator/") + key, value);
    // sync writes the value out at once, before the control is driven.
    calculatorSettings()->sync();
}

// A font whose lines are no higher than the design's, so sizes are the design's pixels.
QFont designFont() {
    QFont font;
    // At 11 px the widths asserted below, such as 142 and 121, are the design's pixels.
    font.setPixelSize(11);
    return font;
}

} // namespace

class TestCalculatorEdit : public QObject {
    Q_OBJECT

    RecordedFeedback m_recorded;
    // The window owns the control through Qt parenting, so cleanup's reset destroys both.
    std::unique_ptr<QWidget> m_window;
    CalculatorEdit* m_control = nullptr;

    // Drops the calculator down and works it with `work` once it is up. A calculator that is
    // still open afterwards is closed, so a failing test cannot hang.
    bool dropDownAnd(const std::function<void(CalculatorPopup&)>& work) {
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            CalculatorPopup* calculator = m_control->calculator();
            // When the drop-down was abandoned no calculator exists, and shown stays false.
            if (!calculator)
                return;
            shown = calculator->isVisible();
            work(*calculator);
            if (m_control->calculator() && m_control->calculator()->isVisible())
                m_control->calculator()->reject();
        });
        m_control->dropDown();
        return shown;
    }

private slots:
    void init() {
        // The group is cleared and a Memory entry written afresh, so no test sees values stored by
        // an earlier one.
        calculatorSettings()->remove(QStringLiteral("PopupCalculator"));
        QByteArray noMemory(8, '\0');
        storeCalculatorValue(QStringLiteral("Memory"), noMemory);
        m_recorded = RecordedFeedback();
        m_window = std::make_unique<QWidget>();
        m_window->setFont(designFont());
        m_control = new CalculatorEdit(m_window.get());
        m_control->setFeedback(m_recorded.feedback());
        // Default FormatSettings; the texts below all use '.' as the decimal separator.
        m_control->setFormatSettings(FormatSettings());
        m_control->move(20, 20);
        m_window->resize(300, 120);
    }
    void cleanup() { m_window.reset(); }

    void aNewControl() {
        // 142 = 121 for the edit + 21 for the button, which starts where the edit ends.
        QCOMPARE(m_control->width(), 142);
        QCOMPARE(m_control->text(), QStringLiteral("0."));
        QCOMPARE(m_control->edit()->width(), 121);
        QCOMPARE(m_control->dropDownButton()->x(), 121);
        QVERIFY(!m_control->dropDownButton()->icon().isNull());
        QVERIFY(m_control->edit()->focusPolicy() & Qt::TabFocus);
        QCOMPARE(m_control->focusProxy(), m_control->edit());
    }

    void widthRule_data() {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("editWidth");
        // Requests below 105 are raised to 105. At 105 and 106 the edit keeps 85, while at 200 it
        // gets 179, so the button sits at x = 179.
        QTest::newRow("60 becomes 105") << 60 << 105 << 85;
        QTest::newRow("105") << 105 << 105 << 85;
        QTest::newRow("106") << 106 << 106 << 85;
        QTest::newRow("200") << 200 << 200 << 179;
    }
    void widthRule() {
        QFETCH(int, requested);
        QFETCH(int, width);
        QFETCH(int, editWidth);
        // The window is shown so resize and child layout take effect before the geometry is read.
        m_window->show();
        m_control->resize(requested, m_control->height());
        QCOMPARE(m_control->width(), width);
        QCOMPARE(m_control->edit()->width(), editWidth);
        const QToolButton* button = m_control->dropDownButton();
        QCOMPARE(button->x(), editWidth);
        // The button is never cut off by the control's edge.
        QVERIFY(button->geometry().right() <= m_control->rect().right());
        QCOMPARE(m_control->edit()->height(), m_control->height());
    }

    void propertiesActOnTheParts() {
        m_control->setEnabled(false);
        QVERIFY(!m_control->edit()->isEnabled());
        QVERIFY(!m_control->dropDownButton()->isEnabled());
        // A second disable followed by one enable must still leave both parts enabled: disables
        // are not counted.
        m_control->setEnabled(false);
        m_control->setEnabled(true);
        QVERIFY(m_control->edit()->isEnabled());
        QVERIFY(m_control->dropDownButton()->isEnabled());

        m_control->setColor(Qt::yellow);
        QCOMPARE(m_control->color(), QColor(Qt::yellow));
        QCOMPARE(m_control->edit()->palette().color(QPalette::Base), QColor(Qt::yellow));

        QFont bold = designFont();
        bold.setBold(true);
        m_control->setFont(bold);
        QVERIFY(m_control->edit()->font().bold());

        // Turning the tab stop off takes tab focus from the edit and leaves the control itself
        // with no focus at all.
        m_control->setTabStop(false);
        QVERIFY(!(m_control->edit()->focusPolicy() & Qt::TabFocus));
        QCOMPARE(m_control->focusPolicy(), Qt::NoFocus);

        m_control->setText(QStringLiteral("12.50"));
        QCOMPARE(m_control->edit()->text(), QStringLiteral("12.50"));
    }

    // While the calculator is open the drop-down button is disabled and the edit follows the
    // calculator's display. "7+8" shows "8.", and '=' closes the calculator, writing "15" back.
    void textAfterSevenPlusEightEquals() {
        QSignalSpy clicked(m_control, &CalculatorEdit::buttonClicked);
        QSignalSpy closedUp(m_control, &CalculatorEdit::closedUp);
        bool buttonWasEnabled = true;
        bool textWasLive = false;

        const bool shown = dropDownAnd([&](CalculatorPopup& calculator) {
            buttonWasEnabled = m_control->dropDownButton()->isEnabled();
            QTest::keyClicks(&calculator, QStringLiteral("7+8"));
            textWasLive = m_control->text() == u"8.";
            QTest::keyClick(&calculator, '=');
        });

        QVERIFY(shown);
        QVERIFY(!buttonWasEnabled);
        QVERIFY(textWasLive);
        QCOMPARE(m_control->text(), QStringLiteral("15"));
        // One buttonClicked and one closedUp per drop-down, and the calculator pointer is cleared
        // once it has closed.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(closedUp.count(), 1);
        QCOMPARE(m_control->calculator(), nullptr);
        QVERIFY(m_control->dropDownButton()->isEnabled());
        QVERIFY(m_recorded.errors.isEmpty());
    }

    // The owner hears of every change the user makes, however made, and never of its own text.
    void editedTellsOfTheUsersChangesOnly() {
        QSignalSpy edited(m_control, &CalculatorEdit::edited);
        // Text set by the program must not raise edited.
        m_control->setText(QStringLiteral("12.5"));
        QCOMPARE(edited.count(), 0);

        QTest::keyClicks(m_control->edit(), QStringLiteral("0"));
        // Typing and then undoing are two user changes, and the last one carries the restored
        // "12.5".
        m_control->edit()->undo();
        QCOMPARE(edited.count(), 2);
        QCOMPARE(edited.last().at(0).toString(), QStringLiteral("12.5"));

        dropDownAnd([](CalculatorPopup& calculator) {
            QTest::keyClicks(&calculator, QStringLiteral("+8"));
            QTest::keyClick(&calculator, '=');
        });
        // 12.5 + 8 = 20.5, written back by the calculator and reported through edited as a user
        // change.
        QCOMPARE(m_control->text(), QStringLiteral("20.5"));
        QCOMPARE(edited.last().at(0).toString(), m_control->text());

        const qsizetype afterCalculating = edited.count();
        m_control->setText(QStringLiteral("7"));
        QCOMPARE(edited.count(), afterCalculating);
    }

    void textAfterAnImmediateC() {
        m_control->setText(QStringLiteral("12.5"));
        // A 'c' as the very first key closes the calculator and leaves the text as it was opened.
        dropDownAnd([](CalculatorPopup& calculator) { QTest::keyClick(&calculator, 'c'); });
        QCOMPARE(m_control->text(), QStringLiteral("12.5"));
    }

    void leavingTheCalculatorPutsBackTheText_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("F4") << "F4";
        QTest::newRow("Alt+Up") << "Alt+Up";
        QTest::newRow("closing its window") << "close";
    }
    void leavingTheCalculatorPutsBackTheText() {
        QFETCH(QString, way);
        // Each of the three ways out must restore this text, even though the display showed "0."
        // just before leaving.
        m_control->setText(QStringLiteral("45.50"));
        QSignalSpy closedUp(m_control, &CalculatorEdit::closedUp);
        QString shownBeforeLeaving;
        bool left = false;

        // Escape is clear-entry, so the edit shows 0. until the calculator is left.
        dropDownAnd([&](CalculatorPopup& calculator) {
            QTest::keyClicks(&calculator, QStringLiteral("x2"));
            QTest::keyClick(&calculator, Qt::Key_Escape);
            shownBeforeLeaving = m_control->text();
            if (way == u"F4")
                QTest::keyClick(&calculator, Qt::Key_F4);
            else if (way == u"Alt+Up")
                QTest::keyClick(&calculator, Qt::Key_Up, Qt::AltModifier);
            else
                calculator.close();
            left = !calculator.isVisible();
        });

        QCOMPARE(shownBeforeLeaving, QStringLiteral("0."));
        QVERIFY(left);
        QCOMPARE(m_control->text(), QStringLiteral("45.50"));
        QCOMPARE(closedUp.count(), 1);
        QCOMPARE(m_control->calculator(), nullptr);
        QVERIFY(m_control->dropDownButton()->isEnabled());
    }

    // A dropDown while one is already open must reuse the same calculator, so buttonClicked counts
    // one drop-down.
    void aSecondDropDownWhileOpenDoesNothing() {
        int calculatorsBuilt = 0;
        connect(m_control, &CalculatorEdit::buttonClicked, this, [&] { ++calculatorsBuilt; });
        dropDownAnd([&](CalculatorPopup& calculator) {
            CalculatorPopup* first = &calculator;
            m_control->dropDown();
            QCOMPARE(m_control->calculator(), first);
            QTest::keyClick(&calculator, '=');
        });
        QCOMPARE(calculatorsBuilt, 1);
    }

    void dropDownPosition_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("room below") << "middle";
        QTest::newRow("near the bottom of the screen") << "bottom";
        QTest::newRow("past the right edge") << "right";
        QTest::newRow("past the left edge") << "left";
    }
    // The window is moved near each screen edge. Expected: the calculator opens below the edit, or
    // above it near the bottom. It is right-aligned with the control, or pushed inside the
    // screen's left or right edge.
    void dropDownPosition() {
        QFETCH(QString, where);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QPoint position = screen.center();
        if (where == u"bottom")
            position.setY(screen.bottom() - 60);
        else if (where == u"right")
            position.setX(screen.right() - 100);
        else if (where == u"left")
            position.setX(screen.left() - 60);
        m_window->move(position);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

        QRect placed;
        dropDownAnd([&](CalculatorPopup& calculator) {
            placed = calculator.frameGeometry();
            QTest::keyClick(&calculator, '=');
        });

        const QRect edit(m_control->edit()->mapToGlobal(QPoint(0, 0)), m_control->edit()->size());
        const int controlRight = m_control->mapToGlobal(QPoint(m_control->width(), 0)).x();
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("calculator at %1,%2 %3x%4")
                                                         .arg(placed.x())
                                                         .arg(placed.y())
                                                         .arg(placed.width())
                                                         .arg(placed.height())));
        if (where == u"bottom")
            QCOMPARE(placed.bottom() + 1, edit.top());
        else
            QCOMPARE(placed.top(), edit.bottom() + 1);
        if (where == u"right")
            QCOMPARE(placed.right(), screen.right());
        else if (where == u"left")
            QCOMPARE(placed.left(), screen.left());
        else
            QCOMPARE(placed.right() + 1, controlRight);
    }

    // Only Alt+Down, Alt+Up and F4 open the calculator; Down alone and Alt+F4 must not.
    void dropDownKeysOpenTheCalculator_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
        QTest::newRow("Alt+Up") << int(Qt::Key_Up) << int(Qt::AltModifier) << true;
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
        QTest::newRow("Down alone") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(Qt::AltModifier) << false;
    }
    void dropDownKeysOpenTheCalculator() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        QSignalSpy closedUp(m_control, &CalculatorEdit::closedUp);
        bool shown = false;
        // If a calculator opens, the timer closes it with '='. shown records whether one ever
        // existed.
        QTimer::singleShot(0, this, [&] {
            if (CalculatorPopup* calculator = m_control->calculator()) {
                shown = true;
                QTest::keyClick(calculator, '=');
            }
        });
        QTest::keyClick(m_control->edit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // When no calculator opened, nothing ran an event loop yet, so this lets the pending timer
        // fire and find none.
        QCoreApplication::processEvents();
        QCOMPARE(shown, opens);
        QCOMPARE(closedUp.count(), opens ? 1 : 0);
    }

    // The notice must come on the first drop-down after the settings are cleared and not on the
    // next one.
    void firstUseNoticeOnTheFirstDropDownOnly() {
        calculatorSettings()->remove(QStringLiteral("PopupCalculator"));
        dropDownAnd([](CalculatorPopup& calculator) { QTest::keyClick(&calculator, '='); });
        QCOMPARE(m_recorded.notices.size(), 1);
        QVERIFY(m_recorded.notices.first().startsWith(u"The Popup Calculator is about to open."));

        dropDownAnd([](CalculatorPopup& calculator) { QTest::keyClick(&calculator, '='); });
        QCOMPARE(m_recorded.notices.size(), 1);
    }

    void aStoredValueOfTheWrongTypeAbandonsTheDropDown() {
        // A value of the wrong type is stored under FunctionButton. The drop-down must be
        // abandoned with exactly this error, no calculator, no closedUp, the button enabled and
        // the text unchanged.
        storeCalculatorValue(QStringLiteral("FunctionButton"), QByteArray("\x08\0\0\0", 4));
        m_control->setText(QStringLiteral("12.5"));
        QSignalSpy closedUp(m_control, &CalculatorEdit::closedUp);

        const bool shown = dropDownAnd([](CalculatorPopup&) {});

        QVERIFY(!shown);
        QCOMPARE(m_recorded.errors,
                 QStringList{QStringLiteral("Invalid data type for 'FunctionButton'")});
        QCOMPARE(closedUp.count(), 0);
        QVERIFY(m_control->dropDownButton()->isEnabled());
        QCOMPARE(m_control->calculator(), nullptr);
        QCOMPARE(m_control->text(), QStringLiteral("12.5"));
    }

    // The focus proxy sends focus to the inner edit. entered and exited follow that edit's focus
    // coming in and going out.
    void enteredWhenTheFocusComesIn() {
        auto* other = new QLineEdit(m_window.get());
        other->move(20, 60);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        other->setFocus();
        QSignalSpy entered(m_control, &CalculatorEdit::entered);
        QSignalSpy exited(m_control, &CalculatorEdit::exited);

        m_control->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), m_control->edit());
        QCOMPARE(entered.count(), 1);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(exited.count(), 1);
    }
};

TARNBY_TEST_MAIN(TestCalculatorEdit)
#include "tst_CalculatorEdit.moc"
