#include "core/ParallelSlices.h"

#include "core/BackgroundTask.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

qsizetype coreCount() {
    return std::max<qsizetype>(QThread::idealThreadCount(), 1);
}

namespace {

// The slices of one job, taken one after the other by whichever thread comes first: the caller
// and the background threads that help it. A helper that begins late finds nothing left and
// touches nothing of the job, which may be over by then: it holds this, not the job.
class Slicing {
public:
    using Work = std::function<void(qsizetype begin, qsizetype end)>;

    Slicing(const Work& work, qsizetype count, qsizetype slices)
        : m_work(&work), m_count(count), m_slices(slices), m_failures(std::size_t(slices)) {}

    /// Does slices until none is left to take.
    void takeSlices() {
        for (qsizetype slice = m_next.fetch_add(1); slice < m_slices; slice = m_next.fetch_add(1)) {
            std::exception_ptr failure;
            try {
                (*m_work)(boundary(slice), boundary(slice + 1));
            } catch (...) {
                failure = std::current_exception();
            }
            std::lock_guard lock(m_mutex);
            m_failures[std::size_t(slice)] = std::move(failure);
            if (++m_done == m_slices)
                m_allDone.notify_all();
        }
    }

    /// Waits for the slices other threads took, and throws the first failure.
    void finish() {
        std::unique_lock lock(m_mutex);
        m_allDone.wait(lock, [this] { return m_done == m_slices; });
        for (const std::exception_ptr& failure : m_failures)
            if (failure)
                std::rethrow_exception(failure);
    }

private:
    qsizetype boundary(qsizetype slice) const { return m_count * slice / m_slices; }

    const Work* m_work;
    const qsizetype m_count;
    const qsizetype m_slices;
    std::atomic<qsizetype> m_next = 0;
    std::mutex m_mutex;
    std::condition_variable m_allDone;
    qsizetype m_done = 0;
    std::vector<std::exception_ptr> m_failures;
};

} // namespace

void forEachSlice(qsizetype count, const std::function<void(qsizetype begin, qsizetype end)>& work,
                  qsizetype minimumSlice) {
    const qsizetype slices =
        std::clamp<qsizetype>(count / std::max<qsizetype>(minimumSlice, 1), 1, coreCount());
    if (slices == 1) {
        work(0, count);
        return;
    }
    const auto slicing = std::make_shared<Slicing>(work, count, slices);
    try {
        for (qsizetype helper = 1; helper < slices; ++helper)
            startInBackground([slicing] { slicing->takeSlices(); });
    } catch (...) {
        // No helper to be had: the caller takes the slices that have none.
    }
    slicing->takeSlices();
    slicing->finish();
}
