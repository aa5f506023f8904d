#include "core/WindowPlacement.h"

#include <algorithm>

namespace {

// A window is within reach while a piece of its top edge this large, where the title bar
// lies, shows on one screen: enough to see it and drag it back.
constexpr int reachableWidth = 48;
constexpr int reachableHeight = 24;

bool withinReach(const QRect& window, const QList<QRect>& screens) {
    const QRect topEdge(window.topLeft(), QSize(window.width(), reachableHeight));
    const int neededWidth = std::min(reachableWidth, window.width());
    return std::any_of(screens.cbegin(), screens.cend(), [&](const QRect& screen) {
        const QRect shown = topEdge.intersected(screen);
        return shown.width() >= neededWidth && shown.height() >= reachableHeight;
    });
}

QPoint centredOn(const QRect& screen, QSize size) {
    // A window larger than the screen keeps its top-left corner, and so its title bar, on it.
    return {screen.left() + std::max(0, (screen.width() - size.width()) / 2),
            screen.top() + std::max(0, (screen.height() - size.height()) / 2)};
}

} // namespace

QRect WindowPlacement::openingGeometry(QSize minimumSize, const QList<QRect>& screens,
                                       const QRect& primaryScreen) const {
    const QSize size = QSize(width, height).expandedTo(minimumSize);
    if (top) {
        const QRect stored(QPoint(left, *top), size);
        if (withinReach(stored, screens))
            return stored;
    }
    return {centredOn(primaryScreen, size), size};
}
