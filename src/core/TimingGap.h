#pragma once

#include "core/TDateTime.h"

#include <QtGlobal>

#include <optional>

/// A stretch of a timed event during which the program was not running (the computer slept, or
/// the program was gone until it was started again) or the user was away from the computer.
/// Nobody worked on this computer meanwhile, so the user may leave it out of the event.
struct TimingGap {
    /// How much further than the program's own running time the wall clock must move before the
    /// difference counts as a gap: a tick may come late, and clocks are corrected by seconds.
    static constexpr qint64 thresholdMs = 2 * 60 * 1000;

    /// The last moment the program saw the event running.
    TDateTime lastSeen = 0;
    /// When it saw the time again.
    TDateTime seenAgain = 0;
    /// The computer was running but nobody used it: the user was away.
    bool away = false;

    /// The gap between two readings of the wall clock when it moved more than the threshold
    /// further than the program ran meanwhile: `runningMs` by the running time, nothing for a
    /// program that was not running at all (found again after a crash). A clock set back is no
    /// gap.
    static std::optional<TimingGap> between(TDateTime lastSeen, TDateTime seenAgain,
                                            qint64 runningMs = 0);

    /// The user left the computer at `left` and came back at `back`.
    static TimingGap absence(TDateTime left, TDateTime back) { return {left, back, true}; }

    /// This gap and another as one: from the earlier last-seen to the later seen-again; away
    /// when either was.
    TimingGap mergedWith(const TimingGap& other) const;

    /// Where an event started at `eventStart` ends when the gap is left out: when the program
    /// last saw it running, though never before its start (the clock may have been set back
    /// during the event).
    TDateTime candidateEnd(TDateTime eventStart) const;

    friend bool operator==(const TimingGap&, const TimingGap&) = default;
};
