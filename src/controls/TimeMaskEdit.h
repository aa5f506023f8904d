#pragma once

#include "controls/InputRefusal.h"
#include "core/FormatSettings.h"

#include <QLineEdit>
#include <QTime>

/// A time-of-day field. It takes a time as people type it (9, 0900, 9:00, 9.00, 9:30 pm; see
/// TextFormats::readTypedTime) and writes it out in the regional format once the field is left.
/// A text that reads as no time cannot be left for another control; Esc puts back the last text
/// that read, and in a field showing it Esc is left to the window (a dialog's Cancel).
class TimeMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeMaskEdit(QWidget* parent = nullptr);

    /// The format times are read and written in; a time shown is written anew in it.
    void setFormatSettings(const FormatSettings& settings);

    /// Shows `time` in the format; it is the field's last good text from then on.
    void setTime(const QTime& time);
    /// The time the text reads as; an invalid QTime while it reads as none.
    QTime time() const;

    /// The last text that read as a time: the one shown by setTime(), or written out when the
    /// field was left.
    QString lastGoodText() const { return m_lastGoodText; }
    /// Shows the last good text again, selected for typing over.
    void putBackLastGoodText();

    /// Takes the focus back with the text selected, beeps and emits invalidInput(), once the
    /// current event has been handled. Asked again before then, it does nothing more, so one
    /// attempt to leave gives one complaint.
    void refuseInput();

signals:
    /// The field refused a text that reads as no time; the owner tells the user.
    void invalidInput();
    /// The focus has moved to another control of the same window with a time that reads.
    void exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FormatSettings m_settings;
    QString m_lastGoodText;
    InputRefusal m_refusal;
};
