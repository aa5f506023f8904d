#pragma once

class QKeyEvent;
class QWidget;

/// What the program's drop-down fields (the calculator's, the date's calendar) share, so they
/// answer the same keys and their popups stand in the same place.
namespace DropDown {

/// Whether a key drops a field's popup down, and so also takes it away again: F4, Alt+Down and
/// Alt+Up.
bool isDropDownKey(const QKeyEvent& key);

/// Moves `popup` below `field`, their right edges aligned. Parts off the screen could not be
/// reached: where there is no room below, the popup goes above the field, and it is moved
/// sideways as far as needed.
void placeBelow(QWidget& popup, const QWidget& field);

} // namespace DropDown
