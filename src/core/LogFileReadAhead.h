#pragma once

#include "core/FileStamp.h"
#include "core/FormatSettings.h"
#include "core/LogFileContent.h"
#include "core/LongTask.h"

#include <QString>

#include <future>
#include <thread>

/// A data file read on a thread of its own before the log is asked for, as LogDocument::open
/// would read it: the log named at start is read while the splash shows, so that the window has
/// it when the splash goes. Going without being taken, it stops the reading and waits for it.
class LogFileReadAhead {
public:
    /// Starts reading `path` with `settings` at `decimals` places.
    LogFileReadAhead(const QString& path, const FormatSettings& settings, int decimals);
    ~LogFileReadAhead();
    LogFileReadAhead(const LogFileReadAhead&) = delete;
    LogFileReadAhead& operator=(const LogFileReadAhead&) = delete;

    /// Whether this is the reading that opening `path` at `decimals` places would do.
    bool reads(const QString& path, int decimals) const;
    /// Whether the reading has ended.
    bool isDone() const;
    /// The file as it was when the reading began.
    const FileStamp& stamp() const { return m_stamp; }
    /// Waits for the reading to end, telling `progress` how far it has come, and gives what was
    /// read; throws what reading threw (LogFile::readFile's errors). Once only.
    LogFileContent take(TaskProgress& progress);

private:
    QString m_path;
    int m_decimals;
    FileStamp m_stamp;
    TaskProgress m_progress;
    std::future<LogFileContent> m_content;
    std::thread m_reader;
};
