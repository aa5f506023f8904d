/*
 * Keeps the drop-down fields alike: which keys open their popups, and where a popup stands, below
 * its field with right edges aligned, kept on the screen.
 */
#include "controls/DropDown.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace DropDown {

bool isDropDownKey(const QKeyEvent& key) {
    // Keypad arrows count as arrows; any other modifier, such as Ctrl or Shift, makes it no
    // drop-down key.
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return ((key.key() == Qt::Key_Down || key.key() == Qt::Key_Up) &&
            modifiers == Qt::AltModifier) ||
           (key.key() == Qt::Key_F4 && modifiers == Qt::NoModifier);
}

void placeBelow(QWidget& popup, const QWidget& field) {
    const QPoint origin = field.mapToGlobal(QPoint(0, 0));
    const int right = origin.x() + field.width();
    const int top = origin.y();
    const int bottom = top + field.height();
    const QSize size = popup.size();
    QPoint position(right - size.width(), bottom);

    const QScreen* screen = QGuiApplication::screenAt(QPoint(right - 1, bottom - 1));
    if (!screen)
        screen = field.screen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        // With no room below, the popup goes above the field if it fits there, else flush with the
        // screen's bottom; a popup wider than the screen is held at its left edge.
        if (position.y() + size.height() > available.bottom() + 1) {
            position.setY(top - size.height() >= available.top()
                              ? top - size.height()
                              : available.bottom() + 1 - size.height());
        }
        position.setX(std::clamp(position.x(), available.left(),
                                 std::max(available.left(), available.right() + 1 - size.width())));
    }
    popup.move(position);
}

} // namespace DropDown
