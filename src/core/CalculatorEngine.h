#pragma once

#include "core/FormatSettings.h"

#include <QString>
#include <QtGlobal>

/// The keys of the popup calculator, whether pressed with the mouse or typed.
enum class CalculatorKey {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    DoubleZero,
    Decimal,
    Add,
    Subtract,
    Multiply,
    Divide,
    Equals,
    Function,
    ClearEntry,
    Clear,
    MemoryClear,
    MemoryRecall,
    MemoryAdd,
    MemorySubtract,
};

/// The popup calculator's arithmetic and entry rules, without any widget: it works on the text
/// of a display, computes strictly left to right like a pocket calculator, and says where the
/// caret goes and when the calculator is done.
class CalculatorEngine {
public:
    /// The pending operation; the codes are the tags of the operator keys.
    enum class Operation : quint8 {
        None = 0,
        Add = 1,
        Subtract = 2,
        Multiply = 3,
        Percent = 4, // left by the function key in Percent mode; evaluates as a multiplication
        Divide = 5,
        Equals = 6,
    };
    enum class EntryState {
        Ready,       // the next digit starts a new number
        SignPending, // a minus sign waits for the number about to be typed
        Entering,    // digits extend the number on the display
    };
    /// The function key's meaning; the codes are the key's tags.
    enum class FunctionMode { Percent = 4, PlusMinus = 7, Tax = 8 };
    enum class MemoryKey { Clear = 0, Recall = 1, Add = 2, Subtract = 3 };
    enum class Outcome { Stay, Close };

    /// The digits key "00" among the digit keys 0 to 9.
    static constexpr int doubleZeroTag = 10;

    explicit CalculatorEngine(const FormatSettings& settings);

    /// Takes over the text the display holds when the calculator opens. A number other than
    /// zero becomes the number being entered, so typing goes on from it.
    void open(const QString& displayText);

    // The keys. A key whose result would overflow a double, a digit that would make the number
    // typed one, and a key that reckons with a display too large for a double throw TarnbyError
    // and change nothing at all.
    Outcome press(CalculatorKey key);
    void number(int tag);
    void decimal();
    Outcome operatorKey(Operation operation);
    void functionKey();
    void clearEntry();
    Outcome clear();
    void memoryKey(MemoryKey key);
    /// Backspace deletes nothing on a calculator; it only forgets a decimal part that the
    /// display no longer shows.
    void backspace();

    const QString& display() const { return m_state.display; }
    /// Where the display's caret belongs after the last key.
    int caretPosition() const { return m_state.caret; }
    double displayValue() const;

    double memory() const { return m_state.memory; }
    void setMemory(double memory) { m_state.memory = memory; }
    FunctionMode functionMode() const { return m_functionMode; }
    void setFunctionMode(FunctionMode mode) { m_functionMode = mode; }

    double accumulator() const { return m_state.accumulator; }
    int operandCount() const { return m_state.operandCount; }
    Operation pendingOperation() const { return m_state.pending; }
    EntryState entryState() const { return m_state.entry; }
    bool decimalFlag() const { return m_state.decimalFlag; }

    /// A result as the display shows it: "#0.#######", or from 10^18 on the scientific form
    /// with at most 15 significant digits ("1E18").
    static QString formatResult(double value, QChar decimalSeparator);

private:
    struct State {
        QString display;
        int caret = 0;
        double accumulator = 0;
        double operand = 0;
        int operandCount = 0;
        Operation pending = Operation::None;
        EntryState entry = EntryState::Ready;
        bool decimalFlag = false;
        double memory = 0;
    };

    double valueOf(const QString& text) const;
    QString format(double value) const;
    QString zeroDisplay() const;
    void positionCaret();
    void caretToEnd();
    void recall(const QString& text, double value);

    FormatSettings m_settings;
    FunctionMode m_functionMode = FunctionMode::Percent;
    State m_state;
};
