#include "prompts/ProgressTaskRunner.h"

#include "core/BackgroundTask.h"
#include "core/StringTable.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {

// The progress of work that is never left half done: no close box, and neither Escape nor the
// window manager hides it while the work goes on. Work that can stop where nothing is half done
// has a Cancel button (and Escape): it asks the work to stop, and the progress stays until it
// has.
class WorkProgressDialog : public QProgressDialog {
public:
    WorkProgressDialog(const QString& title, bool cancellable, QWidget* parent)
        : QProgressDialog(title, cancellable ? StringTable::cancelAnswer() : QString(), 0, 1000,
                          parent),
          m_cancellable(cancellable) {
        // What a press of Cancel does is the owner's: by itself it would hide the progress.
        disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
    }

    /// The work was asked to stop: the button stays pressed until it has.
    void cancelAsked() {
        if (auto* button = findChild<QPushButton*>())
            button->setEnabled(false);
    }

    void reject() override {
        if (m_cancellable)
            emit canceled();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        reject();
    }

private:
    bool m_cancellable;
};

} // namespace

void ProgressTaskRunner::run(const QString& title, const std::function<void(TaskProgress&)>& work) {
    runWork(title, work, false);
}

void ProgressTaskRunner::runCancellable(const QString& title,
                                        const std::function<void(TaskProgress&)>& work) {
    runWork(title, work, true);
}

namespace {

// Runs the window's events with `flags` until `done`, which alone quits `loop`. Once the
// application quits, every event loop ends at once, this one too, every time it begins: the
// events are then taken without a loop of their own until `done`.
void runEventsUntil(QEventLoop& loop, const std::function<bool()>& done,
                    QEventLoop::ProcessEventsFlags flags) {
    if (!done())
        loop.exec(flags);
    while (!done())
        QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
}

} // namespace

void ProgressTaskRunner::runWork(const QString& title,
                                 const std::function<void(TaskProgress&)>& work, bool cancellable) {
    QEventLoop loop;
    bool ended = false;
    BackgroundTask<void> task =
        BackgroundTask<void>::run([&work](TaskProgress& progress) { work(progress); }, &loop,
                                  [&loop, &ended] {
                                      ended = true;
                                      loop.quit();
                                  });
    // Work that ends soon shows nothing: the window stays painted meanwhile, and the user's
    // input waits for the end, as it would for a command done on the window's thread.
    bool quietTimeOver = false;
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, [&loop, &quietTimeOver] {
        quietTimeOver = true;
        loop.quit();
    });
    quiet.start(quietTime);
    runEventsUntil(
        loop, [&] { return ended || quietTimeOver; }, QEventLoop::ExcludeUserInputEvents);

    if (!ended) {
        WorkProgressDialog dialog(title, cancellable, m_parent);
        dialog.setWindowTitle(QCoreApplication::applicationName());
        dialog.setWindowModality(Qt::ApplicationModal);
        QObject::connect(&dialog, &WorkProgressDialog::canceled, &dialog, [&] {
            task.cancel();
            dialog.cancelAsked();
        });
        dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &dialog,
                         [&] { dialog.setValue(int(task.progress().fraction() * 1000)); });
        poll.start(50);
        dialog.setValue(int(task.progress().fraction() * 1000));
        dialog.show();
        runEventsUntil(
            loop, [&] { return ended; }, QEventLoop::AllEvents);
    }
    task.take(); // ended by now: throws what the work threw
}
