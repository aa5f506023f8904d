#pragma once

#include "EventRow.h"

/// Two events with day/month/year dates and 24-hour times; the first comment holds a comma and
/// double quotes, the second is empty.
inline EventRows workedExampleLog() {
    return {
        {"03/02/2005", "09:00:00", "10:30:00", "01:30:00", "40.00", "60.00",
         R"(Site visit, "north" wing)"},
        {"03/02/2005", "11:15:00", "11:45:20", "00:30:20", "40.00", "20.22", ""},
    };
}
