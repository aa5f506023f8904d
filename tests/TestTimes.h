#pragma once

#include "core/TDateTime.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

/// A moment on the day most tests are set on, 12 March 2004, or on another day of that month.
inline TDateTime at(int hour, int minute = 0, int second = 0, int day = 12) {
    return DateTimeConversion::fromQDateTime(
        QDateTime(QDate(2004, 3, day), QTime(hour, minute, second)));
}

/// A time of day as the fraction of a day it is.
inline double clock(int hours, int minutes, int seconds, int milliseconds = 0) {
    return ((hours * 60.0 + minutes) * 60.0 + seconds + milliseconds / 1000.0) / 86400.0;
}
