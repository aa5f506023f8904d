/*
 * Rebuilds a tool bar from a layout and reads a layout back from a bar. apply empties the bar,
 * then adds separators and the actions the layout names, matching names against the object names
 * of `available`. layoutOf records each action's object name, or the separator marker, in bar
 * order, along with the caption setting.
 */
#include "dialogs/ToolBarArranger.h"

#include <QAction>
#include <QToolBar>

namespace ToolBarArranger {

QStringList namesOf(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* action : actions)
        names << action->objectName();
    return names;
}

void apply(QToolBar& bar, const QList<QAction*>& available, const ToolBarLayout& layout) {
    // Separators belong to the bar; the actions stay with their owner.
    for (QAction* action : bar.actions()) {
        // Removing only detaches an action, so separators the bar created would otherwise stay on
        // as its children; actions owned elsewhere are only detached.
        bar.removeAction(action);
        if (action->isSeparator() && action->parent() == &bar)
            delete action;
    }
    const QStringList names = namesOf(available);
    for (const QString& item : layout.placeableItems(names)) {
        if (item == ToolBarLayout::separator)
            bar.addSeparator();
        else
            bar.addAction(available.at(names.indexOf(item)));
    }
    bar.setToolButtonStyle(layout.showCaptions ? Qt::ToolButtonTextBesideIcon
                                               : Qt::ToolButtonIconOnly);
}

ToolBarLayout layoutOf(const QToolBar& bar) {
    ToolBarLayout layout;
    for (const QAction* action : bar.actions())
        layout.items << (action->isSeparator() ? ToolBarLayout::separator : action->objectName());
    // Any style other than icon-only, such as text under the icon, reads back as captions shown,
    // which apply then turns into text beside the icon.
    layout.showCaptions = bar.toolButtonStyle() != Qt::ToolButtonIconOnly;
    return layout;
}

} // namespace ToolBarArranger
