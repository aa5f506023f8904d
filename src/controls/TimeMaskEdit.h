#pragma once

#include "controls/InputRefusal.h"

#include <QLineEdit>
#include <QTime>

/// A time-of-day field: six digits in three pairs with the locale's time separator between them
/// and "_" in the positions not yet filled. Once changed it cannot be left half filled or
/// holding a time no clock shows; Esc gives back the text it had when the focus came in, and in
/// an unchanged field Esc is left to the window (a dialog's Cancel).
class TimeMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeMaskEdit(QWidget* parent = nullptr);

    void setTimeSeparator(QChar separator);
    QChar timeSeparator() const { return m_separator; }

    /// The time the field shows; an invalid QTime while a position is unfilled or a pair is out
    /// of range (hours to 23, minutes and seconds to 59).
    QTime time() const;

    /// Takes the focus back with the caret at the first unfilled position, beeps and emits
    /// invalidInput(), once the current event has been handled. Asked again before then, it
    /// does nothing more, so one attempt to leave gives one complaint.
    void refuseInput();

signals:
    /// The field refused an invalid time; the owner tells the user.
    void invalidInput();
    /// The focus has moved to another control of the same window with a valid time, or
    /// unchanged.
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int firstUnfilledPosition() const;

    QChar m_separator = u':';
    QString m_entryText;
    InputRefusal m_refusal;
    bool m_visiting = false; // the focus came in and has not left for another control
};
