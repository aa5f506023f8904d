#pragma once

#include "core/CalculatorEngine.h"

#include <QtGlobal>
#include <optional>

/// The popup calculator's options and memory as kept between uses: each value is absent until
/// a calculator has stored it.
struct CalculatorSettings {
    /// The function key's tag as stored; only its low 8 bits count.
    std::optional<qint64> functionButton;
    std::optional<bool> flatButtons;
    std::optional<double> memory;

    /// The mode a stored function-key tag selects: 7 Plus/Minus, 8 Tax, anything else Percent.
    static CalculatorEngine::FunctionMode functionModeFor(qint64 stored) {
        switch (stored & 0xFF) {
        case static_cast<int>(CalculatorEngine::FunctionMode::PlusMinus):
            return CalculatorEngine::FunctionMode::PlusMinus;
        case static_cast<int>(CalculatorEngine::FunctionMode::Tax):
            return CalculatorEngine::FunctionMode::Tax;
        default:
            return CalculatorEngine::FunctionMode::Percent;
        }
    }
};
