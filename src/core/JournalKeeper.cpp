#include "core/JournalKeeper.h"

#include "core/LogDocument.h"
#include "core/RecoveryJournal.h"
#include "core/TimingController.h"

JournalKeeper::JournalKeeper(const LogDocument& document, QObject* parent)
    : QObject(parent), m_document(document) {
    m_logTimer.setSingleShot(true);
    m_logTimer.setInterval(defaultLogDelay);
    connect(&m_logTimer, &QTimer::timeout, this, &JournalKeeper::writeLog);
    m_rowsTimer.setSingleShot(true);
    m_rowsTimer.setInterval(0);
    connect(&m_rowsTimer, &QTimer::timeout, this, &JournalKeeper::writeLog);

    // Every change of the rows, the file, the rate or the modified flag. An event logged, edited or
    // deleted is the user's work of minutes: it is kept as soon as its command is over.
    const EventLogModel& model = document.model();
    connect(&model, &QAbstractItemModel::rowsInserted, this, &JournalKeeper::rowsChanged);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &JournalKeeper::rowsChanged);
    connect(&model, &QAbstractItemModel::dataChanged, this, &JournalKeeper::rowsChanged);
    // All rows at once (re-formatted for other decimal places, say) is a change of rows too,
    // kept once the command is over: a log opened or reset is unmodified by then, and nothing
    // is written for it.
    connect(&model, &QAbstractItemModel::modelReset, this, &JournalKeeper::rowsChanged);
    connect(&document, &LogDocument::modifiedChanged, this, &JournalKeeper::logChanged);
    connect(&document, &LogDocument::pathChanged, this, &JournalKeeper::logChanged);
    // The rate typed into a log already modified changes no flag, but the log all the same.
    connect(&document, &LogDocument::rateTextChanged, this, &JournalKeeper::logChanged);
}

JournalKeeper::~JournalKeeper() {
    setJournal(nullptr);
}

void JournalKeeper::setJournal(RecoveryJournal* journal) {
    if (m_journal)
        m_journal->setErrorHandler({});
    m_journal = journal;
    if (!m_journal)
        return;
    // Failures happen on the writer's thread; they are told on this one.
    m_journal->setErrorHandler([this](const QString& message) {
        QMetaObject::invokeMethod(
            this, [this, message] { reportFailure(message); }, Qt::QueuedConnection);
    });
}

void JournalKeeper::reportFailure(const QString& message) {
    if (m_failureReported)
        return;
    m_failureReported = true;
    emit keepingFailed(message);
}

void JournalKeeper::follow(const TimingController& timing) {
    m_timing = &timing;
    connect(&timing, &TimingController::started, this, &JournalKeeper::timingStarted);
    connect(&timing, &TimingController::stopped, this, &JournalKeeper::timingStopped);
    connect(&timing, &TimingController::ended, this, &JournalKeeper::timingEnded);
    connect(&timing, &TimingController::ticked, this, &JournalKeeper::timingTicked);
}

void JournalKeeper::timingTicked() {
    // Handing the record to the writer costs the window's thread microseconds; the disk's part is
    // on the writer's thread.
    if (!m_journal)
        return;
    m_journal->keepAwaySince(m_timing->awaySince());
    m_journal->refreshLastSeenOlderThan(lastSeenKeptWithin - TimingController::tickInterval);
}

void JournalKeeper::timingStarted(const TimingSession& session) {
    if (!m_journal)
        return;
    m_journal->recordRunningEvent(session, m_document.path());
}

void JournalKeeper::timingStopped() {
    if (m_journal)
        m_journal->refreshLastSeen();
}

void JournalKeeper::timingEnded() {
    // The event's row reaches the journal before the event itself leaves it.
    if (m_rowsTimer.isActive())
        writeLog();
    if (m_journal && m_journal->hasRunningEvent())
        m_journal->clearRunningEvent();
}

void JournalKeeper::rowsChanged() {
    // The history marks the log modified after it has changed the rows: whether there is
    // anything to keep is seen when the command is over.
    if (m_journal)
        m_rowsTimer.start();
}

void JournalKeeper::logChanged() {
    if (!m_journal)
        return;
    if (!m_document.isModified()) {
        m_logTimer.stop();
        m_rowsTimer.stop();
        if (m_logKept)
            m_journal->clearUnsavedLog();
        m_logKept = false;
        return;
    }
    // The first change of a saved log is kept at once.
    if (m_rowsTimer.isActive()) {
        writeLog();
        return;
    }
    // Not restarted by further changes: a steady stream of them is still written every delay.
    if (!m_logTimer.isActive())
        m_logTimer.start();
}

void JournalKeeper::writeLog() {
    m_logTimer.stop();
    m_rowsTimer.stop();
    if (!m_journal || !m_document.isModified())
        return;
    m_journal->recordUnsavedLog(m_document.rateText(), m_document.rows(), m_document.path());
    m_logKept = true;
}

void JournalKeeper::keepEverythingNow() {
    if (!m_journal)
        return;
    m_journal->refreshLastSeen();
    writeLog();
    m_journal->flush();
}

void JournalKeeper::clearAll() {
    m_logTimer.stop();
    m_rowsTimer.stop();
    if (!m_journal)
        return;
    m_journal->clearRunningEvent();
    m_journal->clearUnsavedLog();
    m_logKept = false;
    m_journal->flush();
}
