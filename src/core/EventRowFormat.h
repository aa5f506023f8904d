#pragma once

#include "core/EventRow.h"
#include "core/FormatSettings.h"
#include "core/TDateTime.h"
#include "core/TextFormats.h"
#include "core/WorkingEvent.h"

#include <QString>

#include <optional>

/// The one place where an event becomes the texts of its row and where a row's texts are read
/// back as an event. Every part of the program that writes or reads a row goes through here, so
/// the list, the data file, the re-formatting and the reports agree on what a row means.
class EventRowFormat {
public:
    EventRowFormat(FormatSettings settings, int decimals);
    /// Reads the amounts of rows written with `writtenDecimalSeparator`, a data file's
    /// (DecimalSeparatorVote), where it differs from the separator of `settings`.
    EventRowFormat(FormatSettings settings, int decimals, QChar writtenDecimalSeparator);

    const FormatSettings& settings() const { return m_settings; }
    int decimals() const { return m_decimals; }

    /// The row of a newly logged event: the date of `date`, then the texts of the event.
    EventRow newRow(const WorkingEvent& event, TDateTime date, const QString& comments) const;
    /// Writes the event's texts into a row. The date text changes only when `date` is another
    /// day than the one the row's date reads as: a date the user left alone keeps its text as
    /// written, also one that reads as no day at all.
    void writeEvent(EventRow& row, const WorkingEvent& event, const QString& comments,
                    std::optional<TDateTime> date = std::nullopt) const;
    /// The day the row is dated, if its date text reads as one.
    std::optional<TDateTime> readDate(const EventRow& row) const;

    /// Reading rule for a time of day that does not read: it stands for `fallback`, never for a
    /// moment a century away from the other time of the row.
    TDateTime readTimeOfDay(QStringView text, TDateTime fallback) const;
    /// The row's event as times of day, the end after the start (an end earlier in the day lies
    /// on the next day). Unreadable times stand for `timeOfDayFallback`.
    WorkingEvent readEvent(const EventRow& row, TDateTime timeOfDayFallback) const;

    /// Reading rule for an end before the start, when a logged row is priced again: the end is
    /// the next day's, unless the row's elapsed time says the span was priced the other way
    /// round when it was written, which then keeps its cost.
    TDateTime pricedEnd(TDateTime start, TDateTime end, QStringView elapsedText) const;

    /// What reformat() did with a row.
    enum class ReformatResult {
        Done,          // rate and cost in these settings; the cost worked out afresh or kept
        KeptAsWritten, // a rate or cost did not read as a number and keeps its text as written
        TooShort,      // the row is too short to hold a rate and a cost, and is untouched
    };

    /// Brings a row's rate and cost to these settings and decimal places: the rate is read back
    /// (in the written separator, else as readAmountText can) and rounded, the cost computed
    /// afresh from the times and the rounded rate. A row whose times do not read keeps the cost
    /// it was saved with, in these settings. A rate that is no number, or one no double holds
    /// ("NaN", "1e999"), keeps its text, and the row its saved cost: nothing is priced at a rate
    /// that was never there. A saved cost that is no number likewise keeps its text.
    ReformatResult reformat(EventRow& row) const;

    /// A row needs its texts up to the cost to be re-formatted: the date and five more.
    static constexpr qsizetype minimumTexts = EventColumn::Cost + 1;

private:
    QString fixed(double value) const;
    void writeEventTexts(QStringList& texts, const WorkingEvent& event,
                         const QString& comments) const;
    TextFormats::NumberReading readAmount(QStringView text) const;
    /// Leaves the row with the cost it was saved with, in these settings when it reads as a
    /// number, else as written; false in that case.
    bool keepSavedCost(EventRow& row) const;

    FormatSettings m_settings;
    int m_decimals;
    QChar m_writtenSeparator;
};
