#pragma once

#include "core/FormatSettings.h"

#include <QLocale>

/// The regional formats most tests are written in: British dates, times and pounds.
inline FormatSettings british() {
    return FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
}
