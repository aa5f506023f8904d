#pragma once

#include "core/LongTask.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

/// Runs long work (reading or writing a file, printing) as a BackgroundTask, while the window's
/// thread goes on with its events until the work ends: for the first half second it takes no
/// input, and longer work shows its progress in a modal dialog, so the windows stay painted and
/// take no command until it ends.
class ProgressTaskRunner final : public LongTaskRunner {
public:
    /// The window the progress stands over.
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    void run(const QString& title, const std::function<void(TaskProgress&)>& work) override;
    /// The progress has a Cancel button; once pressed, it stays until the work has stopped.
    void runCancellable(const QString& title,
                        const std::function<void(TaskProgress&)>& work) override;

    /// How long work may take before its progress shows.
    static constexpr std::chrono::milliseconds quietTime{500};

private:
    void runWork(const QString& title, const std::function<void(TaskProgress&)>& work,
                 bool cancellable);

    QPointer<QWidget> m_parent;
};
