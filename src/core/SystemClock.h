#pragma once

#include "Clock.h"

/// The local wall clock, with milliseconds.
class SystemClock : public Clock {
public:
    TDateTime now() const override;
};
