#pragma once

#include "core/Clock.h"
#include "core/MonotonicClock.h"

#include <QDateTime>

/// The machine's time as the test plays it: the wall clock and the running time move together,
/// until the test moves the wall clock alone, as a computer that slept or a clock being set.
class ManualClock : public Clock, public MonotonicClock {
public:
    explicit ManualClock(TDateTime start = DateTimeConversion::fromQDateTime(
                             QDateTime(QDate(2004, 3, 12), QTime(9, 0, 0))))
        : m_now(start) {}
    TDateTime now() const override { return m_now; }
    qint64 elapsedMs() const override { return m_runningMs; }
    /// Places the wall clock. Forward is time passing while the computer runs; back is the clock
    /// set back.
    void set(const QDateTime& local) {
        const TDateTime target = DateTimeConversion::fromQDateTime(local);
        if (target > m_now)
            m_runningMs += qRound64((target - m_now) * DateTimeConversion::millisecondsPerDay);
        m_now = target;
    }
    void advanceSeconds(double seconds) {
        m_now += seconds / 86400.0;
        m_runningMs += qRound64(seconds * 1000.0);
    }
    /// The wall clock alone moves: forward while the computer sleeps, either way when it is set.
    void moveWallClockSeconds(double seconds) { m_now += seconds / 86400.0; }

private:
    TDateTime m_now;
    qint64 m_runningMs = 0;
};
