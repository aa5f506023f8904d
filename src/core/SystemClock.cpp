/*
 * Reads the current local time as a TDateTime day count.
 */
#include "core/SystemClock.h"

TDateTime SystemClock::now() const {
    return DateTimeConversion::fromQDateTime(QDateTime::currentDateTime());
}
