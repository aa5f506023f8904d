#include "controls/WindowPlacing.h"

#include "controls/DesignMetrics.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

bool inNormalState(const QWidget& window) {
    return !(window.windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

WindowPlacement placeNow(const QWidget& window) {
    // pos(), not x() and y(): until the window manager has placed a window, only pos() gives
    // the frame's position as it was asked for.
    const QPoint frame = window.pos();
    return {frame.y(), frame.x(), window.height(), window.width()};
}

// Remembers the window's last place in the normal state. A maximised window knows its normal
// inside, but not where its frame stood then: window managers draw other frames, or none,
// around a maximised window.
class NormalPlaceTracker : public QObject {
public:
    explicit NormalPlaceTracker(QWidget& window) : QObject(&window), m_place(placeNow(window)) {
        window.installEventFilter(this);
    }
    const WindowPlacement& place() const { return m_place; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* window = static_cast<const QWidget*>(watched);
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            inNormalState(*window))
            m_place = placeNow(*window);
        return false;
    }

private:
    WindowPlacement m_place;
};

const NormalPlaceTracker* trackerOf(const QWidget& window) {
    for (const QObject* child : window.children()) {
        if (const auto* tracker = dynamic_cast<const NormalPlaceTracker*>(child))
            return tracker;
    }
    return nullptr;
}

// The window frame's part of a window's outer size, as `owner` has it (none before it shows).
QSize frameOf(const QWidget& owner) {
    return owner.isVisible() ? owner.frameGeometry().size() - owner.size() : QSize(0, 0);
}

} // namespace

namespace WindowPlacing {

void apply(QWidget& window, const WindowPlacement& placement) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect primaryArea = primary ? primary->availableGeometry() : QRect();
    // A size no screen can hold opens as at the first start; the window's place is then what
    // `of` gives back, so the size never reaches the settings again.
    WindowPlacement place = placement.fittedTo(screens);
    // Never placed before: the design's size, grown with the desktop's font as the minimum is.
    if (!place.top) {
        const double scale = DesignMetrics::scale(window);
        place.width = DesignMetrics::scaled(scale, place.width);
        place.height = DesignMetrics::scaled(scale, place.height);
    }
    const QRect geometry = place.openingGeometry(window.minimumSize(), screens, primaryArea);
    window.resize(geometry.size());
    window.move(geometry.topLeft());
    if (!trackerOf(window))
        new NormalPlaceTracker(window);
}

WindowPlacement of(const QWidget& window) {
    if (inNormalState(window))
        return placeNow(window);
    if (const NormalPlaceTracker* tracker = trackerOf(window))
        return tracker->place();
    return placeNow(window);
}

WindowPlacement withinScreenOf(const QWidget& owner, WindowPlacement placement) {
    const QRect screen = owner.screen()->availableGeometry();
    const QSize frame = frameOf(owner);
    placement.width = std::min(placement.width, screen.width() - frame.width());
    placement.height = std::min(placement.height, screen.height() - frame.height());
    return placement;
}

WindowPlacement besideOf(const QWidget& owner, WindowPlacement placement) {
    const QRect frame = owner.frameGeometry();
    const QRect screen = owner.screen()->availableGeometry();
    // The frame around the inside, as the owner's.
    const QSize frameExtra = frameOf(owner);
    const int width = placement.width + frameExtra.width();
    const int height = placement.height + frameExtra.height();
    placement.left =
        std::max(screen.left(), std::min(frame.right() + 1, screen.right() + 1 - width));
    placement.top = std::max(screen.top(), std::min(frame.top(), screen.bottom() + 1 - height));
    return placement;
}

} // namespace WindowPlacing
