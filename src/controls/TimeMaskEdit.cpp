#include "controls/TimeMaskEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

constexpr QChar blank = u'_';
constexpr int digitPositions[] = {0, 1, 3, 4, 6, 7};

QString maskFor(QChar separator) {
    // A separator that is a mask character of its own is written escaped, so it stays literal.
    static const QString maskCharacters = QStringLiteral("AaNnXx90Dd#HhBb<>!\\[]{};");
    const QString literal =
        maskCharacters.contains(separator) ? QString(u'\\') + separator : QString(separator);
    return QStringLiteral("99") + literal + QStringLiteral("99") + literal + QStringLiteral("99;") +
           blank;
}

// Leaving a control is a focus change inside the window; the window losing the focus to
// another one, or a popup opening, is not.
bool leavesTheControl(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TimeMaskEdit::TimeMaskEdit(QWidget* parent) : QLineEdit(parent) {
    setInputMask(maskFor(m_separator));
}

void TimeMaskEdit::setTimeSeparator(QChar separator) {
    if (separator == m_separator)
        return;
    m_separator = separator;
    setInputMask(maskFor(separator)); // the digits stay where they were
}

QTime TimeMaskEdit::time() const {
    const QString shown = displayText();
    if (shown.size() != 8)
        return {};
    int pairs[3] = {};
    for (int i = 0; i < 6; ++i) {
        const QChar digit = shown.at(digitPositions[i]);
        if (digit < u'0' || digit > u'9')
            return {};
        pairs[i / 2] = pairs[i / 2] * 10 + digit.digitValue();
    }
    return QTime(pairs[0], pairs[1], pairs[2]);
}

int TimeMaskEdit::firstUnfilledPosition() const {
    const QString shown = displayText();
    for (const int position : digitPositions)
        if (position >= shown.size() || shown.at(position) == blank)
            return position;
    return 0;
}

void TimeMaskEdit::refuseInput() {
    m_refusal.refuse(
        this,
        [this] {
            deselect();
            setCursorPosition(firstUnfilledPosition());
        },
        [this] { emit invalidInput(); });
}

void TimeMaskEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back from another window, a popup or a refused attempt to leave is still the
    // same visit: Esc must go on restoring the text the visit began with.
    if (!m_visiting) {
        m_visiting = true;
        m_entryText = displayText();
        setModified(false);
    }
}

void TimeMaskEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!leavesTheControl(event->reason()))
        return;
    if (isModified() && !time().isValid()) {
        refuseInput();
        return;
    }
    m_visiting = false;
    emit exited();
}

void TimeMaskEdit::hideEvent(QHideEvent* event) {
    // A closed window ends the visit; the next showing starts afresh.
    m_visiting = false;
    QLineEdit::hideEvent(event);
}

void TimeMaskEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isModified()) {
        setText(m_entryText);
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
