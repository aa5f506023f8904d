/*
 * Scales design lengths by a widget's font line height over 13, never below 1: a 26-pixel line
 * turns 8 into 16.
 */
#include "dialogs/DesignMetrics.h"

#include <QWidget>

#include <algorithm>

namespace {
constexpr double designFontHeight = 13.0;
} // namespace

namespace DesignMetrics {

double scale(const QWidget& widget) {
    return std::max(1.0, widget.fontMetrics().height() / designFontHeight);
}

int pixels(const QWidget& widget, int designLength) {
    return qRound(designLength * scale(widget));
}

} // namespace DesignMetrics
