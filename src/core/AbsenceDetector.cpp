#include "core/AbsenceDetector.h"

#include <algorithm>

std::optional<TimingGap> AbsenceDetector::tick(TDateTime wallNow, qint64 idleMs) {
    if (m_thresholdMs <= 0 || idleMs < 0)
        return std::nullopt;
    if (idleMs >= m_thresholdMs) {
        const TDateTime left = wallNow - double(idleMs) / DateTimeConversion::millisecondsPerDay;
        // The earliest moment counts: a later reading may be rounded differently.
        m_awaySince = m_awaySince ? std::min(*m_awaySince, left) : left;
        return std::nullopt;
    }
    if (!m_awaySince)
        return std::nullopt;
    // Back: the input that ended the idleness came `idleMs` ago.
    const TDateTime back = wallNow - double(idleMs) / DateTimeConversion::millisecondsPerDay;
    const TimingGap gap = TimingGap::absence(*m_awaySince, std::max(back, *m_awaySince));
    m_awaySince.reset();
    return gap;
}
