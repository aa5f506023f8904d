#pragma once

class QWidget;

/// Lengths of the window designs are pixels at 96 DPI with an 8-point font, whose lines are 13
/// pixels high. Windows turn them into pixels of their own font, so a larger desktop font
/// grows a window instead of cutting its texts; they never shrink below the design.
namespace DesignMetrics {
double scale(const QWidget& widget);
int pixels(const QWidget& widget, int designLength);
} // namespace DesignMetrics
