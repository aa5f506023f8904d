/*
 * Splits a "short|long" hint and gives its short part to the tool tip and its long part to the
 * status tip of widgets or actions.
 */
#include "controls/Hints.h"

#include "core/HintText.h"

#include <QAction>
#include <QWidget>

namespace {

template <typename Target> void apply(Target* target, const HintText& parts) {
    target->setToolTip(parts.toolTip);
    target->setStatusTip(parts.statusTip);
}

} // namespace

namespace Hints {

void set(QWidget* widget, const QString& hint) {
    apply(widget, HintText::split(hint));
}

// Splits once for the whole list.
void set(std::initializer_list<QWidget*> widgets, const QString& hint) {
    const HintText parts = HintText::split(hint);
    for (QWidget* widget : widgets)
        apply(widget, parts);
}

void set(QAction* action, const QString& hint) {
    apply(action, HintText::split(hint));
}

} // namespace Hints
