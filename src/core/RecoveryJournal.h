#pragma once

#include "core/BackgroundFileWriter.h"
#include "core/EventRow.h"
#include "core/LogFile.h"
#include "core/RecoveryRecords.h"

#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class Clock;
class QLockFile;
class TimingSession;

/// A file of the journals' folder that could not be read (a pipe, a link, a file too large,
/// damaged or cut records): it is moved aside, within the folder, so the next start does not meet
/// it again, and the user is told where it went.
struct SetAsideFile {
    QString path;
    /// Where it is now; empty when it could not be moved (`moveFailure` says why).
    QString movedTo;
    /// Why it could not be read.
    QString reason;
    QString moveFailure;
};

/// A journal that a run left behind when it ended without closing it (a crash, a kill, a power
/// cut, a logout). This run holds its lock while it is offered, so no other program offers it
/// at the same time; what is not discarded stays for the next start.
class LeftoverJournal {
public:
    LeftoverJournal(LeftoverJournal&&) noexcept;
    LeftoverJournal& operator=(LeftoverJournal&&) noexcept;
    /// Releases the lock.
    ~LeftoverJournal();

    const std::optional<RunningEventRecord>& runningEvent() const { return m_runningEvent; }
    /// The unsaved log's record without its log (`logBytes` is empty), which can be long:
    /// readUnsavedLog() reads it when it is restored.
    const std::optional<UnsavedLogRecord>& unsavedLog() const { return m_unsavedLog; }
    /// The unsaved log with its log, read now. Throws TarnbyError naming the file when it no
    /// longer reads.
    UnsavedLogRecord readUnsavedLog() const;
    /// The file the unsaved log is kept in, to name in a message when it does not read.
    QString unsavedLogPath() const;

    void discardRunningEvent();
    void discardUnsavedLog();

private:
    friend class RecoveryJournal;
    /// Reads the records; those that do not read are moved aside and added to `setAside`.
    LeftoverJournal(QString folder, QString id, std::unique_ptr<QLockFile> lock,
                    QList<SetAsideFile>& setAside);
    QString pathOf(const QString& suffix) const;
    void discard(const QString& suffix);
    /// Takes the lock given at construction, not yet held; false when another program holds it.
    bool takeLock();

    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    std::optional<RunningEventRecord> m_runningEvent;
    std::optional<UnsavedLogRecord> m_unsavedLog;
};

/// What runs that ended without closing left in the journals' folder.
struct Leftovers {
    /// Each with at least one record that reads.
    std::vector<LeftoverJournal> journals;
    /// Files that did not read, moved aside.
    QList<SetAsideFile> setAside;
};

/// This run's recovery journal: the event being timed and the log's unsaved changes, kept in
/// files of the user's data folder so the next start can offer them back when the program dies.
///
/// Every run keeps a journal of its own, named after the process and held by a lock file for as
/// long as the run lasts: two programs running at once never touch each other's journal, and
/// only the journal of a run that has ended is ever offered back. The files are written whole
/// (SafeFileWriter) on a thread of their own, so keeping a long log never stalls the window.
class RecoveryJournal {
public:
    /// Where the journals live: a folder in the application's local data location.
    static QString defaultFolder();

    /// Takes a journal of its own in `folder`, which is made when missing; throws TarnbyError
    /// when the folder cannot be used.
    RecoveryJournal(const QString& folder, const Clock& clock);
    /// Finishes the writes asked for and releases the lock. The records stay: a run that ends
    /// without clearing them has not ended normally.
    ~RecoveryJournal();
    RecoveryJournal(const RecoveryJournal&) = delete;
    RecoveryJournal& operator=(const RecoveryJournal&) = delete;

    const QString& folder() const { return m_folder; }

    /// Records the session's start and rate, the log's file and "last seen" now.
    void recordRunningEvent(const TimingSession& session, const QString& fileName);
    /// Sets "last seen" of the running event to now; nothing when none is recorded.
    void refreshLastSeen();
    /// Keeps since when the user has been away (none: they are not), written at once when it
    /// changes; nothing when no event is recorded.
    void keepAwaySince(const std::optional<TDateTime>& since);
    /// Sets "last seen" to now when the one kept is `age` old or older, or lies ahead of now (the
    /// clock was set back); nothing when no event is recorded.
    void refreshLastSeenOlderThan(std::chrono::milliseconds age);
    void clearRunningEvent();
    bool hasRunningEvent() const { return m_runningEvent.has_value(); }

    /// Records the log as its data file would hold it, with its file and the time now. The rows
    /// are shared, not copied, and the bytes are built on the writer's thread.
    void recordUnsavedLog(const QString& rateText, const EventRows& rows, const QString& fileName);
    void clearUnsavedLog();

    /// Returns once everything asked for so far is on disk.
    void flush();
    /// Told the message of a write that failed, on the writer's thread.
    void setErrorHandler(BackgroundFileWriter::ErrorHandler handler);

    /// The largest files the journal reads: a running event's record is one line; an unsaved
    /// log's is a line and a log as large as the program opens.
    static constexpr qint64 largestRunningEvent = RecoveryRecords::longestLine;
    static constexpr qint64 largestUnsavedLog =
        LogFile::maximumFileSize + RecoveryRecords::longestLine;

    /// The journals of runs that ended without clearing them and whose program no longer runs,
    /// each with at least one record that reads. Their files that do not read are moved aside.
    /// No file is opened that is not a regular one, nor read beyond its largest size.
    Leftovers takeLeftovers() const;

private:
    QString pathOf(const QString& suffix) const;

    const Clock& m_clock;
    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    std::optional<RunningEventRecord> m_runningEvent;
    BackgroundFileWriter m_writer; // last: finishes its writes while the lock is still held
};
