#include "controls/ToolTipSwitch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QToolTip>

namespace {
// Present exactly while tool tips are off. It belongs to the application object, so it goes
// with it and a later application starts with tool tips on.
QPointer<ToolTipSwitch> blocker;
} // namespace

void ToolTipSwitch::setEnabled(bool enabled) {
    QCoreApplication* application = QCoreApplication::instance();
    if (enabled || !application) {
        delete blocker;
        return;
    }
    if (blocker)
        return;
    blocker = new ToolTipSwitch(application);
    application->installEventFilter(blocker);
    QToolTip::hideText();
}

bool ToolTipSwitch::isEnabled() {
    return blocker.isNull();
}

bool ToolTipSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return true;
    return QObject::eventFilter(watched, event);
}
