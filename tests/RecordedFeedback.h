#pragma once

#include "controls/CalculatorFeedback.h"

#include <QStringList>

/// Records the calculator's beeps, error reports and notices instead of showing them.
struct RecordedFeedback {
    int beeps = 0;
    QStringList errors;
    QStringList notices;

    CalculatorFeedback feedback() {
        return {[this] { ++beeps; }, [this](const QString& text) { errors << text; },
                [this](const QString& text) { notices << text; }};
    }
};
