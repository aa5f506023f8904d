#pragma once

class QFont;

/// The window designs give sizes in pixels for an 8-point font whose lines are 13 pixels high.
/// With a larger desktop font or scaling, everything grows in proportion, so nothing is cut off;
/// it never shrinks below the design.
namespace DesignMetrics {

double scaleFor(const QFont& font);
int scaled(int designPixels, double scale);

} // namespace DesignMetrics
