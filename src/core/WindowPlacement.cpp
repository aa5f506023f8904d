#include "core/WindowPlacement.h"

#include <algorithm>

namespace {

// A window is within reach while a piece of its top edge this large, where the title bar
// lies, shows on one screen: enough to see it and drag it back.
constexpr int reachableWidth = 48;
constexpr int reachableHeight = 24;

// Worked out in 64 bits: a stored position may be any integer, and its window's far edge beyond
// what an int holds.
bool withinReach(QPoint topLeft, QSize size, const QList<QRect>& screens) {
    const qint64 left = topLeft.x();
    const qint64 top = topLeft.y();
    const qint64 right = left + size.width();
    const qint64 bottom = top + reachableHeight;
    const qint64 neededWidth = std::min<qint64>(reachableWidth, size.width());
    return std::any_of(screens.cbegin(), screens.cend(), [&](const QRect& screen) {
        const qint64 shownWidth = std::min<qint64>(right, qint64(screen.x()) + screen.width()) -
                                  std::max<qint64>(left, screen.x());
        const qint64 shownHeight = std::min<qint64>(bottom, qint64(screen.y()) + screen.height()) -
                                   std::max<qint64>(top, screen.y());
        return shownWidth >= neededWidth && shownHeight >= reachableHeight;
    });
}

QPoint centredOn(const QRect& screen, QSize size) {
    // A window larger than the screen keeps its top-left corner, and so its title bar, on it.
    return {screen.left() + std::max(0, (screen.width() - size.width()) / 2),
            screen.top() + std::max(0, (screen.height() - size.height()) / 2)};
}

} // namespace

WindowPlacement WindowPlacement::fittedTo(const QList<QRect>& screens) const {
    QRect desktop;
    for (const QRect& screen : screens)
        desktop = desktop.united(screen);
    if (desktop.isEmpty())
        return *this; // nothing to measure it by
    const bool fits = width <= desktop.width() && height <= desktop.height();
    return fits ? *this : WindowPlacement();
}

QRect WindowPlacement::openingGeometry(QSize minimumSize, const QList<QRect>& screens,
                                       const QRect& primaryScreen) const {
    const WindowPlacement fitted = fittedTo(screens);
    const QSize size = QSize(fitted.width, fitted.height).expandedTo(minimumSize);
    if (fitted.top) {
        const QPoint topLeft(fitted.left, *fitted.top);
        if (withinReach(topLeft, size, screens))
            return {topLeft, size};
    }
    return {centredOn(primaryScreen, size), size};
}
