#pragma once

#include "core/MonotonicClock.h"

#include <QElapsedTimer>

/// The running time as the operating system counts it, from the moment this clock was made. On
/// Linux this is CLOCK_MONOTONIC, which does not advance while the computer is suspended.
class ElapsedTimerClock : public MonotonicClock {
public:
    ElapsedTimerClock() { m_timer.start(); }
    qint64 elapsedMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};
