#pragma once

#include "core/Clock.h"

#include <QDateTime>

/// A clock the test sets and steps by hand.
class ManualClock : public Clock {
public:
    explicit ManualClock(TDateTime start = DateTimeConversion::fromQDateTime(
                             QDateTime(QDate(2004, 3, 12), QTime(9, 0, 0))))
        : m_now(start) {}
    TDateTime now() const override { return m_now; }
    void set(const QDateTime& local) { m_now = DateTimeConversion::fromQDateTime(local); }
    void advanceSeconds(double seconds) { m_now += seconds / 86400.0; }

private:
    TDateTime m_now;
};
