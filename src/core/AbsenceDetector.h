#pragma once

#include "core/TDateTime.h"
#include "core/TimingGap.h"

#include <QtGlobal>

#include <optional>

/// Watches the user's idle time while an event is timed: input idle for at least the threshold
/// means the user left when the input stopped; the next input brings them back, and the absence
/// is then a gap the user is asked about, once.
class AbsenceDetector {
public:
    /// Off at 0.
    void setThresholdMs(qint64 thresholdMs) { m_thresholdMs = thresholdMs; }
    qint64 thresholdMs() const { return m_thresholdMs; }

    /// Begins watching afresh: nobody is away.
    void start() { m_awaySince.reset(); }
    /// One look at the idle time `idleMs` at `wallNow`: the absence that has just ended, if one
    /// has.
    std::optional<TimingGap> tick(TDateTime wallNow, qint64 idleMs);

    /// Since when the user has been away, while they are.
    const std::optional<TDateTime>& awaySince() const { return m_awaySince; }

private:
    qint64 m_thresholdMs = 0;
    std::optional<TDateTime> m_awaySince;
};
