#pragma once

#include "core/Clock.h"

/// The local wall clock, with milliseconds.
class SystemClock : public Clock {
public:
    TDateTime now() const override;
};
