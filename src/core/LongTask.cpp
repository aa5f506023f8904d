/*
 * Works out a phase's share of the whole from its done units, and supplies the runner that calls
 * work directly on the caller's thread with a fresh TaskProgress.
 */
#include "core/LongTask.h"

#include <algorithm>

void TaskProgress::beginPhase(double from, double to, qint64 units) {
    m_done.store(0, std::memory_order_relaxed);
    // At least one unit, so fraction never divides by zero.
    m_units.store(std::max<qint64>(units, 1), std::memory_order_relaxed);
    m_to.store(to, std::memory_order_relaxed);
    m_from.store(from, std::memory_order_relaxed);
}

double TaskProgress::fraction() const {
    const double from = m_from.load(std::memory_order_relaxed);
    const double to = m_to.load(std::memory_order_relaxed);
    // Capped at 1: with 5,000 done of 4,096 units in a phase from 0.2 to 0.6, the result stays
    // 0.6.
    const double share = std::min(1.0, double(m_done.load(std::memory_order_relaxed)) /
                                           double(m_units.load(std::memory_order_relaxed)));
    return from + (to - from) * share;
}

namespace {

class DirectRunner final : public LongTaskRunner {
public:
    void run(const QString&, const std::function<void(TaskProgress&)>& work) override {
        TaskProgress progress;
        work(progress);
    }
};

} // namespace

LongTaskRunner& LongTaskRunner::direct() {
    static DirectRunner runner;
    return runner;
}
