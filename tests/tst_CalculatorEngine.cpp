/*
 * Tests CalculatorEngine without widgets. type() feeds characters through CalculatorKeyboard's
 * table to press() and reports the key on which the engine first asked to close. Data-driven rows
 * check the display and close point for key sequences in each function mode. Other tests cover
 * memory, the locale separator, caret placement, formatting and reading numbers, and overflow. The
 * overflow cases require every piece of engine state to stay as it was.
 */
#include "TestRunner.h"
#include "core/CalculatorEngine.h"
#include "core/CalculatorKeyboard.h"
#include "core/Errors.h"

#include <QTest>

#include <limits>

using Mode = CalculatorEngine::FunctionMode;
using Outcome = CalculatorEngine::Outcome;

namespace {

// Types `keys` as the keyboard would; "#" stands for the "00" key, which has no character.
// Returns how many keys were typed when the calculator first asked to close (0: never).
int type(CalculatorEngine& engine, const QString& keys) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // '#' is used for DoubleZero because otherCharactersHaveNoKey shows '#' maps to no key.
        const auto key = keys[i] == u'#' ? std::optional(CalculatorKey::DoubleZero)
                                         : CalculatorKeyboard::keyFor(keys[i]);
        // An unmapped character in test data is fatal rather than skipped, so a typo cannot
        // silently shorten a sequence.
        if (!key)
            qFatal("no calculator key for %s", qPrintable(keys.mid(i, 1)));
        // The count is 1-based: "7+8=" closes on its fourth key and returns 4, which keySequences
        // compares with keys.size().
        if (engine.press(*key) == Outcome::Close)
            return static_cast<int>(i + 1);
    }
    return 0;
}

FormatSettings withSeparator(QChar separator) {
    FormatSettings settings;
    settings.decimalSeparator = separator;
    return settings;
}

} // namespace

class TestCalculatorEngine : public QObject {
    Q_OBJECT
private slots:
    void keySequences_data() {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("closes"); // the last key closes the calculator, no earlier one

        // Modes travel as int because the data column is int, and are cast back before use.
        const int percent = int(Mode::Percent);
        const int plusMinus = int(Mode::PlusMinus);
        const int tax = int(Mode::Tax);
        auto row = [&](const char* name, const char* opened, int mode, const char* keys,
                       const char* display, bool closes) {
            QTest::newRow(name) << QString::fromUtf8(opened) << mode << QString::fromUtf8(keys)
                                << QString::fromUtf8(display) << closes;
        };

        // Opening: a zero display is left alone until the first key.
        row("opened on 0., then 5", "0.", percent, "5", "5.", false);
        row("opened on 0.00, equals", "0.00", percent, "=", "0.00", true);
        row("opened empty, equals", "", percent, "=", "", true);
        row("opened on text, then 5", "abc", percent, "5", "5.", false);
        row("opened on 12.5, then 3", "12.5", percent, "3", "12.53", false);
        // "12.5" then 3 appends to give "12.53". "12.00" then 3 gives "123.", so decimals that are
        // all zeros are dropped and entry continues on the whole part.
        row("opened on 12.00, then 3", "12.00", percent, "3", "123.", false);
        row("opened on 12 gains a separator", "12", percent, "", "12.", false);
        row("opened on a scientific result", "1E18", percent, "+1=", "1E18", true);
        row("opened on 12.5, plus 3 equals", "12.5", percent, "+3=", "15.5", true);

        // Entry.
        row("12.5 + 3", "0.", percent, "12.5+3", "3.", false);
        row("12.00 + 3", "0.", percent, "12.00+3", "3.", false);
        row("0 0 5 keeps leading zeros", "0.", percent, "005", "005.", false);
        row("00 key", "0.", percent, "1#", "100.", false);
        row("decimals after 00", "0.", percent, "#.5", "00.5", false);
        row("decimal point first", "0.", percent, ".25", "0.25", false);
        row("comma is the decimal key too", "0.", percent, "2,5+1=", "3.5", true);
        row("second decimal point ignored", "0.", percent, "1.2.3", "1.23", false);

        // Arithmetic, strictly left to right.
        row("7+8=", "0.", percent, "7+8=", "15", true);
        row("1/3=", "0.", percent, "1/3=", "0.3333333", true);
        row("5/0= gives 0", "0.", percent, "5/0=", "0", true);
        // There is no precedence: 2+3 = 5 when x is pressed, then 5×4 = 20.
        row("2+3x4= without precedence", "0.", percent, "2+3x4=", "20", true);
        row("5+x2= second operator replaces", "0.", percent, "5+x2=", "10", true);
        row("5+3x evaluates", "0.", percent, "5+3x", "8", false);
        // 5+3 gives 8 when x is pressed, and the second operator then takes that 8 as its operand
        // too: 8×8 = 64.
        row("5+3x+ evaluates again", "0.", percent, "5+3x+", "64", false);
        // 10-4 = 6, 6×2 = 12, 12/3 = 4.
        row("10-4*2/3=", "0.", percent, "10-4*2/3=", "4", true);
        row("result rounds to 7 decimals", "0.", percent, "2/3=", "0.6666667", true);
        row("10^18 in scientific form", "0.", percent, "1000000000x1000000000=", "1E18", true);

        // Signs.
        row("subtract first, 5 and equals", "0.", percent, "-5=", "-5.", true);
        row("subtract first shows the sign", "0.", percent, "-", "-0.", false);
        row("5+-3=", "0.", percent, "5+-3=", "2", true);
        // After "5+-" the '-' is a sign awaiting digits, so '=' neither evaluates nor closes.
        row("5+-= does not close", "0.", percent, "5+-=", "-", false);
        row("5+-=3=", "0.", percent, "5+-=3=", "-3", true);
        row("-.5", "0.", percent, "-.5", "-0.5", false);
        row("5x-2=", "0.", percent, "5x-2=", "-10", true);

        // The function key.
        row("200x15%=", "0.", percent, "200x15%=", "30", true);
        // With the percent function, "200x15%" is 15% of 200 = 30, and after + it also multiplies.
        row("200+15%= also multiplies", "0.", percent, "200+15%=", "30", true);
        row("function key on zero ignored", "0.", percent, "%", "0.", false);
        // Tax mode: 200 × 1.15 = 230, and 15t alone shows the factor 1.15.
        row("tax 200x15t=", "0.", tax, "200x15t=", "230", true);
        row("tax 15t alone", "0.", tax, "15t", "1.15", false);
        row("tax with capitals", "0.", tax, "200X15T=", "230", true);
        row("plus/minus 2.5", "0.", plusMinus, "2.5%", "-2.5", false);
        row("plus/minus 2.5 then 1", "0.", plusMinus, "2.5%1", "-2.51", false);
        row("plus/minus 25", "0.", plusMinus, "25%", "-25", false);
        // After plus/minus on a fraction, a digit extends the entry (-2.51). After a whole number,
        // the next digit starts afresh.
        row("plus/minus 25 then 1 starts afresh", "0.", plusMinus, "25%1", "1.", false);
        row("plus/minus 25 then decimals", "0.", plusMinus, "25%.1", "-25.1", false);
        row("plus/minus then add", "0.", plusMinus, "25%+5=", "-20", true);
        row("plus/minus after the point keeps the number", "0.", plusMinus, "2.%5", "-2.5", false);
        row("plus/minus after the point shows it", "0.", plusMinus, "2.%", "-2.", false);
        row("plus/minus twice after the point", "0.", plusMinus, "2.%%5", "2.5", false);
        row("plus/minus after a negative point", "0.", plusMinus, "-2.%5=", "2.5", true);
        row("plus/minus on a result starts afresh", "0.", plusMinus, "1.5+.5x%1", "1.", false);

        // Clearing.
        row("C first closes", "0.", percent, "c", "0.", true);
        row("C after 5+ clears", "0.", percent, "5+C", "0.", false);
        row("second C closes", "0.", percent, "5+cc", "0.", true);
        // C discards the pending "5+", so 2+3 = 5 stands alone.
        row("C clears the sum", "0.", percent, "5+c2+3=", "5", true);
        row("Escape is CE", "0.", percent, "12+3\x1b", "0.", false);
        row("CE keeps the sum", "0.", percent,
            "12+3\x1b"
            "4=",
            "16", true);

        // Memory.
        row("3 M+", "0.", percent, "3m", "0.", false);
        row("3 M+ MR", "0.", percent, "3mr", "3", false);
        // M- twice from an empty memory: -3 - 2 = -5, and R recalls it.
        row("M- then MR", "0.", percent, "3N2nR", "-5", false);
        row("C keeps the memory", "0.", percent, "3m5+cR", "3", false);
        row("MC then MR", "0.", percent, "3mqr", "0", false);
        // MR shows 3, typing 7 replaces it, and 1.5 + 7 = 8.5.
        row("MR then a digit starts afresh", "0.", percent, "3m1.5+r7=", "8.5", true);
        row("MR then decimals", "0.", percent, "3mr.5", "3.5", false);
        row("MR of a fraction takes decimals", "0.", percent, "2.5mr1", "2.51", false);
    }
    void keySequences() {
        QFETCH(QString, opened);
        QFETCH(int, mode);
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(bool, closes);
        CalculatorEngine engine{FormatSettings()};
        engine.setFunctionMode(static_cast<Mode>(mode));
        engine.open(opened);

        const int closedAfter = type(engine, keys);

        QCOMPARE(engine.display(), display);
        QCOMPARE(closedAfter, closes ? int(keys.size()) : 0);
    }

    void memoryKeysAndIndicatorValue() {
        CalculatorEngine engine{FormatSettings()};
        engine.open(QStringLiteral("0."));
        type(engine, QStringLiteral("3m"));
        QCOMPARE(engine.memory(), 3.0);
        // 3 - 1.5 = 1.5. C leaves the memory alone, and q clears it to 0.
        type(engine, QStringLiteral("1.5n"));
        QCOMPARE(engine.memory(), 1.5);
        type(engine, QStringLiteral("5+c"));
        QCOMPARE(engine.memory(), 1.5);
        type(engine, QStringLiteral("q"));
        QCOMPARE(engine.memory(), 0.0);
    }

    void theLocaleSeparatorIsWritten() {
        CalculatorEngine engine{withSeparator(u',')};
        engine.open(QStringLiteral("12,5"));
        QCOMPARE(engine.decimalFlag(), true);
        // The '.' key still enters decimals, and the result is written with ',': 12,5 + 1,25 =
        // 13,75, closing on the sixth key.
        QCOMPARE(type(engine, QStringLiteral("+1.25=")), 6);
        QCOMPARE(engine.display(), QStringLiteral("13,75"));
        engine.setFunctionMode(Mode::PlusMinus);
        engine.open(QStringLiteral("0,"));
        type(engine, QStringLiteral("2.%5"));
        QCOMPARE(engine.display(), QStringLiteral("-2,5"));
    }

    void caretPlacement_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("caret");
        // The caret stands before the trailing separator of a whole entry ("12." gives 2), and at
        // the end otherwise ("0.25" after 1/4= gives 4).
        QTest::newRow("before the trailing separator") << "12" << 2;
        QTest::newRow("at the end of decimals") << "1.5" << 3;
        QTest::newRow("negative whole part") << "-12" << 3;
        QTest::newRow("after an operator") << "12+" << 3;
        QTest::newRow("after CE") << "12\x1b" << 1;
        QTest::newRow("after a result") << "1/4=" << 4;
        QTest::newRow("after MR") << "3mr" << 1;
    }
    void caretPlacement() {
        QFETCH(QString, keys);
        QFETCH(int, caret);
        CalculatorEngine engine{FormatSettings()};
        engine.open(QStringLiteral("0."));
        type(engine, keys);
        QCOMPARE(engine.caretPosition(), caret);
    }

    void formattingAResult_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 8.0 << "8";
        QTest::newRow("half") << 2.5 << "2.5";
        QTest::newRow("third") << 1.0 / 3 << "0.3333333";
        QTest::newRow("negative") << -0.125 << "-0.125";
        // Results round to 7 decimals, so 0.99999999 becomes 1. A value that rounds to zero is
        // shown as "0" with no sign.
        QTest::newRow("rounds up to whole") << 0.99999999 << "1";
        QTest::newRow("too small is zero, unsigned") << -0.00000001 << "0";
        QTest::newRow("just below 10^18") << 999999999999999872.0 << "999999999999999872";
        // From 1e18 on, results switch to scientific form with at most 15 significant digits; the
        // value just below is printed in full.
        QTest::newRow("10^18") << 1e18 << "1E18";
        QTest::newRow("negative scientific") << -1.5e20 << "-1.5E20";
        QTest::newRow("15 significant digits") << 123456789012345678901.0 << "1.23456789012346E20";
        QTest::newRow("large exponent") << 1e300 << "1E300";
    }
    void formattingAResult() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(CalculatorEngine::formatResult(value, u'.'), text);
    }

    void largestResultsReadBackAsShown() {
        // Fifteen digits would round the largest double beyond any double.
        const double largest = std::numeric_limits<double>::max();
        CalculatorEngine engine{FormatSettings()};
        // Opening on the formatted largest double must read back that same double, not overflow to
        // infinity.
        engine.open(CalculatorEngine::formatResult(largest, u'.'));
        QCOMPARE(engine.displayValue(), largest);
        QCOMPARE(CalculatorEngine::formatResult(-2.5e30, u','), QStringLiteral("-2,5E30"));
    }

    void readingTheDisplay_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("trailing separator") << "5." << 5.0;
        QTest::newRow("spaces and plus") << "  +12.5 " << 12.5;
        QTest::newRow("exponent") << "1.5e3" << 1500.0;
        // Text that is not a whole number, including empty, a lone sign or trailing letters, reads
        // as 0.
        QTest::newRow("lone minus") << "-" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "12a" << 0.0;
    }
    void readingTheDisplay() {
        QFETCH(QString, text);
        QFETCH(double, value);
        CalculatorEngine engine{FormatSettings()};
        engine.open(text);
        QCOMPARE(engine.displayValue(), value);
    }

    void overflowLeavesEverythingAsItWas_data() {
        QTest::addColumn<double>("memory");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("lastKey"); // the one that overflows
        const double largest = std::numeric_limits<double>::max();
        // With memory and display both 1e300, x then MR then '=' or '+' needs 1e600, which a
        // double cannot hold.
        QTest::newRow("equals") << 1e300 << "xr"
                                << "=";
        QTest::newRow("evaluating operator") << 1e300 << "xr"
                                             << "+";
        // 1E300 / 0.0000000001 = 1E310, past the largest double.
        QTest::newRow("divide") << 0.0 << "/.0000000001"
                                << "=";
        // The display's 1e300 added to or subtracted from a memory at the double limit overflows.
        QTest::newRow("memory add") << largest << ""
                                    << "m";
        QTest::newRow("memory subtract") << -largest << ""
                                         << "n";
    }
    void overflowLeavesEverythingAsItWas() {
        QFETCH(double, memory);
        QFETCH(QString, keys);
        QFETCH(QString, lastKey);
        CalculatorEngine engine{FormatSettings()};
        engine.setMemory(memory);
        engine.open(QStringLiteral("1E300"));
        type(engine, keys);
        // Everything is snapshotted before the overflowing key; every part must be unchanged after
        // the throw.
        const QString display = engine.display();
        const double accumulator = engine.accumulator();
        const int count = engine.operandCount();
        const auto pending = engine.pendingOperation();
        const auto entry = engine.entryState();

        try {
            type(engine, lastKey);
            QFAIL("no overflow reported");
        } catch (const TarnbyError& error) {
            QCOMPARE(error.message(), QStringLiteral("Floating point overflow"));
        }

        QCOMPARE(engine.display(), display);
        QCOMPARE(engine.accumulator(), accumulator);
        QCOMPARE(engine.memory(), memory);
        QCOMPARE(engine.operandCount(), count);
        QCOMPARE(engine.pendingOperation(), pending);
        QCOMPARE(engine.entryState(), entry);
    }

    // A number of more digits than a double holds would be reckoned with as 0, and a rate of 400
    // digits from the calculator timed at 0.00 an hour: the digit too many is refused, and a
    // display the calculator opened on is kept as it is.
    void aNumberTooLongForADoubleIsNeverTakenForZero() {
        CalculatorEngine engine{FormatSettings()};
        engine.open(QStringLiteral("0"));
        int refused = 0;
        for (int digit = 0; digit < 400; ++digit) {
            try {
                engine.press(CalculatorKey::Digit1);
            } catch (const TarnbyError& error) {
                QCOMPARE(error.message(), QStringLiteral("Floating point overflow"));
                ++refused;
            }
        }
        QCOMPARE(refused, 400 - 309); // 309 ones are 1.1E308, the largest doubles are 1.8E308
        QCOMPARE(engine.display(), QString(309, u'1') + u'.');
        // The 309-digit number is still accepted: '=' closes at once and the value exceeds
        // 1.1E308.
        QCOMPARE(type(engine, QStringLiteral("=")), 1);
        QVERIFY(engine.accumulator() > 1.1e308);

        // "1" followed by 399 zeros is 10^399, beyond any double. The function key must refuse it,
        // while '=' still closes with the opened text kept.
        const QString longRate = QStringLiteral("1") + QString(399, u'0');
        engine.open(longRate);
        QVERIFY_THROWS_EXCEPTION(TarnbyError, engine.press(CalculatorKey::Function));
        QCOMPARE(type(engine, QStringLiteral("=")), 1);
        QCOMPARE(engine.display(), longRate);
    }

    void backspaceForgetsDecimalsTheDisplayLacks() {
        CalculatorEngine engine{FormatSettings()};
        engine.open(QStringLiteral("0."));
        type(engine, QStringLiteral("2.5"));
        // The engine's backspace keeps the decimal flag here, and the display remains "2.5".
        engine.backspace();
        QVERIFY(engine.decimalFlag()); // the display still shows its decimals
        QCOMPARE(engine.display(), QStringLiteral("2.5"));
    }

    void keyboardTable_data() {
        QTest::addColumn<QString>("characters");
        QTest::addColumn<int>("key");
        auto row = [](const char* name, const char* characters, CalculatorKey key) {
            QTest::newRow(name) << QString::fromUtf8(characters) << int(key);
        };
        // Several characters may map to one key, such as '.' and ',' for the decimal or '=' and
        // Enter for equals; every character listed must map.
        row("decimal", ".,", CalculatorKey::Decimal);
        row("add", "+", CalculatorKey::Add);
        row("subtract", "-", CalculatorKey::Subtract);
        row("multiply", "*Xx", CalculatorKey::Multiply);
        row("divide", "/", CalculatorKey::Divide);
        row("equals and Enter", "=\r", CalculatorKey::Equals);
        row("function", "%Tt", CalculatorKey::Function);
        row("Escape", "\x1b", CalculatorKey::ClearEntry);
        row("clear", "Cc", CalculatorKey::Clear);
        row("memory add", "Mm", CalculatorKey::MemoryAdd);
        row("memory subtract", "Nn", CalculatorKey::MemorySubtract);
        row("memory clear", "Qq", CalculatorKey::MemoryClear);
        row("memory recall", "Rr", CalculatorKey::MemoryRecall);
        row("seven", "7", CalculatorKey::Digit7);
        row("zero", "0", CalculatorKey::Digit0);
    }
    void keyboardTable() {
        QFETCH(QString, characters);
        QFETCH(int, key);
        for (const QChar c : characters) {
            const auto found = CalculatorKeyboard::keyFor(c);
            QVERIFY(found);
            QCOMPARE(int(*found), key);
        }
    }

    void otherCharactersHaveNoKey() {
        // This includes 'e', '#', whitespace and letters outside the table.
        for (const QChar c : QStringLiteral("aAzZ \b\t\n#&e"))
            QVERIFY2(!CalculatorKeyboard::keyFor(c), qPrintable(QString(c)));
    }
};

TARNBY_TEST_GUILESS_MAIN(TestCalculatorEngine)
#include "tst_CalculatorEngine.moc"
