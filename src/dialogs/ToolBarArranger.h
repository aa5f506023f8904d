#pragma once

#include "core/ToolBarLayout.h"

#include <QList>

class QAction;
class QToolBar;

/// Puts a tool bar layout into effect and reads one back from the bar.
namespace ToolBarArranger {
/// Fills the bar with the layout's items, taken from `available` by their object names;
/// items the program no longer has are left out.
void apply(QToolBar& bar, const QList<QAction*>& available, const ToolBarLayout& layout);

/// The bar's items and caption setting as a layout.
ToolBarLayout layoutOf(const QToolBar& bar);

/// The object names of the actions, in their order.
QStringList namesOf(const QList<QAction*>& actions);
} // namespace ToolBarArranger
