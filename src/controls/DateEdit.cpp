#include "controls/DateEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
}

void DateEdit::refuseInput() {
    m_refusal.refuse(this, {}, [this] { emit invalidInput(); });
}

void DateEdit::focusInEvent(QFocusEvent* event) {
    if (textReads()) {
        QDateEdit::focusInEvent(event);
        return;
    }
    // Back after a refused attempt to leave: the date edit would show its last date again, but
    // the text stays as typed, for the user to correct.
    lineEdit()->event(event);
    QWidget::focusInEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    if (textReads()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The spin box would put the last date back without a word: the text stays as typed, and
    // the edit inside only learns that the focus has gone.
    lineEdit()->event(event);
    QWidget::focusOutEvent(event);
    // Leaving for another control is refused; a popup or another window coming up is not.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        refuseInput();
}

bool DateEdit::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next); // not the date edit's own walk through its parts
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !textReads()) {
        event->ignore(); // on to the dialog's OK, without the quiet correction
        return;
    }
    QDateEdit::keyPressEvent(event);
}
