#include "controls/DesignMetrics.h"

#include <QFontMetrics>

#include <algorithm>

namespace DesignMetrics {

namespace {
constexpr double designLineHeight = 13.0;
}

double scaleFor(const QFont& font) {
    return std::max(1.0, QFontMetrics(font).height() / designLineHeight);
}

int scaled(int designPixels, double scale) {
    return static_cast<int>(designPixels * scale + 0.5);
}

} // namespace DesignMetrics
