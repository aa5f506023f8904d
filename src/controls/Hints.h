#pragma once

#include "core/HintText.h"

#include <QAction>
#include <QWidget>

#include <initializer_list>

/// Gives widgets and actions a design's "short|long" hint: the short part as the tool tip, the
/// long part as the status-bar text.
namespace Hints {

template <typename Target> void set(Target* target, const QString& hint) {
    const HintText text = HintText::split(hint);
    target->setToolTip(text.toolTip);
    target->setStatusTip(text.statusTip);
}

inline void set(std::initializer_list<QWidget*> widgets, const QString& hint) {
    for (QWidget* widget : widgets)
        set(widget, hint);
}

} // namespace Hints
