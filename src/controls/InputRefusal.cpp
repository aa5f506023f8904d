#include "controls/InputRefusal.h"

#include <QApplication>
#include <QWidget>

void InputRefusal::refuse(QWidget* field, std::function<void()> prepare,
                          std::function<void()> complain) {
    if (m_pending)
        return;
    m_pending = true;
    // Queued: the focus change under way finishes first, and a message the owner shows does not
    // open in the middle of it. The field owns the refusal, and the call goes with the field.
    QMetaObject::invokeMethod(
        field,
        [this, field, prepare = std::move(prepare), complain = std::move(complain)] {
            m_pending = false;
            if (!field->isVisible()) // the window closed meanwhile (Cancel): nothing to correct
                return;
            field->setFocus(Qt::OtherFocusReason);
            if (prepare)
                prepare();
            QApplication::beep();
            complain();
        },
        Qt::QueuedConnection);
}
