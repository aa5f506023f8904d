#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

/// Writes and removes files on a thread of its own, so the thread that asks never waits for the
/// disk, nor for the bytes to be built. Each file ends as the last request for it says: requests
/// still waiting for a file are dropped when a newer one comes, so a burst of changes costs one
/// write. Files are written whole through SafeFileWriter.
class BackgroundFileWriter {
public:
    /// Builds a file's bytes; runs on the writer's thread, so it must hold copies of what it
    /// reads (implicitly shared Qt containers are cheap to copy and safe to read there).
    using BytesBuilder = std::function<QByteArray()>;
    /// Told the message of a request that failed; called on the writer's thread.
    using ErrorHandler = std::function<void(const QString& message)>;

    BackgroundFileWriter();
    /// Carries out every request still waiting, then ends the thread.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void write(const QString& path, BytesBuilder bytes);
    void remove(const QString& path);
    /// Returns once every request made so far has been carried out.
    void waitUntilDone();

    void setErrorHandler(ErrorHandler handler);

private:
    struct Request {
        QString path;
        BytesBuilder bytes; // empty: remove the file
    };

    void post(Request request);
    void run();
    static void carryOut(const Request& request);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Request> m_waiting;
    bool m_busy = false;
    bool m_stopping = false;
    ErrorHandler m_onError;
    std::thread m_thread; // last: starts once everything it uses is in place
};
