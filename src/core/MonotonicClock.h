#pragma once

#include <QtGlobal>

/// The computer's running time. Unlike the wall clock it stands still while the computer sleeps
/// and nobody can set it, so comparing the two shows when the program was not running.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    /// Milliseconds since a fixed moment of this run of the program.
    virtual qint64 elapsedMs() const = 0;
};
