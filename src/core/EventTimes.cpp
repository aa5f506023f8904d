#include "core/EventTimes.h"

namespace EventTimes {

TDateTime endAfterStart(TDateTime startOfDay, TDateTime endOfDay) {
    // An event is never taken to run backwards: a clock that reads less at the end has passed
    // midnight.
    return endOfDay < startOfDay ? endOfDay + 1.0 : endOfDay;
}

bool mayDiscardUnasked(TDateTime start, TDateTime end) {
    // Counted as the elapsed time shows it, so "00:01:00" goes unasked and "00:01:01" asks.
    return DateTimeConversion::wholeSecondsIn(end - start) <= 60;
}

} // namespace EventTimes
