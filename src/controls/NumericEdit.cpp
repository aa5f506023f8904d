#include "controls/NumericEdit.h"

#include "controls/FocusLeaving.h"
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

// Every way text can arrive (typing, paste, drop, input methods, setText) passes the validator,
// so cutting there keeps the text to one line and the change signals see only the cut text.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        const auto lineBreak = std::find_if(input.cbegin(), input.cend(), isLineBreak);
        if (lineBreak != input.cend()) {
            input.truncate(lineBreak - input.cbegin());
            pos = std::min(pos, static_cast<int>(input.size()));
        }
        return Acceptable;
    }
};

} // namespace

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new FirstLineOnly(this));
    // QLineEdit cuts its text at 32,767 characters by default. The owner's text may come from a
    // file and goes back into it, so the edit holds all of it.
    setMaxLength(std::numeric_limits<int>::max());
    resize(121, 21);
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        std::any_of(typed.cbegin(), typed.cend(), isLineBreak)) {
        // Not ours: ignored, it goes on to the window, so a dialog's default button still
        // answers it, and the edit raises none of its own Enter signals.
        event->ignore();
        return;
    }
    m_selectOnPress = false; // focus that came without a click (the wheel) is typed into as it is
    QLineEdit::keyPressEvent(event);
}

void NumericEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A new visit only: coming back from another window, a dialog or the calculator keeps the
    // caret and the selection the user left.
    if (m_visiting || event->reason() == Qt::PopupFocusReason)
        return;
    m_visiting = true;
    if (event->reason() == Qt::MouseFocusReason)
        m_selectOnPress = true; // the click lands after this and would place the caret
    else
        selectAll();
}

void NumericEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (m_selectOnPress) {
        m_selectOnPress = false;
        selectAll();
    }
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window or a popup taking the focus is no leaving of the control.
    if (FocusLeaving::leavesTheControl(event->reason())) {
        m_visiting = false;
        m_selectOnPress = false;
        emit exited();
    }
}

void NumericEdit::hideEvent(QHideEvent* event) {
    // A closed window ends the visit; the next showing starts afresh.
    m_visiting = false;
    m_selectOnPress = false;
    QLineEdit::hideEvent(event);
}
