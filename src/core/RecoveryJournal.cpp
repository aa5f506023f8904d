#include "core/RecoveryJournal.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/LockFiles.h"
#include "core/RegularFileReader.h"
#include "core/StringTable.h"
#include "core/TimingSession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

const QString lockSuffix = u".lock"_s;
const QString runningEventSuffix = u".running"_s;
const QString unsavedLogSuffix = u".unsaved"_s;
// A file that does not read is renamed with this added, so it no longer looks like a journal's.
const QString setAsideSuffix = u".damaged"_s;

// QLockFile writes a line or two; anything much longer is not its work.
constexpr qint64 largestLock = 64 * 1024;
// QLockFile makes its file empty, then takes its lock on it and writes its owner: an empty lock
// younger than this may be one being made right now.
constexpr auto lockBeingMade = std::chrono::seconds(2);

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

// Renamed within the folder: a file that cannot be read is no use at every start, but it may
// still hold someone's work, so it is not deleted.
SetAsideFile setAside(const QString& path, const QString& reason) {
    SetAsideFile file{path, {}, reason, {}};
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString target =
            path + setAsideSuffix + (attempt > 1 ? u".%1"_s.arg(attempt) : QString());
        if (RegularFileReader::kindOf(target) != RegularFileReader::Kind::Nothing)
            continue;
        // Renames a link or a pipe itself, never what a link points to.
        std::error_code error;
        std::filesystem::rename(QFileInfo(path).filesystemFilePath(),
                                QFileInfo(target).filesystemFilePath(), error);
        if (error) {
            file.moveFailure = QString::fromLocal8Bit(error.message());
            return file;
        }
        file.movedTo = target;
        return file;
    }
    file.moveFailure = StringTable::tooManySetAside();
    return file;
}

// A record in a file of at most `largest` bytes, of which the first `wanted` are read and given
// to `parse` with the file's size. A file that is not a regular one, is too large or does not
// read as a record is set aside.
template <typename Parse>
auto takeRecord(const QString& path, qint64 largest, qint64 wanted, Parse parse,
                QList<SetAsideFile>& setAsideFiles) -> decltype(parse(QByteArray(), qint64())) {
    RegularFileReader::Result file = RegularFileReader::read(path, largest, wanted);
    if (file.status == RegularFileReader::Result::Missing)
        return std::nullopt;
    if (!file.wasRead()) {
        setAsideFiles << setAside(path, file.reason);
        return std::nullopt;
    }
    auto record = parse(std::move(file.bytes), file.size);
    if (!record)
        setAsideFiles << setAside(path, StringTable::recordDoesNotRead());
    return record;
}

// A lock that does not name its owner never turns stale for QLockFile: it is cleared here when
// no running program holds it. A lock that is not even a regular file is no lock of a program's.
void clearUnreadableLock(const QString& path, QList<SetAsideFile>& setAsideFiles) {
    const RegularFileReader::Result lock = RegularFileReader::read(path, largestLock);
    if (lock.status == RegularFileReader::Result::Missing)
        return;
    if (!lock.wasRead() && RegularFileReader::kindOf(path) == RegularFileReader::Kind::Other) {
        setAsideFiles << setAside(path, lock.reason);
        return;
    }
    if (lock.wasRead() && LockFiles::namesItsOwner(lock.bytes))
        return; // QLockFile tells whether its owner runs
    if (lock.wasRead() && lock.bytes.isEmpty()) {
        const qint64 age = QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime());
        if (age >= 0 && age < std::chrono::milliseconds(lockBeingMade).count())
            return;
    }
    LockFiles::removeIfUnheld(path);
}

} // namespace

// ---------------------------------------------------------------------------------------------

LeftoverJournal::LeftoverJournal(QString folder, QString id, std::unique_ptr<QLockFile> lock,
                                 QList<SetAsideFile>& setAsideFiles)
    : m_folder(std::move(folder)), m_id(std::move(id)), m_lock(std::move(lock)) {
    m_runningEvent = takeRecord(
        pathOf(runningEventSuffix), RecoveryJournal::largestRunningEvent,
        RecoveryJournal::largestRunningEvent,
        [](const QByteArray& bytes, qint64) { return RecoveryRecords::runningEventFrom(bytes); },
        setAsideFiles);
    // Only the record's line is read now: the log is read if the user wants it back.
    m_unsavedLog = takeRecord(pathOf(unsavedLogSuffix), RecoveryJournal::largestUnsavedLog,
                              RecoveryRecords::longestLine, RecoveryRecords::unsavedLogHeadFrom,
                              setAsideFiles);
}

bool LeftoverJournal::takeLock() {
    return m_lock->tryLock(0);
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

UnsavedLogRecord LeftoverJournal::readUnsavedLog() const {
    const QString path = unsavedLogPath();
    RegularFileReader::Result file =
        RegularFileReader::read(path, RecoveryJournal::largestUnsavedLog);
    const QString reason = file.wasRead() ? StringTable::recordDoesNotRead() : file.reason;
    std::optional<UnsavedLogRecord> record =
        file.wasRead() ? RecoveryRecords::unsavedLogFrom(std::move(file.bytes)) : std::nullopt;
    if (!record)
        throw TarnbyError(
            StringTable::cannotOpenFile().arg(QDir::toNativeSeparators(path), reason));
    return std::move(*record);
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
    m_runningEvent = RunningEventRecord{session.startTime(), session.hourlyRate(), fileName,
                                        m_clock.now(), std::nullopt};
    refreshLastSeen();
}

void RecoveryJournal::refreshLastSeen() {
    if (!m_runningEvent)
        return;
    m_runningEvent->lastSeen = m_clock.now();
    const QByteArray bytes = RecoveryRecords::toBytes(*m_runningEvent);
    m_writer.write(pathOf(runningEventSuffix), [bytes] { return bytes; });
}

void RecoveryJournal::keepAwaySince(const std::optional<TDateTime>& since) {
    if (!m_runningEvent || m_runningEvent->awaySince == since)
        return;
    m_runningEvent->awaySince = since;
    refreshLastSeen();
}

void RecoveryJournal::refreshLastSeenOlderThan(std::chrono::milliseconds age) {
    if (!m_runningEvent)
        return;
    const double kept =
        (m_clock.now() - m_runningEvent->lastSeen) * DateTimeConversion::millisecondsPerDay;
    if (kept < 0 || kept >= static_cast<double>(age.count()))
        refreshLastSeen();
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

Leftovers RecoveryJournal::takeLeftovers() const {
    // Every kind of entry, folders, pipes and devices too: a journal's file that is not a regular
    // one is set aside with the rest.
    QStringList ids;
    QSet<QString> seen;
    const QStringList names = QDir(m_folder).entryList(
        {u"*"_s + lockSuffix, u"*"_s + runningEventSuffix, u"*"_s + unsavedLogSuffix},
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString id = QFileInfo(name).completeBaseName();
        if (id != m_id && !seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }

    Leftovers leftovers;
    for (const QString& id : std::as_const(ids)) {
        const QString lockPath = journalPath(m_folder, id, lockSuffix);
        const bool locked = RegularFileReader::kindOf(lockPath) != RegularFileReader::Kind::Nothing;
        if (locked)
            clearUnreadableLock(lockPath, leftovers.setAside);
        std::unique_ptr<QLockFile> lock = lockFor(lockPath);
        // A journal without a lock has no program: its records are read first, and its lock is
        // taken only when they hold something to offer. Thousands of damaged files are set aside
        // without a lock made, written through and removed for each.
        if (locked && !lock->tryLock(0))
            continue; // its program is still running
        LeftoverJournal leftover(m_folder, id, std::move(lock), leftovers.setAside);
        if (!leftover.runningEvent() && !leftover.unsavedLog())
            continue; // nothing to offer: it goes with its lock, if it took one
        if (!locked && !leftover.takeLock())
            continue; // another program starting at the same moment offers it
        leftovers.journals.push_back(std::move(leftover));
    }
    return leftovers;
}
