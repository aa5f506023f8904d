#pragma once

#include "core/LongTask.h"

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

/// Runs `work` on one of the program's background threads, at once: there are always threads
/// enough, so no work waits behind another for one. `work` must hold copies of what it reads, or
/// its caller must outlive it.
void startInBackground(std::function<void()> work);

/// Waits until every piece of work started in the background has ended; once the application
/// object goes, this has been done for it.
void waitForBackgroundWork();

namespace BackgroundTaskParts {

/// Sent from the work's thread when a task has ended; connected, queued, to its context.
class EndSignal : public QObject {
    Q_OBJECT
signals:
    void ended();
};

/// What a task's owner and the thread it runs on share: its progress, whether and how it ended.
/// It lives as long as either needs it, so neither waits for the other to let go.
class SharedEnd {
public:
    TaskProgress progress;

    /// The work has ended (`failure` is what it threw): waiters wake, and the owner's context is
    /// told unless the task was abandoned.
    void finish(std::exception_ptr failure);
    bool isFinished() const;
    bool isAbandoned() const;
    /// Waits up to `timeout` for the end; whether it has come.
    bool waitFor(std::chrono::milliseconds timeout) const;
    void wait() const;
    /// Throws what the work threw, if it threw.
    void rethrowFailure() const;
    /// The owner tells its context of the end through `signal`, until it abandons the task.
    void setEndSignal(EndSignal* signal);
    /// The owner no longer wants the outcome: the work is asked to stop, and the context is
    /// never told. Once this returns, the end signal is no longer used.
    void abandon();

protected:
    /// Guards the outcome and the end signal between the work's thread and the owner's.
    mutable std::mutex m_mutex;

private:
    mutable std::condition_variable m_ended;
    bool m_finished = false;
    bool m_abandoned = false;
    std::exception_ptr m_failure;
    EndSignal* m_endSignal = nullptr;
};

} // namespace BackgroundTaskParts

/// Work of any length off the window's thread, on the program's background threads: it reports
/// its progress and may be cancelled through a TaskProgress, and its result, or what it threw,
/// comes back to the thread that started it.
///
/// Started with a context object, the task calls `finished` on that object's thread once the work
/// has ended, through the event loop, so that thread never waits: `finished` then take()s the
/// outcome. A handle that goes, or is given another task, abandons its own: the work is asked to
/// stop and `finished` is never called, nor once the context has gone. The window's thread never
/// waits for a task; a task with no context is for work whose result another background thread
/// (or a program without an event loop) waits for with take().
template <typename Result> class BackgroundTask {
public:
    BackgroundTask() = default;
    BackgroundTask(BackgroundTask&& other) noexcept = default;
    BackgroundTask& operator=(BackgroundTask&& other) noexcept {
        if (this != &other) {
            abandon();
            m_shared = std::move(other.m_shared);
            m_endSignal = std::move(other.m_endSignal);
        }
        return *this;
    }
    ~BackgroundTask() { abandon(); }

    /// Starts `work(TaskProgress&)`, which returns the Result, and calls `finished()` on
    /// `context`'s thread once it has ended. `finished` must not throw: it runs from the event
    /// loop.
    template <typename Work, typename Finished>
    static BackgroundTask run(Work work, const QObject* context, Finished finished) {
        BackgroundTask task;
        task.m_shared = std::make_shared<Shared>();
        task.m_endSignal = std::make_unique<BackgroundTaskParts::EndSignal>();
        task.m_shared->setEndSignal(task.m_endSignal.get());
        // The end may still be on its way when the task is abandoned: it is then dropped here.
        QObject::connect(
            task.m_endSignal.get(), &BackgroundTaskParts::EndSignal::ended, context,
            [shared = task.m_shared, finished = std::move(finished)]() mutable {
                if (!shared->isAbandoned())
                    finished();
            },
            Qt::QueuedConnection);
        task.start(std::move(work));
        return task;
    }

    /// Starts `work` whose outcome is waited for with take(), from another background thread.
    template <typename Work> static BackgroundTask run(Work work) {
        BackgroundTask task;
        task.m_shared = std::make_shared<Shared>();
        task.start(std::move(work));
        return task;
    }

    /// Whether this holds a task whose outcome has not been taken.
    bool isValid() const { return m_shared != nullptr; }
    bool isFinished() const { return m_shared && m_shared->isFinished(); }
    /// How far the work has come.
    const TaskProgress& progress() const { return m_shared->progress; }
    /// Asks the work to stop where it may (TaskProgress::cancelled); its end is still told, and
    /// take() then throws SilentAbort. Work cancelled before it began never begins.
    void cancel() { m_shared->progress.cancel(); }
    /// Waits up to `timeout` for the work to end; whether it has. Not on the window's thread.
    bool waitFor(std::chrono::milliseconds timeout) const { return m_shared->waitFor(timeout); }

    /// The result, or what the work threw; waits for the end first (not on the window's thread:
    /// there it is taken once `finished` is called). Leaves the handle empty.
    Result take() {
        const std::shared_ptr<Shared> shared = std::move(m_shared);
        shared->wait();
        m_endSignal.reset(); // told by now, if it is to be told
        shared->rethrowFailure();
        if constexpr (!std::is_void_v<Result>)
            return std::move(*shared->value());
    }

    /// Lets the task go unless it has ended: the work is asked to stop, and nothing of it is told.
    void abandon() {
        if (m_shared)
            m_shared->abandon();
        m_shared.reset();
        m_endSignal.reset();
    }

private:
    using Stored = std::conditional_t<std::is_void_v<Result>, bool, Result>;

    class Shared : public BackgroundTaskParts::SharedEnd {
    public:
        void store(Stored value) {
            std::lock_guard lock(m_mutex);
            m_value.emplace(std::move(value));
        }
        /// Once the end has been waited for.
        std::optional<Stored>& value() { return m_value; }

    private:
        std::optional<Stored> m_value;
    };

    template <typename Work> void start(Work work) {
        startInBackground(
            [shared = m_shared, work = std::optional<Work>(std::move(work))]() mutable {
                std::exception_ptr failure;
                try {
                    shared->progress.stopIfCancelled();
                    if constexpr (std::is_void_v<Result>) {
                        (*work)(shared->progress);
                        shared->store(true);
                    } else {
                        shared->store((*work)(shared->progress));
                    }
                } catch (...) {
                    failure = std::current_exception();
                }
                // What the work holds goes first: rows it shares with the log are the log's alone
                // again by the time the owner hears of the end.
                work.reset();
                shared->finish(failure);
            });
    }

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<BackgroundTaskParts::EndSignal> m_endSignal;
};
