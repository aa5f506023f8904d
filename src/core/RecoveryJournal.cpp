#include "core/RecoveryJournal.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/StringTable.h"
#include "core/TimingSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString lockSuffix = u".lock"_s;
const QString runningEventSuffix = u".running"_s;
const QString unsavedLogSuffix = u".unsaved"_s;

QString journalPath(const QString& folder, const QString& id, const QString& suffix) {
    return QDir(folder).filePath(id + suffix);
}

std::unique_ptr<QLockFile> lockFor(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // A journal is held for as long as its program runs: only a dead owner makes a lock stale,
    // never its age.
    lock->setStaleLockTime(0);
    return lock;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A record that does not read is of no use to anyone: it goes, so it is not met at every start.
template <typename Record, typename Reader>
std::optional<Record> readRecord(const QString& path, Reader read) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    std::optional<Record> record = read(contentsOf(path));
    if (!record)
        QFile::remove(path);
    return record;
}

} // namespace

// ---------------------------------------------------------------------------------------------

LeftoverJournal::LeftoverJournal(QString folder, QString id, std::unique_ptr<QLockFile> lock)
    : m_folder(std::move(folder)), m_id(std::move(id)), m_lock(std::move(lock)) {
    m_runningEvent = readRecord<RunningEventRecord>(pathOf(runningEventSuffix),
                                                    RecoveryRecords::runningEventFrom);
    m_unsavedLog =
        readRecord<UnsavedLogRecord>(pathOf(unsavedLogSuffix), RecoveryRecords::unsavedLogFrom);
}

LeftoverJournal::LeftoverJournal(LeftoverJournal&&) noexcept = default;
LeftoverJournal& LeftoverJournal::operator=(LeftoverJournal&&) noexcept = default;
LeftoverJournal::~LeftoverJournal() = default;

QString LeftoverJournal::pathOf(const QString& suffix) const {
    return journalPath(m_folder, m_id, suffix);
}

QString LeftoverJournal::unsavedLogPath() const {
    return pathOf(unsavedLogSuffix);
}

void LeftoverJournal::discard(const QString& suffix) {
    QFile file(pathOf(suffix));
    if (file.exists() && !file.remove())
        throw TarnbyError(StringTable::cannotDeleteFile().arg(
            QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

void LeftoverJournal::discardRunningEvent() {
    discard(runningEventSuffix);
    m_runningEvent.reset();
}

void LeftoverJournal::discardUnsavedLog() {
    discard(unsavedLogSuffix);
    m_unsavedLog.reset();
}

// ---------------------------------------------------------------------------------------------

QString RecoveryJournal::defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(u"recovery"_s);
}

RecoveryJournal::RecoveryJournal(const QString& folder, const Clock& clock)
    : m_clock(clock), m_folder(folder),
      // The process in the name helps whoever looks into the folder; the rest keeps it unique
      // when a process number comes round again after a restart.
      m_id(u"%1-%2"_s.arg(QCoreApplication::applicationPid())
               .arg(QUuid::createUuid().toString(QUuid::Id128).left(12))) {
    m_lock = lockFor(pathOf(lockSuffix));
    if (!QDir().mkpath(folder) || !m_lock->tryLock(0))
        throw TarnbyError(
            StringTable::recoveryFolderUnusable().arg(QDir::toNativeSeparators(folder)));
}

RecoveryJournal::~RecoveryJournal() {
    m_writer.waitUntilDone();
}

QString RecoveryJournal::pathOf(const QString& suffix) const {
    return journalPath(m_folder, m_id, suffix);
}

void RecoveryJournal::recordRunningEvent(const TimingSession& session, const QString& fileName) {
    m_runningEvent =
        RunningEventRecord{session.startTime(), session.hourlyRate(), fileName, m_clock.now()};
    refreshLastSeen();
}

void RecoveryJournal::refreshLastSeen() {
    if (!m_runningEvent)
        return;
    m_runningEvent->lastSeen = m_clock.now();
    const QByteArray bytes = RecoveryRecords::toBytes(*m_runningEvent);
    m_writer.write(pathOf(runningEventSuffix), [bytes] { return bytes; });
}

void RecoveryJournal::clearRunningEvent() {
    m_runningEvent.reset();
    m_writer.remove(pathOf(runningEventSuffix));
}

void RecoveryJournal::recordUnsavedLog(const QString& rateText, const EventRows& rows,
                                       const QString& fileName) {
    m_writer.write(pathOf(unsavedLogSuffix), [rateText, rows, fileName, now = m_clock.now()] {
        return RecoveryRecords::unsavedLogBytes(fileName, now, rateText, rows);
    });
}

void RecoveryJournal::clearUnsavedLog() {
    m_writer.remove(pathOf(unsavedLogSuffix));
}

void RecoveryJournal::flush() {
    m_writer.waitUntilDone();
}

void RecoveryJournal::setErrorHandler(BackgroundFileWriter::ErrorHandler handler) {
    m_writer.setErrorHandler(std::move(handler));
}

std::vector<LeftoverJournal> RecoveryJournal::takeLeftovers() const {
    QStringList ids;
    const QStringList names = QDir(m_folder).entryList(
        {u"*"_s + lockSuffix, u"*"_s + runningEventSuffix, u"*"_s + unsavedLogSuffix}, QDir::Files,
        QDir::Name);
    for (const QString& name : names) {
        const QString id = QFileInfo(name).completeBaseName();
        if (id != m_id && !ids.contains(id))
            ids << id;
    }

    std::vector<LeftoverJournal> leftovers;
    for (const QString& id : std::as_const(ids)) {
        std::unique_ptr<QLockFile> lock = lockFor(journalPath(m_folder, id, lockSuffix));
        if (!lock->tryLock(0))
            continue; // its program is still running
        LeftoverJournal leftover(m_folder, id, std::move(lock));
        // One with nothing to offer goes with its lock when it goes out of scope.
        if (leftover.runningEvent() || leftover.unsavedLog())
            leftovers.push_back(std::move(leftover));
    }
    return leftovers;
}
