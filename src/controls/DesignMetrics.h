#pragma once

class QFont;
class QWidget;

/// Lengths of the window designs are pixels at 96 DPI with an 8-point font whose lines are 13
/// pixels high. Every window grows them by its own font, so a larger desktop font or scaling
/// grows the window instead of cutting its texts.
class DesignMetrics {
public:
    /// The factor from design pixels to device-independent pixels in `widget`'s font; never
    /// below 1, so a small font does not shrink the designs.
    static double scale(const QWidget& widget);
    static double scaleFor(const QFont& font);
    /// A design length in `widget`'s font.
    static int scaled(const QWidget& widget, int designPixels);
    static int scaled(double scale, int designPixels);
};
