/*
 * Keeps the last reading of both clocks and, at each tick, asks TimingGap for a gap over the
 * interval since that reading, holding one merged gap until takeGap hands it over.
 */
#include "core/SleepDetector.h"

#include <utility>

void SleepDetector::start(TDateTime wallNow, qint64 runningMs) {
    m_lastWall = wallNow;
    m_lastRunningMs = runningMs;
    m_pending.reset();
}

void SleepDetector::tick(TDateTime wallNow, qint64 runningMs) {
    const std::optional<TimingGap> found =
        TimingGap::between(m_lastWall, wallNow, runningMs - m_lastRunningMs);
    m_lastWall = wallNow;
    m_lastRunningMs = runningMs;
    if (found)
        addGap(*found);
}

void SleepDetector::addGap(const TimingGap& gap) {
    // A gap found before the pending one is taken merges into it rather than replacing it.
    m_pending = m_pending ? m_pending->mergedWith(gap) : gap;
}

std::optional<TimingGap> SleepDetector::takeGap() {
    return std::exchange(m_pending, std::nullopt);
}
