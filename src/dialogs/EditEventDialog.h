#pragma once

#include "core/FormatSettings.h"
#include "core/HelpTopic.h"
#include "core/TDateTime.h"
#include "core/WorkingEvent.h"
#include "dialogs/OkCancelDialog.h"

#include <optional>

class DateEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class NumericEdit;
class TimeMaskEdit;

/// Reviews one event before it is logged or after: its date, start and end time of day, hourly
/// rate and comment, with the elapsed time and cost they give. It is created once and refilled
/// for every showing; the owner reads the event back after OK.
class EditEventDialog : public OkCancelDialog {
    Q_OBJECT
public:
    static constexpr int helpContext = HelpTopics::context(HelpTopic::EditEvent);
    static constexpr int maxCommentLength = 75;

    /// Errors go to the general error report of `prompts`.
    EditEventDialog(const FormatSettings& settings, UserPrompts& prompts,
                    QWidget* parent = nullptr);

    void setFormatSettings(const FormatSettings& settings);
    /// Places shown after the decimal separator in the rate and the cost (0 to 4).
    void setDecimalPlaces(int decimals);

    /// The date the dialog offers: `day` in the Date field. With `unreadableText`, the event's
    /// row is dated with a text that reads as no day: it is kept as written, unless the user
    /// unticks Keep and picks a day.
    struct DateOffer {
        TDateTime day = 0;
        std::optional<QString> unreadableText;
    };

    /// What Cancel does to the event shown: nothing (a row edited, an event added by hand, an
    /// event offered while it goes on being timed), or give up a timed event, which is asked
    /// about first when it lasts longer than a minute.
    enum class CancelDiscards { Nothing, TimedEvent };

    /// Fills every field from the event. The elapsed time and cost are those of its full
    /// times, so an event timed across midnight opens with its true span.
    void load(const WorkingEvent& event, const QString& comments, const DateOffer& date,
              CancelDiscards cancel = CancelDiscards::Nothing);

    /// The event as loaded, or as the fields gave it when the dialog closed with OK. The end
    /// lies after the start: on the next day when its time of day is earlier.
    WorkingEvent workingEvent() const { return m_event; }
    QString comments() const;
    /// The day chosen when the dialog closed with OK; nothing when a date that does not read is
    /// kept as written.
    std::optional<TDateTime> date() const;

public slots:
    /// Closes with OK only when both times are valid and the rate fits a money value.
    void accept() override;
    /// Closes with Cancel (the button, Esc, the close button), unless the user, asked, keeps a
    /// timed event: the dialog then stays as it was.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void arrangeControls();
    void connectControls();
    void showTotals(TDateTime start, TDateTime end, double hourlyRate);

    /// The elapsed time and cost of the times and the rate as the fields show them.
    void updateTotals();
    /// Takes the event from the fields when they give one that may be logged; otherwise says
    /// what is wrong and leaves the dialog open.
    bool takeFields();
    void refuseDate();
    void refuseTime(TimeMaskEdit& field);
    void followKeepDate();
    /// Whether an event this long may be logged: one that ends the next day and lasts more
    /// than half a day is logged only when the user says so.
    bool mayLogLength(TDateTime start, TDateTime end);
    /// Whether Cancel may close the dialog: yes, unless it would give up timed work the user,
    /// asked, keeps.
    bool mayCancel();

    FormatSettings m_settings;
    int m_decimals = 2;
    WorkingEvent m_event;
    std::optional<TDateTime> m_date;
    CancelDiscards m_cancelDiscards = CancelDiscards::Nothing;

    QLabel* m_dateLabel;
    DateEdit* m_dateField;
    QCheckBox* m_keepDate;
    QLabel* m_startTimeLabel;
    QLabel* m_endTimeLabel;
    QLabel* m_rateLabel;
    QLabel* m_commentsLabel;
    TimeMaskEdit* m_startTime;
    TimeMaskEdit* m_endTime;
    NumericEdit* m_rate;
    QLineEdit* m_comments;
    QGroupBox* m_totals;
    QLabel* m_elapsed;
    QLabel* m_cost;
    QPushButton* m_helpButton;
};
