#pragma once

#include <Qt>

namespace FocusLeaving {

/// Whether a focus change leaves a control: a move to another control of the same window is;
/// the window losing the focus to another one, or a popup opening, is not.
inline bool leavesTheControl(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace FocusLeaving
