#pragma once

#include "core/CalculatorEngine.h"

#include <QChar>
#include <optional>

/// The popup calculator's keyboard: which key a typed character stands for. Letters give the
/// keys that have no character of their own (x multiplies, t is the function key, m, n, q and
/// r are M+, M-, MC and MR), and both "." and "," are the decimal key whatever the locale's
/// separator is. Enter is "\r", Escape "\x1b".
namespace CalculatorKeyboard {

/// The key for a typed character, or nothing for a character the calculator does not take.
std::optional<CalculatorKey> keyFor(QChar typed);

} // namespace CalculatorKeyboard
