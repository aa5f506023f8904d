/*
 * Turns one typed character into a calculator key, or into nothing when the calculator takes no
 * such character. Digits map directly. Several other keys each answer to more than one character,
 * such as "." and "," or a letter in either case. No character gives the "00" key or Backspace.
 */
#include "core/CalculatorKeyboard.h"

namespace CalculatorKeyboard {

std::optional<CalculatorKey> keyFor(QChar typed) {
    const char16_t c = typed.unicode();
    // The digit keys come right after Digit0 in order, so the offset picks the key: '7' gives
    // Digit0 + 7, which is Digit7.
    if (c >= u'0' && c <= u'9')
        return static_cast<CalculatorKey>(static_cast<int>(CalculatorKey::Digit0) + (c - u'0'));
    switch (c) {
    case u'.':
    case u',':
        return CalculatorKey::Decimal;
    case u'+':
        return CalculatorKey::Add;
    case u'-':
        return CalculatorKey::Subtract;
    case u'*':
    case u'X':
    case u'x':
        return CalculatorKey::Multiply;
    case u'/':
        return CalculatorKey::Divide;
    case u'=':
    // Enter arrives as a carriage return and acts like "=".
    case u'\r':
        return CalculatorKey::Equals;
    case u'%':
    case u'T':
    case u't':
        return CalculatorKey::Function;
    // Escape clears only the current entry; "C" clears everything.
    case u'\x1b':
        return CalculatorKey::ClearEntry;
    case u'C':
    case u'c':
        return CalculatorKey::Clear;
    case u'M':
    case u'm':
        return CalculatorKey::MemoryAdd;
    case u'N':
    case u'n':
        return CalculatorKey::MemorySubtract;
    case u'Q':
    case u'q':
        return CalculatorKey::MemoryClear;
    case u'R':
    case u'r':
        return CalculatorKey::MemoryRecall;
    default:
        return std::nullopt;
    }
}

} // namespace CalculatorKeyboard
