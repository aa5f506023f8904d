#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class LogDocument;
class RecoveryJournal;
class TimingController;
class TimingSession;

/// Keeps this run's recovery journal in step with the work in the window: the event being timed,
/// its "last seen" never more than lastSeenKeptWithin old while the window runs, and the log's
/// unsaved changes, written a little after a change of the rate or the file (at most once per
/// delay, so a burst of typing costs one write) or, when rows changed, as soon as the log turns
/// modified or the command is over, and removed as soon as the log is no longer modified: saved,
/// reset, opened afresh. Every change is on its way to the disk within a second. While the user is
/// away from the computer, the journal keeps since when, so a crash meanwhile loses not that. It
/// follows the document's and the timing's signals. Without a journal it keeps nothing, so a window
/// can run without one.
class JournalKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultLogDelay{500};
    /// How old "last seen" may grow while timing: what a crash can lose of the event. It is
    /// refreshed on the timing's ticks, a tick before it would be that old.
    static constexpr std::chrono::milliseconds lastSeenKeptWithin{5000};

    explicit JournalKeeper(const LogDocument& document, QObject* parent = nullptr);
    ~JournalKeeper() override;

    void setJournal(RecoveryJournal* journal);
    RecoveryJournal* journal() const { return m_journal; }
    void setLogDelay(std::chrono::milliseconds delay) { m_logTimer.setInterval(delay); }

    /// Keeps the event that `timing` times, from now on.
    void follow(const TimingController& timing);
    /// For a program about to end without closing: "last seen" is now and the unsaved changes
    /// are written; both are on disk when this returns.
    void keepEverythingNow();
    /// After a normal close, once the user has settled everything: nothing is left to offer.
    void clearAll();

signals:
    /// The journal could not be written; told once per run, with the system's reason.
    void keepingFailed(const QString& message);

private:
    void timingStarted(const TimingSession& session);
    /// Timing has stopped but its event is not in the log yet: "last seen" becomes now and the
    /// record stays, so the event survives a crash while its dialog is open.
    void timingStopped();
    /// Timing is over: its event is in the log, or the user gave it up.
    void timingEnded();
    void timingTicked();
    void rowsChanged();
    void logChanged();
    void writeLog();
    void reportFailure(const QString& message);

    const LogDocument& m_document;
    const TimingController* m_timing = nullptr;
    RecoveryJournal* m_journal = nullptr;
    QTimer m_logTimer;
    /// Rows changed: written once the command is over, however many runs of rows it changed.
    QTimer m_rowsTimer;
    bool m_logKept = false;
    bool m_failureReported = false;
};
