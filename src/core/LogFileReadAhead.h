#pragma once

#include "core/BackgroundTask.h"
#include "core/FileStamp.h"
#include "core/FormatSettings.h"
#include "core/LogFileContent.h"
#include "core/LongTask.h"

#include <QString>

/// A data file read in the background before the log is asked for, as LogDocument::open would
/// read it: the log named at start is read while the splash shows, so that the window has it
/// when the splash goes. Going without being taken, it stops the reading, without waiting for it.
class LogFileReadAhead {
public:
    /// Starts reading `path` with `settings` at `decimals` places.
    LogFileReadAhead(const QString& path, const FormatSettings& settings, int decimals);

    /// Whether this is the reading that opening `path` at `decimals` places would do.
    bool reads(const QString& path, int decimals) const;
    /// Whether the reading has ended.
    bool isDone() const { return m_reading.isFinished(); }
    /// The file as it was when the reading began.
    const FileStamp& stamp() const { return m_stamp; }
    /// Waits for the reading to end, telling `progress` how far it has come, and gives what was
    /// read; throws what reading threw (LogFile::readFile's errors). Once only, and from the work
    /// of a LongTaskRunner, never on the window's thread itself.
    LogFileContent take(TaskProgress& progress);

private:
    QString m_path;
    int m_decimals;
    FileStamp m_stamp;
    BackgroundTask<LogFileContent> m_reading;
};
