#pragma once

#include "core/Currency.h"
#include "core/FormatSettings.h"
#include "core/TDateTime.h"

#include <QString>

/// The event being timed: whether timing runs, since when, and at which rate. A plain value, so
/// it can be kept and stored; the elapsed time and cost are always asked for at one given
/// moment, so a display built from both shows the same instant.
class TimingSession {
public:
    /// Starts timing at `now` at `hourlyRate`.
    static TimingSession started(TDateTime now, Currency hourlyRate);

    bool isRunning() const { return m_running; }
    TDateTime startTime() const { return m_start; }
    Currency hourlyRate() const { return m_rate; }

    /// Days since the start at `now`.
    TDateTime elapsed(TDateTime now) const { return now - m_start; }
    QString elapsedText(TDateTime now, const FormatSettings& settings) const;
    /// The cost so far in the currency format; throws TarnbyError when the amount is beyond the
    /// range of a money value.
    QString costText(TDateTime now, int decimals, const FormatSettings& settings) const;

    friend bool operator==(const TimingSession&, const TimingSession&) = default;

private:
    bool m_running = false;
    TDateTime m_start = 0;
    Currency m_rate;
};
