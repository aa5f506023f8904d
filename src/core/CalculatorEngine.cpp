#include "core/CalculatorEngine.h"

#include "core/Errors.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Results from this magnitude on are written in scientific notation.
constexpr double scientificFrom = 1e18;

// A result that no double can hold ends the key with the error report, as a pocket calculator
// shows "E" instead of a wrong number.
double checked(double result) {
    if (!std::isfinite(result))
        throw TarnbyError(StringTable::floatingPointOverflow());
    return result;
}

bool hasFraction(double value) {
    return value != std::trunc(value);
}

// "1E18", "-2.5E-3": the mantissa without trailing zeros, the exponent without a plus sign or
// leading zeros.
QString scientificText(std::string_view digits, QChar decimalSeparator) {
    const auto e = digits.find('e');
    std::string_view mantissa = digits.substr(0, e);
    if (mantissa.find('.') != std::string_view::npos) {
        while (mantissa.ends_with('0'))
            mantissa.remove_suffix(1);
        if (mantissa.ends_with('.'))
            mantissa.remove_suffix(1);
    }
    int exponent = 0;
    std::from_chars(digits.data() + e + 1 + (digits[e + 1] == '+' ? 1 : 0),
                    digits.data() + digits.size(), exponent);
    QString text = QString::fromLatin1(mantissa.data(), static_cast<qsizetype>(mantissa.size()));
    text.replace(u'.', decimalSeparator);
    return text + u'E' + QString::number(exponent);
}

QString generalForm(double value, QChar decimalSeparator) {
    char buffer[64];
    auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    // Fifteen digits round the largest doubles past the largest double; those keep every digit
    // they need, so the display always reads back as the value it shows.
    double readBack = 0;
    const auto parsed = std::from_chars(buffer, end, readBack);
    if (parsed.ec != std::errc())
        end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    return scientificText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)),
                          decimalSeparator);
}

} // namespace

CalculatorEngine::CalculatorEngine(const FormatSettings& settings) : m_settings(settings) {}

QString CalculatorEngine::formatResult(double value, QChar decimalSeparator) {
    if (std::fabs(value) >= scientificFrom)
        return generalForm(value, decimalSeparator);
    QString text = QString::number(value, 'f', 7);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == u"-0")
        text = QStringLiteral("0");
    text.replace(u'.', decimalSeparator);
    return text;
}

double CalculatorEngine::valueOf(const QString& text) const {
    // A number of more digits than a double holds (one the calculator was opened on) is not 0:
    // the key that would reckon with it is refused, as one whose result overflows.
    const TextFormats::NumberReading reading = TextFormats::readNumberText(text, m_settings);
    if (reading.kind == TextFormats::NumberReading::NotFinite)
        throw TarnbyError(StringTable::floatingPointOverflow());
    return reading.kind == TextFormats::NumberReading::Finite ? reading.value : 0.0;
}

double CalculatorEngine::displayValue() const {
    return valueOf(m_state.display);
}

QString CalculatorEngine::format(double value) const {
    return formatResult(value, m_settings.decimalSeparator);
}

QString CalculatorEngine::zeroDisplay() const {
    return u'0' + QString(m_settings.decimalSeparator);
}

void CalculatorEngine::positionCaret() {
    // Before the trailing separator while the whole part is typed, at the end once decimals are.
    const int length = static_cast<int>(m_state.display.size());
    m_state.caret = m_state.decimalFlag ? length : std::max(0, length - 1);
}

void CalculatorEngine::caretToEnd() {
    m_state.caret = static_cast<int>(m_state.display.size());
}

void CalculatorEngine::open(const QString& displayText) {
    m_state = State{.display = displayText, .memory = m_state.memory};
    caretToEnd();
    // Text that is no number, or one too large to reckon with, stays as it is until a key
    // replaces it.
    const TextFormats::NumberReading reading = TextFormats::readNumberText(displayText, m_settings);
    if (reading.kind != TextFormats::NumberReading::Finite || reading.value == 0)
        return;
    // A separator after an exponent ("1E18.") would no longer read as a number.
    const bool scientific = m_state.display.contains(u'e', Qt::CaseInsensitive);
    if (!m_state.display.contains(m_settings.decimalSeparator) && !scientific)
        m_state.display += m_settings.decimalSeparator;
    m_state.entry = EntryState::Entering;
    m_state.decimalFlag = hasFraction(displayValue());
}

CalculatorEngine::Outcome CalculatorEngine::press(CalculatorKey key) {
    switch (key) {
    case CalculatorKey::DoubleZero:
        number(doubleZeroTag);
        break;
    case CalculatorKey::Decimal:
        decimal();
        break;
    case CalculatorKey::Add:
        return operatorKey(Operation::Add);
    case CalculatorKey::Subtract:
        return operatorKey(Operation::Subtract);
    case CalculatorKey::Multiply:
        return operatorKey(Operation::Multiply);
    case CalculatorKey::Divide:
        return operatorKey(Operation::Divide);
    case CalculatorKey::Equals:
        return operatorKey(Operation::Equals);
    case CalculatorKey::Function:
        functionKey();
        break;
    case CalculatorKey::ClearEntry:
        clearEntry();
        break;
    case CalculatorKey::Clear:
        return clear();
    case CalculatorKey::MemoryClear:
        memoryKey(MemoryKey::Clear);
        break;
    case CalculatorKey::MemoryRecall:
        memoryKey(MemoryKey::Recall);
        break;
    case CalculatorKey::MemoryAdd:
        memoryKey(MemoryKey::Add);
        break;
    case CalculatorKey::MemorySubtract:
        memoryKey(MemoryKey::Subtract);
        break;
    default: // the digits 0 to 9
        number(static_cast<int>(key) - static_cast<int>(CalculatorKey::Digit0));
        break;
    }
    return Outcome::Stay;
}

void CalculatorEngine::number(int tag) {
    const QString digits =
        tag == doubleZeroTag ? QStringLiteral("00") : QString(QChar(u'0' + (tag % 10)));
    State s = m_state;
    if (s.entry != EntryState::Entering) {
        s.display = QString(m_settings.decimalSeparator);
        s.decimalFlag = false;
    }
    if (s.decimalFlag) {
        s.display += digits;
    } else {
        // The whole part grows in front of the separator; decimals that were not typed in this
        // entry (a result's, say) are dropped.
        const qsizetype separator = s.display.indexOf(m_settings.decimalSeparator);
        s.display = (separator < 0 ? QString() : s.display.left(separator)) + digits +
                    m_settings.decimalSeparator;
    }
    if (s.entry == EntryState::SignPending)
        s.display.prepend(u'-');
    s.entry = EntryState::Entering;
    // A digit that makes the number larger than a double holds is refused: the display would show
    // a number the calculator reckons with as 0.
    (void)valueOf(s.display);
    m_state = s;
    positionCaret();
}

void CalculatorEngine::decimal() {
    State& s = m_state;
    if (s.entry == EntryState::SignPending)
        s.display = QStringLiteral("-0") + m_settings.decimalSeparator;
    else if (s.entry != EntryState::Entering)
        s.display = zeroDisplay();
    else if (!s.display.contains(m_settings.decimalSeparator))
        // A recalled or sign-changed whole number shows no separator; without one the decimals
        // typed next would join the whole part, and 3 . 1 would give 31.
        s.display += m_settings.decimalSeparator;
    s.decimalFlag = true;
    s.entry = EntryState::Entering;
    positionCaret();
}

CalculatorEngine::Outcome CalculatorEngine::operatorKey(Operation operation) {
    State next = m_state;
    const QString typed = next.display;
    if (next.entry == EntryState::Entering)
        ++next.operandCount;

    if (next.operandCount == 0) {
        if (operation == Operation::Subtract && next.entry != EntryState::SignPending) {
            next.display.prepend(u'-');
            next.entry = EntryState::SignPending;
        }
    } else if (next.operandCount == 1) {
        next.accumulator = valueOf(next.display);
        if (operation == Operation::Subtract && next.entry != EntryState::Entering &&
            next.pending != Operation::Equals) {
            next.display = QStringLiteral("-");
            next.entry = EntryState::SignPending;
        }
    } else {
        next.operand = valueOf(typed);
        switch (next.pending) {
        case Operation::None:
            break;
        case Operation::Add:
            next.accumulator = checked(next.accumulator + next.operand);
            break;
        case Operation::Subtract:
            next.accumulator = checked(next.accumulator - next.operand);
            break;
        case Operation::Multiply:
        case Operation::Percent:
            next.accumulator = checked(next.accumulator * next.operand);
            break;
        case Operation::Divide:
            next.accumulator = next.operand == 0 ? 0 : checked(next.accumulator / next.operand);
            break;
        case Operation::Equals:
            next.accumulator = next.operand;
            break;
        }
        next.display = format(next.accumulator);
        ++next.operandCount;
    }

    if (next.entry != EntryState::SignPending) {
        next.entry = EntryState::Ready;
        next.pending = operation;
    }
    m_state = next;
    caretToEnd();
    return m_state.pending == Operation::Equals ? Outcome::Close : Outcome::Stay;
}

void CalculatorEngine::functionKey() {
    double value = displayValue();
    if (value == 0)
        return;
    State& s = m_state;
    switch (m_functionMode) {
    case FunctionMode::Percent:
        value /= 100;
        s.entry = EntryState::Ready;
        s.pending = Operation::Percent;
        ++s.operandCount;
        break;
    case FunctionMode::PlusMinus: {
        // A number being typed keeps its decimal point: 2 . and the key go on as -2., so the
        // next digit is a decimal of -2 rather than the start of a new number. (A result in
        // scientific form takes no separator after its exponent.)
        const bool decimalsTyped = s.entry == EntryState::Entering && s.decimalFlag;
        recall(format(-value), -value);
        if (decimalsTyped && !s.display.contains(u'E')) {
            s.decimalFlag = true;
            if (!s.display.contains(m_settings.decimalSeparator))
                s.display += m_settings.decimalSeparator;
        }
        caretToEnd();
        return;
    }
    case FunctionMode::Tax:
        value = value / 100 + 1;
        s.entry = EntryState::Ready;
        ++s.operandCount;
        break;
    }
    s.display = format(value);
    caretToEnd();
}

void CalculatorEngine::recall(const QString& text, double value) {
    // A number put on the display to be typed on goes on as typed numbers do: decimals are
    // appended to a fractional one, a whole one's next digit starts afresh.
    m_state.display = text;
    m_state.entry = EntryState::Entering;
    m_state.decimalFlag = hasFraction(value);
}

void CalculatorEngine::clearEntry() {
    m_state.display = zeroDisplay();
    m_state.decimalFlag = false;
    m_state.entry = EntryState::Ready;
    positionCaret();
}

CalculatorEngine::Outcome CalculatorEngine::clear() {
    if (m_state.pending == Operation::None)
        return Outcome::Close;
    m_state = State{.display = zeroDisplay(), .memory = m_state.memory};
    positionCaret();
    return Outcome::Stay;
}

void CalculatorEngine::memoryKey(MemoryKey key) {
    State& s = m_state;
    switch (key) {
    case MemoryKey::Clear:
        s.memory = 0;
        break;
    case MemoryKey::Recall:
        recall(format(s.memory), s.memory);
        caretToEnd();
        return;
    case MemoryKey::Add:
        s.memory = checked(s.memory + displayValue());
        s.display = zeroDisplay();
        break;
    case MemoryKey::Subtract:
        s.memory = checked(s.memory - displayValue());
        s.display = zeroDisplay();
        break;
    }
    s.entry = EntryState::Ready;
    caretToEnd();
}

void CalculatorEngine::backspace() {
    if (m_state.decimalFlag && !m_state.display.contains(m_settings.decimalSeparator))
        m_state.decimalFlag = false;
}
