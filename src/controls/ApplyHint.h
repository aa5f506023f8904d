#pragma once

#include "core/HintText.h"

#include <QString>

/// Gives a widget or an action a design's "short|long" hint: the short part as its tool tip,
/// the long part as its status tip.
template <typename Target> void applyHint(Target* target, const QString& hint) {
    const HintText text = HintText::split(hint);
    target->setToolTip(text.toolTip);
    target->setStatusTip(text.statusTip);
}
