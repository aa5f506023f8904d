#pragma once

#include "core/CalculatorSettings.h"

#include <QString>

/// Keeps the popup calculator's settings in the user's settings store, in the group
/// "PopupCalculator" under the company and product names of the program the calculator runs
/// in: "FunctionButton" and "FlatButtons" as integers, "Memory" as the 8 bytes of a
/// little-endian double. Values of the wrong type are refused, never guessed at.
class CalculatorSettingsStore {
public:
    /// Blanks and control characters around the names are dropped; a blank company name gives
    /// "Veldmark" and a blank product name "Tarnby".
    CalculatorSettingsStore(const QString& companyName, const QString& productName);
    /// The names from this program's version information.
    static CalculatorSettingsStore forThisProgram();

    const QString& companyName() const { return m_company; }
    const QString& productName() const { return m_product; }

    /// Throws TarnbyError ("Invalid data type for 'Memory'", "Failed to get data for 'Memory'")
    /// when a stored value has the wrong type or size.
    CalculatorSettings read() const;
    /// Writes every value that is set. Throws TarnbyError ("Failed to set data for
    /// 'FunctionButton'") when the store cannot be written.
    void write(const CalculatorSettings& settings) const;

    static inline const QString group = QStringLiteral("PopupCalculator");
    static inline const QString functionButtonKey = QStringLiteral("FunctionButton");
    static inline const QString flatButtonsKey = QStringLiteral("FlatButtons");
    static inline const QString memoryKey = QStringLiteral("Memory");

private:
    QString m_company;
    QString m_product;
};
