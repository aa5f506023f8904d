#pragma once

#include <QDate>

/// A span of days, both ends included; an end left null is open, so the range with neither end
/// holds every day.
struct DateRange {
    QDate first; // null: from the earliest day
    QDate last;  // null: to the latest day

    bool isAll() const { return first.isNull() && last.isNull(); }
    /// Whether the ends are in order: an end before the start holds no day, and is refused.
    bool isValid() const { return first.isNull() || last.isNull() || first <= last; }
    /// Whether the range holds `date`. A date that did not read (invalid) lies only in the range
    /// of every day: nobody can tell which day it is.
    bool contains(QDate date) const {
        if (!date.isValid())
            return isAll();
        return (first.isNull() || date >= first) && (last.isNull() || date <= last);
    }

    friend bool operator==(const DateRange&, const DateRange&) = default;
};

/// The ranges the list's date filter offers, each worked out from a given day.
enum class DatePreset { All, Today, ThisWeek, LastWeek, ThisMonth, LastMonth, Chosen };

/// The days `preset` stands for when today is `today`; a week starts on `firstDayOfWeek`, the
/// locale's. Chosen stands for no days of its own and gives every day, as All does.
DateRange presetRange(DatePreset preset, QDate today, Qt::DayOfWeek firstDayOfWeek);
