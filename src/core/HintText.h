#pragma once

#include <QString>

/// A control's hint as the window designs write it, "short|long": the short part is the tool
/// tip, the long part the status-bar text. A hint without "|" serves as both.
struct HintText {
    QString toolTip;
    QString statusTip;

    static HintText split(const QString& hint);
};
