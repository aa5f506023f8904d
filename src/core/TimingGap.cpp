#include "core/TimingGap.h"

#include <algorithm>
#include <cmath>

std::optional<TimingGap> TimingGap::between(TDateTime lastSeen, TDateTime seenAgain,
                                            qint64 runningMs) {
    const double wallDays = seenAgain - lastSeen;
    if (!std::isfinite(wallDays))
        return std::nullopt; // an unreadable time tells nothing
    // Whole milliseconds, as both clocks count: a span of days is never exact in binary.
    const qint64 wallMs = std::llround(wallDays * DateTimeConversion::millisecondsPerDay);
    if (wallMs - runningMs <= thresholdMs)
        return std::nullopt;
    return TimingGap{lastSeen, seenAgain};
}

TimingGap TimingGap::mergedWith(const TimingGap& other) const {
    return {std::min(lastSeen, other.lastSeen), std::max(seenAgain, other.seenAgain),
            away || other.away};
}

TDateTime TimingGap::candidateEnd(TDateTime eventStart) const {
    return std::max(lastSeen, eventStart);
}
