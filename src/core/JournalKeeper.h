#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class LogDocument;
class RecoveryJournal;
class TimingSession;

/// Keeps this run's recovery journal in step with the work in the window: the event being timed,
/// its "last seen" refreshed every minute, and the log's unsaved changes, written a little after
/// a change (at most once per delay, so a burst of edits costs one write) and removed as soon as
/// the log is no longer modified: saved, reset, opened afresh. Without a journal it keeps
/// nothing, so a window can run without one.
class JournalKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultLogDelay{3000};
    static constexpr std::chrono::milliseconds lastSeenInterval{60000};

    explicit JournalKeeper(const LogDocument& document, QObject* parent = nullptr);
    ~JournalKeeper() override;

    void setJournal(RecoveryJournal* journal);
    RecoveryJournal* journal() const { return m_journal; }
    void setLogDelay(std::chrono::milliseconds delay) { m_logTimer.setInterval(delay); }

    void timingStarted(const TimingSession& session);
    /// Timing has stopped but its event is not in the log yet: "last seen" becomes now and the
    /// record stays, so the event survives a crash while its dialog is open.
    void timingStopped();
    /// Timing is over: its event is in the log, or the user gave it up.
    void timingEnded();
    /// Writes the unsaved changes at once, without waiting for the delay.
    void keepLogNow();
    /// For a program about to end without closing: "last seen" is now and the unsaved changes
    /// are written; both are on disk when this returns.
    void keepEverythingNow();
    /// After a normal close, once the user has settled everything: nothing is left to offer.
    void clearAll();

signals:
    /// The journal could not be written; told once per run, with the system's reason.
    void keepingFailed(const QString& message);

private:
    void logChanged();
    void writeLog();
    void reportFailure(const QString& message);

    const LogDocument& m_document;
    RecoveryJournal* m_journal = nullptr;
    QTimer m_logTimer;
    QTimer m_lastSeenTimer;
    bool m_logKept = false;
    bool m_failureReported = false;
};
