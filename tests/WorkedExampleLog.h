#pragma once

#include "core/EventRow.h"

using namespace Qt::StringLiterals;

/// Two events with day/month/year dates and 24-hour times; the first comment holds a comma and
/// double quotes, the second is empty.
inline EventRows workedExampleLog() {
    return {
        {u"03/02/2005"_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s, u"40.00"_s, u"60.00"_s,
         uR"(Site visit, "north" wing)"_s},
        {u"03/02/2005"_s, u"11:15:00"_s, u"11:45:20"_s, u"00:30:20"_s, u"40.00"_s, u"20.22"_s,
         u""_s},
    };
}
