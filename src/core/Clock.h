#pragma once

#include "core/TDateTime.h"

/// Gives "now". The main window holds one, so tests can step time across midnight.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TDateTime now() const = 0;
};
