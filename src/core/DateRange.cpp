/*
 * Works out the days each date preset stands for, stepping from today back to the start of its
 * week or month and on to that span's last day.
 */
#include "core/DateRange.h"

namespace {

QDate startOfWeek(QDate day, Qt::DayOfWeek firstDayOfWeek) {
    // With Monday (1) first and today a Thursday (4), (4 - 1 + 7) % 7 gives 3 days back. The + 7
    // keeps the result from going negative: with Sunday (7) first and a Monday (1), it gives 1.
    return day.addDays(-((day.dayOfWeek() - firstDayOfWeek + 7) % 7));
}

QDate startOfMonth(QDate day) {
    return QDate(day.year(), day.month(), 1);
}

} // namespace

DateRange presetRange(DatePreset preset, QDate today, Qt::DayOfWeek firstDayOfWeek) {
    switch (preset) {
    case DatePreset::All:
    case DatePreset::Chosen:
        return {};
    case DatePreset::Today:
        return {today, today};
    case DatePreset::ThisWeek: {
        const QDate first = startOfWeek(today, firstDayOfWeek);
        return {first, first.addDays(6)};
    }
    case DatePreset::LastWeek: {
        const QDate first = startOfWeek(today, firstDayOfWeek).addDays(-7);
        return {first, first.addDays(6)};
    }
    case DatePreset::ThisMonth: {
        const QDate first = startOfMonth(today);
        // The last day is the next month's first day less one, so February ends on the 28th or
        // 29th.
        return {first, first.addMonths(1).addDays(-1)};
    }
    case DatePreset::LastMonth: {
        const QDate first = startOfMonth(today).addMonths(-1);
        return {first, first.addMonths(1).addDays(-1)};
    }
    }
    return {};
}
