#pragma once

#include "core/TDateTime.h"
#include "core/TimingGap.h"
#include "core/TimingSession.h"

#include <optional>

/// What the user's answer about a gap does to the event being timed.
struct GapOutcome {
    enum class Choice {
        /// The gap counts: timing goes on as if nothing happened.
        KeepTheTime,
        /// The event ends when the program last saw it running.
        EndAtLastSeen,
        /// The event ends there, and a new one starts now at the same rate.
        EndAndStartAnew,
    };

    /// Where the event being timed ends; none when it goes on.
    std::optional<TDateTime> eventEnd;
    /// The timing once the event is dealt with: the same session, none, or a new one.
    TimingSession session;

    static GapOutcome of(Choice choice, const TimingSession& session, const TimingGap& gap,
                         TDateTime now);

    friend bool operator==(const GapOutcome&, const GapOutcome&) = default;
};
