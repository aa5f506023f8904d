#pragma once

#include "controls/InputRefusal.h"

#include <QDateEdit>

/// A date field with a calendar drop-down. Unlike a plain date edit, it never puts back the last
/// date quietly when its text reads as no date: leaving it then is refused, and Enter goes on to
/// the window (a dialog's OK), which can refuse the text with a message naming it. Tab leaves
/// the field, as it leaves every other field of a dialog; the day, month and year are reached
/// with the arrow keys or by typing the separator.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    /// Whether the text shown reads as a date of the field's range.
    bool textReads() const { return hasAcceptableInput(); }

    /// Takes the focus back, beeps and emits invalidInput(), once the current event has been
    /// handled. Asked again before then, it does nothing more, so one attempt to leave gives one
    /// complaint.
    void refuseInput();

signals:
    /// The field refused a text that reads as no date; the owner tells the user.
    void invalidInput();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    InputRefusal m_refusal;
};
