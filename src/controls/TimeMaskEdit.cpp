/*
 * Reads typed times through TextFormats and writes them back in the field's FormatSettings.
 * setTime records the written text as the last good text, which Esc restores. Leaving for another
 * control either rewrites a readable time and emits exited, or passes to InputRefusal, which takes
 * the focus back and emits invalidInput.
 */
#include "controls/TimeMaskEdit.h"

#include "controls/FocusLeaving.h"
#include "core/TextFormats.h"

#include <QFocusEvent>
#include <QKeyEvent>

TimeMaskEdit::TimeMaskEdit(QWidget* parent)
    : QLineEdit(parent), m_settings(FormatSettings::system()) {}

void TimeMaskEdit::setFormatSettings(const FormatSettings& settings) {
    // Read before the settings change, since the shown text is in the old format.
    const QTime shown = time();
    m_settings = settings;
    if (shown.isValid())
        setTime(shown);
}

void TimeMaskEdit::setTime(const QTime& time) {
    m_lastGoodText = TextFormats::formatTimeField(DateTimeConversion::fromTime(time), m_settings);
    setText(m_lastGoodText);
}

QTime TimeMaskEdit::time() const {
    const std::optional<TDateTime> read = TextFormats::readTypedTime(text(), m_settings);
    return read ? DateTimeConversion::toQTime(*read) : QTime();
}

void TimeMaskEdit::putBackLastGoodText() {
    setText(m_lastGoodText);
    selectAll();
}

void TimeMaskEdit::refuseInput() {
    m_refusal.refuse(
        this, [this] { selectAll(); }, [this] { emit invalidInput(); });
}

void TimeMaskEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only a move to another control checks and rewrites the text; other focus losses leave it as
    // typed.
    if (!FocusLeaving::leavesTheControl(event->reason()))
        return;
    const QTime typed = time();
    if (!typed.isValid()) {
        refuseInput();
        return;
    }
    setTime(typed); // 0900 reads back as 09:00:00
    emit exited();
}

void TimeMaskEdit::keyPressEvent(QKeyEvent* event) {
    // Only when the text differs from the last good one: otherwise Esc reaches the base class and
    // the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        text() != m_lastGoodText) {
        putBackLastGoodText();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
