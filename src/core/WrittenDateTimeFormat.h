#pragma once

#include "core/EventRow.h"
#include "core/FormatSettings.h"

#include <QString>

/// How a data file writes its dates and times, told from the file itself, as DecimalSeparatorVote
/// tells its amounts: a log written under one regional format and read under another must read
/// 05/11/2026 as the day its writer meant, and a log must not end up holding dates of two formats.
///
/// The dates tell their order (day-month-year, month-day-year or year-month-day), separators and
/// leading zeros; a date with month names is read as the reader's own format has them, or as the
/// C locale writes them ("17 Dec 2026"). Where several orders read every date, the one that keeps
/// the dates in the file's sequence wins; where even that leaves a choice, the reader's own, and
/// choiceNote() says which was taken. The times tell 24-hour or AM/PM, the separator and whether
/// hours have a leading zero.
class WrittenDateTimeFormat {
public:
    /// The format of `rows`, told against the reader's `settings`: where the rows show nothing
    /// else, the reader's own.
    static WrittenDateTimeFormat detect(const EventRows& rows, const FormatSettings& settings);
    /// The reader's own format, for a new log.
    static WrittenDateTimeFormat readersOwn(const FormatSettings& settings);

    /// The reader's settings with the file's date and time formats.
    const FormatSettings& settings() const { return m_settings; }
    /// Whether the file's dates, or its times of day and durations, are written otherwise than
    /// the reader writes them.
    bool datesDiffer() const { return m_datesDiffer; }
    bool timesDiffer() const { return m_timesDiffer; }
    bool differs() const { return m_datesDiffer || m_timesDiffer; }
    /// When the dates read in more than one order alike: the order taken, as a date pattern
    /// ("dd/MM/yyyy"); empty otherwise.
    const QString& choiceNote() const { return m_choice; }
    /// Whether every date and every time of day looked at reads in the format told. Where some
    /// stay as written (a file edited by hand, dates in two formats), another reading of the
    /// same log may tell the format otherwise.
    bool readsEveryText() const { return m_readsEveryText; }

private:
    FormatSettings m_settings;
    bool m_datesDiffer = false;
    bool m_timesDiffer = false;
    QString m_choice;
    bool m_readsEveryText = true;
};
