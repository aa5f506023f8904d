#include "core/BackgroundTask.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QThreadPool>

#include <atomic>

namespace {

// The program runs a few pieces of work at a time (a command, a summary, the log read at start,
// the journal opened at start) and the slices of each: a thread for every one of them, never a
// queue, so work never waits for work that waits for it. Idle threads go after half a minute.
constexpr int mostThreads = 64;

class BackgroundThreads : public QThreadPool {
public:
    BackgroundThreads() {
        setMaxThreadCount(mostThreads);
        // Work left running when the application object goes could still reach for it.
        if (QCoreApplication::instance())
            qAddPostRoutine(waitForBackgroundWork);
    }
};

Q_GLOBAL_STATIC(BackgroundThreads, backgroundThreads)

class BackgroundRunnable : public QRunnable {
public:
    explicit BackgroundRunnable(std::function<void()> work) : m_work(std::move(work)) {}

    /// From now on the work belongs to the thread that runs it.
    void handOver() { m_handedOver.store(true, std::memory_order_release); }

    void run() override {
        // The pool's own queue, inside Qt, orders the hand-over too, but out of sight of the
        // thread sanitizer, which sees this.
        (void)m_handedOver.load(std::memory_order_acquire);
        m_work();
    }

private:
    std::function<void()> m_work;
    std::atomic<bool> m_handedOver = false;
};

} // namespace

void startInBackground(std::function<void()> work) {
    auto* runnable = new BackgroundRunnable(std::move(work));
    runnable->handOver();
    backgroundThreads()->start(runnable);
}

void waitForBackgroundWork() {
    if (!backgroundThreads.isDestroyed())
        backgroundThreads()->waitForDone();
}

namespace BackgroundTaskParts {

void SharedEnd::finish(std::exception_ptr failure) {
    {
        std::lock_guard lock(m_mutex);
        m_failure = std::move(failure);
        m_finished = true;
        // Under the lock: the owner, abandoning the task, waits for this before the signal goes.
        if (m_endSignal)
            emit m_endSignal->ended();
    }
    m_ended.notify_all();
}

bool SharedEnd::isFinished() const {
    std::lock_guard lock(m_mutex);
    return m_finished;
}

bool SharedEnd::isAbandoned() const {
    std::lock_guard lock(m_mutex);
    return m_abandoned;
}

bool SharedEnd::waitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_ended.wait_for(lock, timeout, [this] { return m_finished; });
}

void SharedEnd::wait() const {
    std::unique_lock lock(m_mutex);
    m_ended.wait(lock, [this] { return m_finished; });
}

void SharedEnd::rethrowFailure() const {
    std::lock_guard lock(m_mutex);
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void SharedEnd::setEndSignal(EndSignal* signal) {
    std::lock_guard lock(m_mutex);
    m_endSignal = signal;
}

void SharedEnd::abandon() {
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_endSignal = nullptr;
    }
    progress.cancel();
}

} // namespace BackgroundTaskParts
