#include "prompts/ProgressTaskRunner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <exception>
#include <future>
#include <thread>

void ProgressTaskRunner::run(const QString& title, const std::function<void(TaskProgress&)>& work) {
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
        QProgressDialog dialog(title, QString(), 0, 1000, m_parent);
        dialog.setWindowTitle(QCoreApplication::applicationName());
        dialog.setWindowModality(Qt::ApplicationModal);
        // Neither a Cancel button nor a close box: the work cannot be left half done.
        dialog.setCancelButton(nullptr);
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
