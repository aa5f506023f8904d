#include "core/BackgroundFileWriter.h"

#include "core/Errors.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

BackgroundFileWriter::BackgroundFileWriter() : m_thread([this] { run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void BackgroundFileWriter::write(const QString& path, BytesBuilder bytes) {
    post({path, std::move(bytes)});
}

void BackgroundFileWriter::remove(const QString& path) {
    post({path, {}});
}

void BackgroundFileWriter::post(Request request) {
    {
        std::lock_guard lock(m_mutex);
        // The newest request decides how the file ends, so older ones still waiting are moot.
        std::erase_if(m_waiting,
                      [&](const Request& waiting) { return waiting.path == request.path; });
        m_waiting.push_back(std::move(request));
    }
    m_wake.notify_one();
}

void BackgroundFileWriter::waitUntilDone() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_waiting.empty() && !m_busy; });
}

void BackgroundFileWriter::setErrorHandler(ErrorHandler handler) {
    std::lock_guard lock(m_mutex);
    m_onError = std::move(handler);
}

void BackgroundFileWriter::run() {
#ifdef Q_OS_LINUX
    // Building a long log's bytes takes a core for a while: the window's thread comes first.
    // On Linux a thread has a niceness of its own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_waiting.empty())
            return; // stopping, with nothing left to do
        const Request request = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_busy = true;
        lock.unlock();
        QString failure;
        try {
            carryOut(request);
        } catch (...) {
            failure = currentExceptionMessage().value_or(QString());
        }
        lock.lock();
        m_busy = false;
        // Told under the lock, so a handler being replaced is never called after it has gone.
        if (!failure.isEmpty() && m_onError)
            m_onError(failure);
        if (m_waiting.empty())
            m_idle.notify_all();
    }
}

void BackgroundFileWriter::carryOut(const Request& request) {
    if (request.bytes) {
        SafeFileWriter::write(request.path, request.bytes());
        return;
    }
    QFile file(request.path);
    if (file.exists() && !file.remove())
        throw TarnbyError(StringTable::cannotDeleteFile().arg(
            QDir::toNativeSeparators(request.path), file.errorString()));
}
