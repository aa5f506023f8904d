#include "core/EventTimes.h"

namespace EventTimes {

TDateTime endAfterStart(TDateTime startOfDay, TDateTime endOfDay) {
    // An event is never taken to run backwards: a clock that reads less at the end has passed
    // midnight.
    return endOfDay < startOfDay ? endOfDay + 1.0 : endOfDay;
}

} // namespace EventTimes
