#pragma once

#include "DialogFixture.h"
#include "controls/DateEdit.h"
#include "core/TDateTime.h"
#include "core/WorkingEvent.h"
#include "dialogs/EditEventDialog.h"

#include <QLabel>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <optional>

inline FormatSettings settingsFor(const char* locale) {
    return FormatSettings::fromLocale(QLocale(QString::fromLatin1(locale)));
}

// An event on a day of its own: `endDay` 1 puts the end on the following day.
inline WorkingEvent eventOf(double startHours, double endHours, double rate, int endDay = 0) {
    const TDateTime day = 45000;
    return {Currency::fromDouble(rate), day + startHours / 24, day + endDay + endHours / 24};
}

// An event timed from 09:00 for `seconds`, at 40 an hour.
inline WorkingEvent timedFor(int seconds) {
    const TDateTime nine = 45000 + 9 / 24.0;
    return {Currency::fromDouble(40), nine, nine + seconds / 86400.0};
}

inline TDateTime dayOf(int year, int month, int day) {
    return DateTimeConversion::fromDate(QDate(year, month, day));
}

/// The Edit Event dialog over a main window of its own, opened as the program opens it, and what
/// its tests do with it.
struct EditEventFixture : DialogFixture<EditEventDialog> {
    explicit EditEventFixture(const FormatSettings& settings = settingsFor("en_GB"))
        : DialogFixture(settings) {}

    /// Opens the dialog on `event`, dated the day it ends unless `date` says otherwise.
    void open(const WorkingEvent& event, const QString& comments = {},
              std::optional<EditEventDialog::DateOffer> date = std::nullopt,
              EditEventDialog::CancelDiscards cancel = EditEventDialog::CancelDiscards::Nothing) {
        dialog.load(event, comments,
                    date.value_or(EditEventDialog::DateOffer{std::floor(event.endTime), {}}),
                    cancel);
        show();
    }
    /// Opens the dialog on an event just stopped, which Cancel gives up.
    void openStopped(const WorkingEvent& event) {
        open(event, {}, std::nullopt, EditEventDialog::CancelDiscards::TimedEvent);
    }
    /// Cancels as the user does: "escape", "cancel" (the button) or "close" (the title bar's).
    void cancel(const QByteArray& how) {
        if (how == "escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (how == "cancel")
            QTest::mouseClick(child("CancelBtn"), Qt::LeftButton);
        else
            dialog.close();
    }

    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    DateEdit* dateField() const { return child<DateEdit>("deDate"); }
    /// Presses Tab where the focus is, `steps` times, naming each control the focus reaches.
    QStringList walkTabOrder(int steps) const {
        QStringList visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusName();
        }
        return visited;
    }
    void leave(const char* name) {
        QTest::keyClick(child(name), Qt::Key_Tab);
        QCoreApplication::processEvents(); // the totals follow once the focus has moved
    }
};
