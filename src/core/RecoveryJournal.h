#pragma once

#include "core/BackgroundFileWriter.h"
#include "core/EventRow.h"
#include "core/RecoveryRecords.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Clock;
class QLockFile;
class TimingSession;

/// A journal that a run left behind when it ended without clearing it (a crash, a kill, a power
/// cut, a logout). This run holds its lock while it is offered, so no other program offers it
/// at the same time; what is not discarded stays for the next start.
class LeftoverJournal {
public:
    LeftoverJournal(LeftoverJournal&&) noexcept;
    LeftoverJournal& operator=(LeftoverJournal&&) noexcept;
    /// Releases the lock.
    ~LeftoverJournal();

    const std::optional<RunningEventRecord>& runningEvent() const { return m_runningEvent; }
    const std::optional<UnsavedLogRecord>& unsavedLog() const { return m_unsavedLog; }
    /// The file the unsaved log is kept in, to name in a message when it does not read.
    QString unsavedLogPath() const;

    void discardRunningEvent();
    void discardUnsavedLog();

private:
    friend class RecoveryJournal;
    LeftoverJournal(QString folder, QString id, std::unique_ptr<QLockFile> lock);
    QString pathOf(const QString& suffix) const;
    void discard(const QString& suffix);

    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    std::optional<RunningEventRecord> m_runningEvent;
    std::optional<UnsavedLogRecord> m_unsavedLog;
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

    /// The journals of runs that ended without clearing them and whose program no longer runs,
    /// each with at least one record that reads. Files of theirs that do not read are removed.
    std::vector<LeftoverJournal> takeLeftovers() const;

private:
    QString pathOf(const QString& suffix) const;

    const Clock& m_clock;
    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    std::optional<RunningEventRecord> m_runningEvent;
    BackgroundFileWriter m_writer; // last: finishes its writes while the lock is still held
};
