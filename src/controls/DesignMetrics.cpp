/*
 * Scales design lengths by the font's line height over the 13-pixel design line, never below 1.
 */
#include "controls/DesignMetrics.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace {
constexpr double designLineHeight = 13.0;
} // namespace

double DesignMetrics::scale(const QWidget& widget) {
    return scaleFor(widget.font());
}

double DesignMetrics::scaleFor(const QFont& font) {
    return std::max(1.0, QFontMetrics(font).height() / designLineHeight);
}

int DesignMetrics::scaled(const QWidget& widget, int designPixels) {
    return scaled(scale(widget), designPixels);
}

int DesignMetrics::scaled(double scale, int designPixels) {
    // Rounds half up for positive lengths: 17 at scale 1.25 is 21.25, giving 21.
    return static_cast<int>(designPixels * scale + 0.5);
}
