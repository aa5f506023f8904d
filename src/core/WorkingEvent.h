#pragma once

#include "core/Currency.h"
#include "core/TDateTime.h"

/// The main window's working copy of one event, from which rows are built.
struct WorkingEvent {
    Currency hourlyRate;
    TDateTime startTime = 0;
    TDateTime endTime = 0;
};
