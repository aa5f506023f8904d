#pragma once

#include <QString>

#include <initializer_list>

class QAction;
class QWidget;

/// Hints as the window designs write them, "short|long": the short part becomes the tool tip,
/// the long part the status-bar text.
namespace Hints {
void set(QWidget* widget, const QString& hint);
void set(std::initializer_list<QWidget*> widgets, const QString& hint);
void set(QAction* action, const QString& hint);
} // namespace Hints
