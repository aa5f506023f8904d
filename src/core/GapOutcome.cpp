/*
 * Turns the user's answer about a gap into the event's end and the session that follows.
 */
#include "core/GapOutcome.h"

GapOutcome GapOutcome::of(Choice choice, const TimingSession& session, const TimingGap& gap,
                          TDateTime now) {
    switch (choice) {
    case Choice::KeepTheTime:
        return {std::nullopt, session};
    case Choice::EndAtLastSeen:
        return {gap.candidateEnd(session.startTime()), TimingSession()};
    case Choice::EndAndStartAnew:
        return {gap.candidateEnd(session.startTime()),
                TimingSession::started(now, session.hourlyRate())};
    }
    // Only a value outside the three choices reaches here; it keeps the timing, as KeepTheTime
    // does.
    return {std::nullopt, session};
}
