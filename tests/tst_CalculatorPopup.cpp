/*
 * Exercises the popup calculator through its buttons, keyboard, menu and mouse. Each test checks
 * what the calculator writes into the NumericEdit it was opened on, and the beeps, errors and
 * notices it reports through RecordedFeedback. It also checks whether the calculator closed by
 * accepting or by rejecting. Before each test, init empties the PopupCalculator settings group and
 * makes a new display, and helpers find buttons, the memory label and menu actions by object name.
 * Tests may write settings before opening a calculator, since it reads them when built and writes
 * them back when destroyed.
 */
#include "RecordedFeedback.h"
#include "TestRunner.h"
#include "controls/CalculatorPopup.h"
#include "controls/NumericEdit.h"
#include "core/CalculatorSettingsStore.h"
#include "core/Errors.h"

#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <QtEndian>

#include <memory>

namespace {

// Exact text of the first-use notice; firstUseNoticeIsShownOnce compares the whole recorded notice
// against it.
const QString firstUseNotice = QStringLiteral(
    "The Popup Calculator is about to open.\nTo Close up the Calculator:\n\n"
    "    Press the = (equals) sign or\n    Press C when no operation is pending or\n"
    "    Double click on the Memory Stored display.\n\n'Right Click' on the calculator for a Menu");

// Opens the native user-scope store already inside its PopupCalculator group, so keys written
// through it are the ones the calculator reads.
std::unique_ptr<QSettings> storedSettings() {
    auto settings =
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QStringLiteral("Veldmark"), QStringLiteral("Tarnby"));
    // Entering the group here means callers name bare keys such as "Memory", and init's
    // remove(QString()) clears only this group.
    settings->beginGroup(QStringLiteral("PopupCalculator"));
    return settings;
}

void store(const QString& key, const QVariant& value) {
    // The QSettings temporary is destroyed at the end of this statement, and QSettings writes
    // pending changes on destruction, so the value is stored before the next line opens a
    // calculator.
    storedSettings()->setValue(key, value);
}

// Builds the byte form the calculator expects for its stored Memory: sizeof(double) bytes in
// little-endian order, whatever the host byte order.
QByteArray memoryBytes(double value) {
    QByteArray bytes(sizeof value, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Characters are typed as they are; "\r", "\x1b" and "\b" stand for Enter, Escape and
// Backspace.
void type(QWidget* target, const QString& keys) {
    for (const QChar c : keys) {
        // Any other character goes through toLatin1, so only Latin-1 characters are typed as
        // themselves.
        if (c == u'\r')
            QTest::keyClick(target, Qt::Key_Return);
        else if (c == u'\x1b')
            QTest::keyClick(target, Qt::Key_Escape);
        else if (c == u'\b')
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClick(target, c.toLatin1());
    }
}

} // namespace

class TestCalculatorPopup : public QObject {
    Q_OBJECT

    RecordedFeedback m_recorded;
    // The edit each calculator is opened on; init replaces it, so no text or caret position
    // carries over between tests.
    std::unique_ptr<NumericEdit> m_display;

    // The text is set before construction because the calculator takes its starting value from the
    // display as it is built. For example, opening on "12" shows "12." at once.
    std::unique_ptr<CalculatorPopup> open(const QString& text = QStringLiteral("0.")) {
        m_display->setText(text);
        return std::make_unique<CalculatorPopup>(nullptr, m_display.get(), FormatSettings(),
                                                 m_recorded.feedback());
    }
    // Returns null when no button has that object name, and callers dereference the result without
    // checking.
    static QToolButton* key(const CalculatorPopup& calculator, const char* name) {
        return calculator.findChild<QToolButton*>(QLatin1String(name));
    }
    static QString indicator(const CalculatorPopup& calculator) {
        return calculator.findChild<QLabel*>(QStringLiteral("pnlMemDisplay"))->text();
    }
    static QAction* menuItem(const CalculatorPopup& calculator, const char* name) {
        return calculator.popupMenu()->findChild<QAction*>(QLatin1String(name));
    }

private slots:
    // Qt Test runs this before every test function, so each test starts from an empty settings
    // group, fresh feedback counters and a new display.
    void init() {
        storedSettings()->remove(QString());
        // A stored memory keeps the first-use notice away from tests about other things.
        store(QStringLiteral("Memory"), memoryBytes(0));
        // Resets the beep, error and notice records so counts compare against zero per test.
        m_recorded = RecordedFeedback();
        m_display = std::make_unique<NumericEdit>();
    }

    // Each row types its keys into a calculator opened on "0.". It expects the final display text,
    // the number of beeps, and whether accepted fired once.
    void keyboard_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("closed");
        QTest::newRow("digits and operators") << "12.5+3="
                                              << "15.5" << 0 << true;
        QTest::newRow("comma is the decimal point") << "12,5"
                                                    << "12.5" << 0 << false;
        QTest::newRow("multiply by x") << "2x3="
                                       << "6" << 0 << true;
        QTest::newRow("multiply by X and *") << "2X3*2="
                                             << "12" << 0 << true;
        QTest::newRow("divide") << "6/4="
                                << "1.5" << 0 << true;
        QTest::newRow("subtract") << "6-4="
                                  << "2" << 0 << true;
        QTest::newRow("Enter is equals") << "7+8\r"
                                         << "15" << 0 << true;
        QTest::newRow("percent") << "50%"
                                 << "0.5" << 0 << false;
        QTest::newRow("t is the function key") << "50t"
                                               << "0.5" << 0 << false;
        QTest::newRow("Escape is CE") << "12+3\x1b"
                                      << "0." << 0 << false;
        QTest::newRow("C with an operation pending") << "5+c"
                                                     << "0." << 0 << false;
        QTest::newRow("capital C alone closes") << "C"
                                                << "0." << 0 << true;
        // r recalls memory, so the display shows what m and N left there: 3 then 2 gives 1.
        QTest::newRow("memory letters") << "3m2Nr"
                                        << "1" << 0 << false;
        QTest::newRow("memory clear q") << "3mqr"
                                        << "0" << 0 << false;
        // One beep per unknown character: a and ! give 2, while the 5 before them stays as typed.
        QTest::newRow("other characters beep") << "5a!"
                                               << "5." << 2 << false;
        QTest::newRow("Backspace beeps, deletes nothing") << "2.5\b"
                                                          << "2.5" << 1 << false;
    }
    void keyboard() {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(int, beeps);
        QFETCH(bool, closed);
        auto calculator = open();
        // The spy counts accepted signals, which is how the rows tell a closing key from one that
        // leaves the calculator open.
        QSignalSpy accepted(calculator.get(), &QDialog::accepted);

        type(calculator.get(), keys);

        QCOMPARE(m_display->text(), display);
        QCOMPARE(m_recorded.beeps, beeps);
        QCOMPARE(accepted.count(), closed ? 1 : 0);
    }

    // Digits go in before the trailing separator, and the caret sits just before it. "12" becomes
    // "123." with the caret at 3, and "00" adds two zeros. After the decimal key, digits follow
    // the point and the caret ends at 7.
    void keysShowTheirResultWithTheCaretPlaced() {
        auto calculator = open(QStringLiteral("12"));
        QCOMPARE(m_display->text(), QStringLiteral("12.")); // the separator comes at once
        key(*calculator, "sb3")->click();
        QCOMPARE(m_display->text(), QStringLiteral("123."));
        QCOMPARE(m_display->cursorPosition(), 3);
        key(*calculator, "sb00")->click();
        QCOMPARE(m_display->text(), QStringLiteral("12300."));
        key(*calculator, "sbDecimal")->click();
        key(*calculator, "sb5")->click();
        QCOMPARE(m_display->text(), QStringLiteral("12300.5"));
        QCOMPARE(m_display->cursorPosition(), 7);
    }

    // Each way of ending input on "12.5", and whether it closes the calculator by accepting.
    // Escape and a C or = with something pending keep it open.
    void closingRules_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("closed");
        QTest::newRow("equals") << "equals" << true;
        QTest::newRow("equals while a sign is pending") << "sign equals" << false;
        QTest::newRow("C with nothing pending") << "C" << true;
        QTest::newRow("C with an operation pending") << "pending C" << false;
        QTest::newRow("double click on the memory indicator") << "double click" << true;
        QTest::newRow("Close Calculator in the menu") << "menu" << true;
        QTest::newRow("Escape") << "escape" << false;
    }
    void closingRules() {
        QFETCH(QString, way);
        QFETCH(bool, closed);
        // Opened on "12.5" so the text-unchanged check below has a concrete value to compare.
        auto calculator = open(QStringLiteral("12.5"));
        QSignalSpy accepted(calculator.get(), &QDialog::accepted);

        if (way == u"equals")
            key(*calculator, "sbEquals")->click();
        else if (way == u"sign equals")
            type(calculator.get(), QStringLiteral("+-="));
        else if (way == u"C")
            key(*calculator, "sbC")->click();
        else if (way == u"pending C")
            type(calculator.get(), QStringLiteral("+c"));
        else if (way == u"double click")
            QTest::mouseDClick(calculator->findChild<QLabel*>(QStringLiteral("pnlMemDisplay")),
                               Qt::LeftButton);
        else if (way == u"menu")
            menuItem(*calculator, "Close1")->trigger();
        else
            type(calculator.get(), QStringLiteral("\x1b"));

        QCOMPARE(accepted.count(), closed ? 1 : 0);
        // Closing never undoes what the display shows.
        if (way == u"equals" || way == u"C" || way == u"double click" || way == u"menu")
            QCOMPARE(m_display->text(), QStringLiteral("12.5"));
    }

    // F4, Alt+Up and Alt+Down leave by rejecting. The same keys with another modifier, or with
    // none, do nothing.
    void dropDownKeysLeaveWithTheOpeningText_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
        QTest::newRow("Alt+Up") << int(Qt::Key_Up) << int(Qt::AltModifier) << true;
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
        QTest::newRow("Up alone") << int(Qt::Key_Up) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier) << false;
    }
    void dropDownKeysLeaveWithTheOpeningText() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, leaves);
        // Opened on 12, the calculator shows 12. at once; leaving gives back 12 as it was.
        auto calculator = open(QStringLiteral("12"));
        QSignalSpy accepted(calculator.get(), &QDialog::accepted);
        QSignalSpy rejected(calculator.get(), &QDialog::rejected);
        // "+3" then Escape leaves "0." in the display, so a restore to the opening "12" is
        // visible. The keys that do not leave keep "0.", and none of them beeps.
        type(calculator.get(), QStringLiteral("+3\x1b"));

        QTest::keyClick(calculator.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(rejected.count(), leaves ? 1 : 0);
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(m_display->text(), leaves ? QStringLiteral("12") : QStringLiteral("0."));
        QCOMPARE(m_recorded.beeps, 0);
    }

    // The calculator has 24 tool buttons. The FlatButtons menu item toggles autoRaise on every one
    // of them and keeps its own check mark in step.
    void flatButtonsToggle() {
        auto calculator = open();
        const auto keys = calculator->findChildren<QToolButton*>();
        QCOMPARE(keys.size(), 24);
        QAction* flat = menuItem(*calculator, "FlatButtons1");
        QVERIFY(!flat->isChecked());
        QVERIFY(std::none_of(keys.begin(), keys.end(), [](auto* k) { return k->autoRaise(); }));

        flat->trigger();
        QVERIFY(flat->isChecked());
        QVERIFY(std::all_of(keys.begin(), keys.end(), [](auto* k) { return k->autoRaise(); }));

        flat->trigger();
        QVERIFY(!flat->isChecked());
        QVERIFY(std::none_of(keys.begin(), keys.end(), [](auto* k) { return k->autoRaise(); }));
    }

    // Choosing Tax changes the function button's tooltip, icon and the engine mode. 200x15t= adds
    // 15 percent of 200 to 200, giving 230.
    void functionModeFromTheMenu() {
        auto calculator = open();
        QToolButton* function = key(*calculator, "sbPercent");
        QCOMPARE(function->toolTip(), QStringLiteral("Function Key"));
        const qint64 percentPicture = function->icon().cacheKey();

        menuItem(*calculator, "Tax1")->trigger();
        QCOMPARE(function->toolTip(), QStringLiteral("Tax"));
        QCOMPARE(calculator->engine().functionMode(), CalculatorEngine::FunctionMode::Tax);
        QVERIFY(function->icon().cacheKey() != percentPicture);
        type(calculator.get(), QStringLiteral("200x15t="));
        QCOMPARE(m_display->text(), QStringLiteral("230"));

        menuItem(*calculator, "PlusMinus1")->trigger();
        QCOMPARE(function->toolTip(), QStringLiteral("Plus/Minus"));
        QCOMPARE(function->statusTip(), QStringLiteral("Function Button changes the Sign"));
        QCOMPARE(calculator->engine().functionMode(), CalculatorEngine::FunctionMode::PlusMinus);
    }

    // Memory and display both hold 1E300, and "xr" sets up 1E300 times the recalled memory. "="
    // then overflows: one error is recorded, the display keeps 1E300 and nothing closes.
    void overflowIsReportedAndChangesNothing() {
        store(QStringLiteral("Memory"), memoryBytes(1e300));
        auto calculator = open(QStringLiteral("1E300"));
        QSignalSpy accepted(calculator.get(), &QDialog::accepted);
        type(calculator.get(), QStringLiteral("xr"));

        type(calculator.get(), QStringLiteral("="));

        QCOMPARE(m_recorded.errors, QStringList{QStringLiteral("Floating point overflow")});
        QCOMPARE(m_display->text(), QStringLiteral("1E300"));
        QCOMPARE(accepted.count(), 0);
        // Escape clears only the entry and keeps the pending multiply, so 2= gives 2E300.
        type(calculator.get(), QStringLiteral("\x1b"
                                              "2="));
        QCOMPARE(m_display->text(), QStringLiteral("2E300"));
    }

    void staysAboveItsOwnerWithoutHidingItsMessages() {
        // An error box the calculator brings up belongs to the window it drops from; a window
        // manager keeps such a box below any window in the stay-on-top layer.
        QWidget owner;
        owner.show();
        CalculatorPopup calculator(&owner, m_display.get(), FormatSettings(),
                                   m_recorded.feedback());
        calculator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calculator));

        // The calculator stays above its owner through the transient parent, not the stay-on-top
        // flag.
        QVERIFY(!calculator.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(calculator.windowHandle()->transientParent(), owner.windowHandle());
    }

    // Values written before opening. Only the low eight bits pick the mode, so 4 and 5 give
    // Percent and 263 (256 + 7) gives Plus/Minus. Nothing stored leaves the generic "Function Key"
    // tooltip.
    void storedSettingsAreApplied_data() {
        QTest::addColumn<QVariant>("functionButton");
        QTest::addColumn<QVariant>("flatButtons");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("flat");
        QTest::newRow("Tax, flat") << QVariant(8) << QVariant(1) << "Tax" << true;
        QTest::newRow("5 is Percent, raised") << QVariant(5) << QVariant(0) << "Percent" << false;
        QTest::newRow("4 is Percent") << QVariant(4) << QVariant() << "Percent" << false;
        QTest::newRow("263 is Plus/Minus") << QVariant(263) << QVariant() << "Plus/Minus" << false;
        QTest::newRow("absent") << QVariant() << QVariant() << "Function Key" << false;
    }
    void storedSettingsAreApplied() {
        QFETCH(QVariant, functionButton);
        QFETCH(QVariant, flatButtons);
        QFETCH(QString, toolTip);
        QFETCH(bool, flat);
        if (functionButton.isValid())
            store(QStringLiteral("FunctionButton"), functionButton);
        if (flatButtons.isValid())
            store(QStringLiteral("FlatButtons"), flatButtons);

        auto calculator = open();

        QCOMPARE(key(*calculator, "sbPercent")->toolTip(), toolTip);
        QCOMPARE(calculator->flatButtons(), flat);
        QCOMPARE(menuItem(*calculator, "FlatButtons1")->isChecked(), flat);
        QCOMPARE(key(*calculator, "sb7")->autoRaise(), flat);
        // init stored a Memory value, so no first-use notice is expected.
        QVERIFY(m_recorded.notices.isEmpty());
    }

    // The memory label shows "M" while memory holds a stored non-zero value. r recalls 12.5 into
    // the display, and q clears memory and empties the label.
    void storedMemoryShowsAtOnce() {
        store(QStringLiteral("Memory"), memoryBytes(12.5));
        auto calculator = open();
        QCOMPARE(indicator(*calculator), QStringLiteral("M"));
        type(calculator.get(), QStringLiteral("r"));
        QCOMPARE(m_display->text(), QStringLiteral("12.5"));
        type(calculator.get(), QStringLiteral("q"));
        QCOMPARE(indicator(*calculator), QString());
    }

    // Destroying the calculator writes its settings. Plus/Minus is stored as 7, the flat choice as
    // true and the memory 3 as 3.0, and a new calculator picks all three up.
    void settingsAreStoredWhenTheCalculatorGoes() {
        auto calculator = open();
        menuItem(*calculator, "PlusMinus1")->trigger();
        menuItem(*calculator, "FlatButtons1")->trigger();
        type(calculator.get(), QStringLiteral("3m"));
        calculator.reset();

        const CalculatorSettings stored = CalculatorSettingsStore::forThisProgram().read();
        QCOMPARE(stored.functionButton, 7);
        QCOMPARE(stored.flatButtons, true);
        QCOMPARE(stored.memory, 3.0);

        calculator = open();
        QCOMPARE(key(*calculator, "sbPercent")->toolTip(), QStringLiteral("Plus/Minus"));
        QVERIFY(calculator->flatButtons());
        QCOMPARE(indicator(*calculator), QStringLiteral("M"));
    }

    // The notice appears only when no Memory value is stored. The first calculator writes one on
    // destruction, so the second opens silently.
    void firstUseNoticeIsShownOnce() {
        storedSettings()->remove(QString());
        open().reset();
        QCOMPARE(m_recorded.notices, QStringList{firstUseNotice});

        open().reset();
        QCOMPARE(m_recorded.notices.size(), 1);

        // Without its memory value the calculator counts as new again; the rest is kept.
        storedSettings()->remove(QStringLiteral("Memory"));
        // A stored Tax button still applies on the calculator that shows the notice again.
        store(QStringLiteral("FunctionButton"), 8);
        auto calculator = open();
        QCOMPARE(m_recorded.notices.size(), 2);
        QCOMPARE(key(*calculator, "sbPercent")->toolTip(), QStringLiteral("Tax"));
    }

    // A text Memory value makes the constructor throw TarnbyError before any notice is shown. The
    // stored value is left as it was.
    void aStoredValueOfTheWrongTypeStopsTheCalculator() {
        store(QStringLiteral("Memory"), QStringLiteral("12.5"));
        try {
            open();
            QFAIL("a calculator was built");
        } catch (const TarnbyError& error) {
            QCOMPARE(error.message(), QStringLiteral("Invalid data type for 'Memory'"));
        }
        QVERIFY(m_recorded.notices.isEmpty());
        // Nothing was written over the value.
        QCOMPARE(storedSettings()->value(QStringLiteral("Memory")).toString(),
                 QStringLiteral("12.5"));
    }
};

TARNBY_TEST_MAIN(TestCalculatorPopup)
#include "tst_CalculatorPopup.moc"
