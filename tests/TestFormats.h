#pragma once

#include "core/FormatSettings.h"

#include <QLocale>
#include <QString>

/// The regional formats most tests are written in: British dates, times and pounds.
inline FormatSettings british() {
    return FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

/// The regional formats of a locale named as the environment names it ("de_DE"), for a case run
/// under several.
inline FormatSettings formatsOf(const QString& localeName) {
    return FormatSettings::fromLocale(QLocale(localeName));
}
