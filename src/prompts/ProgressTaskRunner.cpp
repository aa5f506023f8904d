#include "prompts/ProgressTaskRunner.h"

#include "core/StringTable.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <exception>
#include <future>
#include <thread>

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

void ProgressTaskRunner::runWork(const QString& title,
                                 const std::function<void(TaskProgress&)>& work, bool cancellable) {
    TaskProgress progress;
    std::exception_ptr failure;
    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    QEventLoop loop;
    bool loopMayEnd = false;
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        // Posted to the window's thread: the loop, when it runs, ends there. Should the loop
        // never run, the call goes with it.
        QMetaObject::invokeMethod(
            &loop,
            [&loop, &loopMayEnd] {
                loopMayEnd = true;
                loop.quit();
            },
            Qt::QueuedConnection);
        ended.set_value();
    });

    if (end.wait_for(quietTime) != std::future_status::ready) {
        WorkProgressDialog dialog(title, cancellable, m_parent);
        dialog.setWindowTitle(QCoreApplication::applicationName());
        dialog.setWindowModality(Qt::ApplicationModal);
        QObject::connect(&dialog, &WorkProgressDialog::canceled, &dialog, [&] {
            progress.cancel();
            dialog.cancelAsked();
        });
        dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &dialog,
                         [&] { dialog.setValue(int(progress.fraction() * 1000)); });
        poll.start(50);
        dialog.setValue(int(progress.fraction() * 1000));
        dialog.show();
        if (!loopMayEnd)
            loop.exec();
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
