#pragma once

#include "core/EventRow.h"
#include "core/FormatSettings.h"

#include <QString>

#include <optional>

class TaskProgress;

/// What showing fewer decimal places would do to the money of a log, worked out before anything
/// changes, so that the user can be asked first. A copy of the rows is brought to the new places
/// as RowReformatter brings them; an hourly rate or a cost is rounded when its text then reads as
/// another number. More places round nothing, and nothing is worked out for them.
class DecimalPlacesChange {
public:
    /// `rows`, written in `settings` at `from` places, brought to `to` places. `progress`, when
    /// given, is told of the rows done.
    DecimalPlacesChange(const EventRows& rows, int from, int to, FormatSettings settings,
                        TaskProgress* progress = nullptr);

    /// Whether any hourly rate or cost would be rounded: only then is the user asked.
    bool roundsMoney() const { return m_roundedRates > 0 || m_roundedCosts > 0; }
    qsizetype roundedRates() const { return m_roundedRates; }
    qsizetype roundedCosts() const { return m_roundedCosts; }
    /// The rows at the new places (LogHistory::roundLog), when anything was worked out.
    const EventRows& rows() const { return m_rows; }

    /// The question before rounding: "Showing 0 decimal places rounds 23 hourly rates, such as
    /// 52.50 to 53, and changes the total from £2,577.52 to £2,587. Round the log?". It names the
    /// rates where any is rounded, else the costs, with the first row's as the example, in fixed
    /// notation; the totals are in the currency format at the old and the new places, or, where
    /// one cannot be shown, in the status bar's words for why.
    QString question() const;

private:
    struct Example {
        double before = 0;
        double after = 0;
    };

    FormatSettings m_settings;
    int m_from;
    int m_to;
    EventRows m_rows;
    qsizetype m_roundedRates = 0;
    qsizetype m_roundedCosts = 0;
    std::optional<Example> m_firstRate;
    std::optional<Example> m_firstCost;
    double m_totalBefore = 0;
    double m_totalAfter = 0;
};
