#pragma once

#include "controls/InputRefusal.h"
#include "core/FormatSettings.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <optional>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

/// A date field: a line the user types a whole date into, as the regional short date with the
/// year in full, and a button at its right that drops a calendar down (F4, Alt+Down and Alt+Up
/// in the line as well). Typing only ever changes the text: nothing moves the focus on, whatever
/// was selected. The date is read when the field is left (Tab, Enter, a click elsewhere) and then
/// written in the format; a text that reads as no date is never replaced quietly by the last
/// date: leaving it for another control is refused, and Enter goes on to the window (a dialog's
/// OK), which can refuse the text with a message naming it.
class DateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    /// The format the date is written and read in; the text shown is written anew in it.
    void setFormatSettings(const FormatSettings& settings);
    /// The days the field takes: any other reads as no date.
    void setDateRange(QDate earliest, QDate latest);

    /// The date the text reads as; while it reads as none, the last one it did.
    QDate date() const { return m_date; }
    /// Shows `date` in the format.
    void setDate(QDate date);
    QString text() const;
    /// Whether the text shown reads as a date of the field's range.
    bool textReads() const { return read(text()).has_value(); }

    QLineEdit* edit() const { return m_edit; }
    QToolButton* dropDownButton() const { return m_button; }
    /// The calendar while it is dropped down, otherwise none.
    QCalendarWidget* calendar() const;

    /// Takes the focus back, beeps and emits invalidInput(), once the current event has been
    /// handled. Asked again before then, it does nothing more, so one attempt to leave gives one
    /// complaint.
    void refuseInput();

    /// The date `text` names in the field's format and range, if any.
    std::optional<QDate> read(const QString& text) const;

public slots:
    /// Drops the calendar down at the date the field holds; a day picked there is the field's.
    void dropDown();

signals:
    /// The field refused a text that reads as no date; the owner tells the user.
    void invalidInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Writes a text that reads in the format (17/12/2026 for 17/12/2026, 07/01/2026 for
    /// 7/1/2026).
    void writeOut();
    void pick(QDate date);

    FormatSettings m_settings;
    QDate m_earliest;
    QDate m_latest;
    QDate m_date;
    QLineEdit* m_edit;
    QToolButton* m_button;
    QPointer<QWidget> m_popup;
    InputRefusal m_refusal;
};
