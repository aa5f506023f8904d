#pragma once

#include <QString>

/// Gives a control the name of its design, by which tests and style sheets find it.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}
