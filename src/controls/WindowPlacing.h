#pragma once

#include "core/WindowPlacement.h"

class QWidget;

/// Moves a top-level window to a stored place on today's desktop, and reads its place back
/// for storing: the position of its frame and the size of its inside, so the two round-trip.
namespace WindowPlacing {

/// Before the window is first shown: its stored place, or centred on the primary screen when
/// nothing is stored or the place is out of reach, and as at the first start when the stored
/// size cannot fit on the screens; never below the window's minimum size.
/// From then on the window's normal place is followed, for `of`.
void apply(QWidget& window, const WindowPlacement& placement);

/// The window's place as it is now. A maximised, full-screen or minimised window placed with
/// `apply` gives its last normal place, so the next start does not open a plain window the size
/// of the screen.
WindowPlacement of(const QWidget& window);

/// `placement` made no larger than the screen of `owner`, frame and all, where a large font or
/// scaling would otherwise put a window's buttons below its edge.
WindowPlacement withinScreenOf(const QWidget& owner, WindowPlacement placement);

/// `placement` moved to the right of the window `owner`, or as far right as its screen lets
/// the whole window be seen, level with its top.
WindowPlacement besideOf(const QWidget& owner, WindowPlacement placement);

} // namespace WindowPlacing
