#pragma once

#include "core/Errors.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <functional>

/// How far a long piece of work has come, told by the work from any thread and read by whoever
/// shows it. The work runs through phases, each a share of the whole measured in its own units
/// (bytes, rows).
class TaskProgress {
public:
    /// Starts the phase that takes the whole from `from` to `to` (fractions of 1) in `units`.
    void beginPhase(double from, double to, qint64 units);
    /// Thread-safe: `units` more of the current phase are done.
    void advance(qint64 units) { m_done.fetch_add(units, std::memory_order_relaxed); }
    /// From 0 to 1.
    double fraction() const;

    /// Thread-safe: the user asks the work to stop, where the work offers it (LongTaskRunner's
    /// runCancellable), or the work's owner no longer wants it (a BackgroundTask let go).
    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    /// Whether the user asked the work to stop: the work then throws SilentAbort where it may
    /// stop without leaving anything half done.
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    /// Throws SilentAbort when the work was asked to stop.
    void stopIfCancelled() const {
        if (cancelled())
            throw SilentAbort();
    }

    /// Tells `progress`, if there is one, that work on row `index` of `count` begins: every so
    /// many rows, not at each, so the telling costs nothing beside the work. Work that was
    /// cancelled stops there, throwing SilentAbort.
    static void reachRow(TaskProgress* progress, qsizetype index, qsizetype count) {
        constexpr qsizetype rowsPerReport = 4'096;
        if (progress && index % rowsPerReport == 0) {
            progress->stopIfCancelled();
            progress->advance(std::min(rowsPerReport, count - index));
        }
    }

private:
    std::atomic<double> m_from = 0.0;
    std::atomic<double> m_to = 0.0;
    std::atomic<qint64> m_units = 0;
    std::atomic<qint64> m_done = 0;
    std::atomic<bool> m_cancelled = false;
};

/// Runs work that may take long (reading or writing a large log) and returns when it is done,
/// throwing on what the work threw. A window runs it so that it stays painted and shows the
/// progress; without one it simply runs.
class LongTaskRunner {
public:
    virtual ~LongTaskRunner() = default;
    /// `title` says what is being done, for a progress display.
    virtual void run(const QString& title, const std::function<void(TaskProgress&)>& work) = 0;
    /// Runs work that the user may stop: a window's runner offers a Cancel button, which cancels
    /// the work's TaskProgress; the work then throws SilentAbort, which comes back from here.
    /// Without a way to offer it, the work simply runs.
    virtual void runCancellable(const QString& title,
                                const std::function<void(TaskProgress&)>& work) {
        run(title, work);
    }

    /// The runner that runs the work on the caller's thread and shows nothing.
    static LongTaskRunner& direct();
};
