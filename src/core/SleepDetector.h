#pragma once

#include "core/TimingGap.h"

#include <optional>

/// Watches the ticks of a timed event for a computer that slept: at each tick it compares how
/// far the wall clock moved with how far the running time moved. A gap it finds waits until it
/// is taken; a further one found meanwhile widens it, so the user is asked once.
class SleepDetector {
public:
    /// Begins watching from this reading of both clocks, forgetting any earlier gap.
    void start(TDateTime wallNow, qint64 runningMs);
    /// One tick at this reading of both clocks.
    void tick(TDateTime wallNow, qint64 runningMs);

    /// A gap found elsewhere (an absence of the user's) joins the one pending, so that the user
    /// is asked once about both.
    void addGap(const TimingGap& gap);

    /// The gap found and not yet taken.
    const std::optional<TimingGap>& pendingGap() const { return m_pending; }
    /// Hands over the gap found, and forgets it.
    std::optional<TimingGap> takeGap();

private:
    TDateTime m_lastWall = 0;
    qint64 m_lastRunningMs = 0;
    std::optional<TimingGap> m_pending;
};
