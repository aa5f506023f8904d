#pragma once

#include "core/FormatSettings.h"

#include <QLocale>

#include <cstdint>
#include <iterator>

// Every target's first byte picks the regional settings and the decimal places its input is read
// with, so one corpus covers the formats that read differently.
namespace FuzzSettings {

inline const FormatSettings& regionFor(std::uint8_t selector) {
    static const FormatSettings all[] = {
        FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)),
        FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)),
        FormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany)),
        FormatSettings::fromLocale(QLocale(QLocale::French, QLocale::France)),
    };
    return all[selector % std::size(all)];
}

inline int decimalsFor(std::uint8_t selector) {
    return selector / 4 % 5;
}

} // namespace FuzzSettings
