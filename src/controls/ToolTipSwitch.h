#pragma once

#include <QObject>

/// The program-wide switch for tool tips. While it is off no window of the program shows one,
/// windows opened later and popups like the calculator included: it holds back every tool-tip
/// request the application delivers, so no window needs to know of it.
class ToolTipSwitch : public QObject {
    Q_OBJECT
public:
    /// Takes effect at once; a tool tip on show when switching off disappears.
    static void setEnabled(bool enabled);
    static bool isEnabled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
