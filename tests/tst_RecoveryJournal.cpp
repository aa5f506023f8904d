// The recovery journal, its records and the keeper that holds it in step with a log document,
// with a clock set by hand and a data folder of the test's own.
#include "LogEditing.h"
#include "ManualClock.h"
#include "TestFiles.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "TestTimes.h"
#include "core/BackgroundFileWriter.h"
#include "core/Errors.h"
#include "core/IdleSource.h"
#include "core/JournalKeeper.h"
#include "core/LogDocument.h"
#include "core/LogFile.h"
#include "core/RecoveryJournal.h"
#include "core/RegularFileReader.h"
#include "core/StringTable.h"
#include "core/TimingController.h"
#include "core/TimingSession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The comments hold a double quote, a comma and non-ASCII text, so the records must keep them byte
// for byte.
const EventRows someRows = {{u"12/03/2004"_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s,
                             u"25.00"_s, u"37.50"_s, u"Design review, \"north\" wing"_s},
                            {u"12/03/2004"_s, u"11:15:00"_s, u"11:45:30"_s, u"00:30:30"_s,
                             u"40.00"_s, u"20.33"_s, u"Ünïcode ☕"_s}};

// Returns an empty array when the file cannot be opened, so a missing file reads as empty.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The records another program would be offered once this one has gone, taken and let go again.
struct Offered {
    std::optional<RunningEventRecord> runningEvent;
    std::optional<UnsavedLogRecord> unsavedLog;
    // Counts the leftover journals. With several, the optional fields keep the last one's records.
    int journals = 0;
};

// Opens a second RecoveryJournal on the folder, with its own clock, and takes every leftover. It
// reads the unsaved log only when one is listed. The journal and the leftovers go when this
// returns, which lets the files go again.
Offered offeredIn(const QString& folder) {
    ManualClock clock;
    RecoveryJournal other(folder, clock);
    Offered offered;
    for (const LeftoverJournal& leftover : other.takeLeftovers().journals) {
        ++offered.journals;
        offered.runningEvent = leftover.runningEvent();
        if (leftover.unsavedLog())
            offered.unsavedLog = leftover.readUnsavedLog();
    }
    return offered;
}

// Sets the modification time `seconds` back from now. A failing QVERIFY returns from this helper
// early and marks the test as failed.
void setAge(const QString& path, int seconds) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                             QFileDevice::FileModificationTime));
}

// Puts at `path` what a damaged folder may hold instead of a journal's file.
void makeEntry(const QString& path, const QString& kind, const QByteArray& bytes) {
    // "pipe" makes a FIFO readable and writable by the owner only. Any kind other than those named
    // here makes a symbolic link.
    if (kind == u"bytes")
        writeFile(path, bytes);
    else if (kind == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == u"folder")
        QVERIFY(QDir().mkdir(path));
    else // a link to the file `bytes` names
        QVERIFY(QFile::link(QString::fromUtf8(bytes), path));
}

// A complete running-event record with no absence. It serves as the sound record beside a damaged
// one and as the base for edited bytes.
RunningEventRecord aRunningEvent() {
    return {at(8), Currency::fromDouble(40), u"work.dat"_s, at(9), std::nullopt};
}

// The helper program: holds a journal with both records until it is killed.
int holdJournal(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ManualClock clock(at(9));
    // argv[2] is the folder that follows --hold-journal.
    RecoveryJournal journal(QString::fromLocal8Bit(argv[2]), clock);
    journal.recordRunningEvent(TimingSession::started(at(8), Currency::fromDouble(40)),
                               u"held.dat"_s);
    journal.recordUnsavedLog(u"40.00"_s, someRows, u"held.dat"_s);
    // The records are flushed before "ready" is printed, so the waiting test finds all three files
    // on disk.
    journal.flush();
    std::puts("ready");
    std::fflush(stdout);
    // Only a kill ends this loop, so the journal is never closed and its lock stays behind.
    for (;;)
        QThread::sleep(60);
}

#ifdef TARNBY_THREAD_SANITIZER
constexpr bool canStartPrograms = false;
#else
constexpr bool canStartPrograms = true;
#endif

} // namespace

class TestRecoveryJournal : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Remade in init(), so every test gets a fresh, empty journal folder. `dir` stays for files
    // kept outside the journal.
    std::unique_ptr<QTemporaryDir> folder;
    ManualClock clock{at(9)};

    QString journalFolder() const { return folder->path(); }

private slots:
    // Runs before each test, which also resets the clock to 9:00.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        clock = ManualClock(at(9));
    }

    // The event starts at 8:30 and is recorded at 9:00. A refresh at 9:02 sets "last seen", and
    // the log is recorded at 9:02:30. Leaving the block ends this run's journal as an ended run
    // would.
    void recordsOfARunThatEndedAreOfferedBack() {
        {
            RecoveryJournal journal(journalFolder(), clock);
            journal.recordRunningEvent(TimingSession::started(at(8, 30), Currency::fromRaw(401234)),
                                       u"/home/me/work.dat"_s);
            clock.advanceSeconds(120);
            journal.refreshLastSeen();
            clock.advanceSeconds(30);
            journal.recordUnsavedLog(u"40.00"_s, someRows, u"/home/me/work.dat"_s);
        }
        const Offered offered = offeredIn(journalFolder());
        QCOMPARE(offered.journals, 1);
        QVERIFY(offered.runningEvent);
        QCOMPARE(offered.runningEvent->start, at(8, 30));
        QCOMPARE(offered.runningEvent->hourlyRate.raw(), 401234); // exact, not via a double
        QCOMPARE(offered.runningEvent->fileName, u"/home/me/work.dat"_s);
        // "Last seen" stays at 9:02, so recording the log does not move it.
        QCOMPARE(offered.runningEvent->lastSeen, at(9, 2));
        QVERIFY(offered.unsavedLog);
        QCOMPARE(offered.unsavedLog->fileName, u"/home/me/work.dat"_s);
        QCOMPARE(offered.unsavedLog->writtenAt, at(9, 2, 30));
        QCOMPARE(offered.unsavedLog->logBytes, LogFile::toBytes(u"40.00"_s, someRows));
    }

    // Each line is one step; what is left at the end is what an ended run leaves.
    void whatAnEndedRunLeaves_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("runningEventLeft");
        QTest::addColumn<bool>("unsavedLogLeft");
        QTest::newRow("nothing recorded") << QStringList{} << false << false;
        QTest::newRow("last seen without an event") << QStringList{u"refresh"_s} << false << false;
        QTest::newRow("event cleared")
            << QStringList{u"start"_s, u"clear event"_s} << false << false;
        QTest::newRow("log cleared") << QStringList{u"log"_s, u"clear log"_s} << false << false;
        QTest::newRow("log kept again after a clear")
            << QStringList{u"log"_s, u"clear log"_s, u"log"_s} << false << true;
        // Clearing the log leaves the running event, so each record is cleared on its own.
        QTest::newRow("each cleared alone")
            << QStringList{u"start"_s, u"log"_s, u"clear log"_s} << true << false;
    }
    void whatAnEndedRunLeaves() {
        QFETCH(QStringList, steps);
        QFETCH(bool, runningEventLeft);
        QFETCH(bool, unsavedLogLeft);
        {
            RecoveryJournal journal(journalFolder(), clock);
            for (const QString& step : steps) {
                // Any step not named here is skipped.
                if (step == u"start")
                    journal.recordRunningEvent(TimingSession::started(at(8), Currency()), {});
                else if (step == u"refresh")
                    journal.refreshLastSeen();
                else if (step == u"clear event")
                    journal.clearRunningEvent();
                else if (step == u"log")
                    journal.recordUnsavedLog(u"0.00"_s, someRows, {});
                else if (step == u"clear log")
                    journal.clearUnsavedLog();
            }
        }
        const Offered offered = offeredIn(journalFolder());
        QCOMPARE(offered.runningEvent.has_value(), runningEventLeft);
        QCOMPARE(offered.unsavedLog.has_value(), unsavedLogLeft);
        if (!runningEventLeft && !unsavedLogLeft) // nothing of it stays behind, not even a lock
            QCOMPARE(QDir(journalFolder()).entryList(QDir::Files), QStringList());
    }

    // The first journal holds the leftover while `taken` lives, so the second is offered nothing.
    // When the block ends, the leftover is let go with only its log left.
    void aLeftoverIsOfferedToOneProgramAtATimeAndGoesWhenDiscarded() {
        {
            RecoveryJournal ended(journalFolder(), clock);
            ended.recordRunningEvent(TimingSession::started(at(8), Currency()), {});
            ended.recordUnsavedLog(u"0.00"_s, someRows, {});
        }
        RecoveryJournal first(journalFolder(), clock);
        RecoveryJournal second(journalFolder(), clock);
        {
            std::vector<LeftoverJournal> taken = first.takeLeftovers().journals;
            // The `1u` matches the unsigned type of the vector's size().
            QCOMPARE(taken.size(), 1u);
            QVERIFY(second.takeLeftovers().journals.empty()); // held while the first offers it
            taken.front().discardRunningEvent();
        }
        // Let go with its log not discarded: that is offered again, the event is not.
        std::vector<LeftoverJournal> again = second.takeLeftovers().journals;
        QCOMPARE(again.size(), 1u);
        QVERIFY(!again.front().runningEvent());
        QVERIFY(again.front().unsavedLog());
        again.front().discardUnsavedLog();
        // Clearing destroys the leftover after its log was discarded, so nothing is left for the
        // first journal either.
        again.clear();
        QVERIFY(first.takeLeftovers().journals.empty());
    }

    void theJournalOfARunningProgramIsNeverTaken() {
        if (!canStartPrograms)
            QSKIP("ThreadSanitizer stops at the clone() with which Qt starts another program");
        QProcess holder;
        // Starts this same test program again. The test's name selects this test, and
        // runRecoveryJournal's check sees --hold-journal and the folder.
        holder.start(QCoreApplication::applicationFilePath(),
                     {u"TestRecoveryJournal"_s, u"--hold-journal"_s, journalFolder()});
        // Waits up to 20 s for the helper to print "ready".
        QVERIFY(holder.waitForReadyRead(20000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("ready"));
        const QStringList itsFiles = QDir(journalFolder()).entryList(QDir::Files);
        QCOMPARE(itsFiles.size(), 3); // lock, event, log

        {
            // This run's own journal works beside the held one. Recording and clearing a log
            // leaves only this run's lock.
            RecoveryJournal mine(journalFolder(), clock);
            QVERIFY(mine.takeLeftovers().journals.empty());
            mine.recordUnsavedLog(u"0.00"_s, {}, {});
            mine.clearUnsavedLog();
            // Its lock no longer names it: it still holds it, so it is not taken either.
            const QString lock =
                QDir(journalFolder()).filePath(itsFiles.filter(u".lock"_s).front());
            writeFile(lock, "overwritten\n");
            // A minute-old lock that names nobody would count as stale if no program held it. Here
            // the helper still holds it.
            setAge(lock, 60);
            QVERIFY(mine.takeLeftovers().journals.empty());
        }
        // Every file of the held journal must still be there after this run's journal has gone.
        for (const QString& name : itsFiles)
            QVERIFY2(QFile::exists(QDir(journalFolder()).filePath(name)), qPrintable(name));

        // Killed, it leaves its lock behind; its program no longer runs, so it is offered.
        holder.kill();
        QVERIFY(holder.waitForFinished(20000));
        const Offered offered = offeredIn(journalFolder());
        QCOMPARE(offered.journals, 1);
        QVERIFY(offered.runningEvent);
        QCOMPARE(offered.runningEvent->fileName, u"held.dat"_s);
        QCOMPARE(offered.runningEvent->start, at(8));
        QVERIFY(offered.unsavedLog);
        QCOMPARE(offered.unsavedLog->logBytes, LogFile::toBytes(u"40.00"_s, someRows));
    }

    // A file of a journal that does not read is moved aside, named in what the journal tells,
    // and the rest of the journal is offered; the next start meets it no more. Nothing is opened
    // that could block or never end.
    void filesThatDoNotReadAreSetAsideAndTheRestOffered_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Every "bytes" row shares this reason. Only the too-large row and the entries that are
        // not regular files carry others.
        const QString& damaged = StringTable::recordDoesNotRead();
        const auto row = [&](const char* name, const char* suffix, const QByteArray& bytes) {
            QTest::newRow(name) << QString::fromLatin1(suffix) << u"bytes"_s << bytes << damaged;
        };
        row("empty event", ".running", {});
        row("event not JSON", ".running", "start=9:00\n");
        row("log record as an event", ".running",
            R"({"record":"unsaved log","writtenAt":1})"
            "\n");
        row("event without its rate", ".running",
            R"({"record":"running event","start":1,"lastSeen":1})");
        row("event starting at no time", ".running",
            R"({"record":"running event","start":"x","rate":"1","lastSeen":1})");
        row("event cut inside its line", ".running",
            RecoveryRecords::toBytes(aRunningEvent()).chopped(9));
        row("log without its line end", ".unsaved", R"({"record":"unsaved log","writtenAt":1})");
        row("log without its time", ".unsaved",
            "{\"record\":\"unsaved log\"}\nTarnby Data File\r\n");
        // One byte over largestRunningEvent must be refused before it is parsed.
        QTest::newRow("event too large")
            << u".running"_s << u"bytes"_s
            << QByteArray(RecoveryJournal::largestRunningEvent + 1, ' ')
            << StringTable::tooLargeToRead();
        QTest::newRow("event that is a pipe")
            << u".running"_s << u"pipe"_s << QByteArray() << StringTable::isNotARegularFile();
        QTest::newRow("log that is a pipe")
            << u".unsaved"_s << u"pipe"_s << QByteArray() << StringTable::isNotARegularFile();
        QTest::newRow("event that is a folder")
            << u".running"_s << u"folder"_s << QByteArray() << StringTable::isNotARegularFile();
        // A link is refused as a link, so its target is never opened. Reading /dev/zero would
        // never end, and the missing target shows the link itself is what counts.
        QTest::newRow("log linked to an endless device")
            << u".unsaved"_s << u"link"_s << QByteArray("/dev/zero") << StringTable::isALink();
        QTest::newRow("event linked to a missing file")
            << u".running"_s << u"link"_s << QByteArray("/nonexistent/x") << StringTable::isALink();
    }
    void filesThatDoNotReadAreSetAsideAndTheRestOffered() {
        QFETCH(QString, suffix);
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // The other record of the same "1-gone" journal is written whole beside the damaged entry.
        const QString damaged = QDir(journalFolder()).filePath(u"1-gone"_s + suffix);
        makeEntry(damaged, kind, bytes);
        // Beside it, the journal's other record, whole.
        const bool eventDamaged = suffix == u".running";
        if (eventDamaged)
            writeFile(QDir(journalFolder()).filePath(u"1-gone.unsaved"_s),
                      RecoveryRecords::unsavedLogBytes(u"work.dat"_s, at(9), u"40.00"_s, someRows));
        else
            writeFile(QDir(journalFolder()).filePath(u"1-gone.running"_s),
                      RecoveryRecords::toBytes(aRunningEvent()));

        RecoveryJournal journal(journalFolder(), clock);
        {
            const Leftovers leftovers = journal.takeLeftovers();
            QCOMPARE(leftovers.journals.size(), 1u);
            QCOMPARE(leftovers.journals.front().runningEvent().has_value(), !eventDamaged);
            QCOMPARE(leftovers.journals.front().unsavedLog().has_value(), eventDamaged);
            QCOMPARE(leftovers.setAside.size(), 1);
            const SetAsideFile& file = leftovers.setAside.front();
            QCOMPARE(file.path, damaged);
            QCOMPARE(file.reason, reason);
            QCOMPARE(file.movedTo, damaged + u".damaged"_s);
            // Nothing is left at the old path, since the entry was moved.
            QCOMPARE(RegularFileReader::kindOf(damaged), RegularFileReader::Kind::Nothing);
            // A moved link may point nowhere, in which case exists() is false, so isSymLink() is
            // checked first.
            QVERIFY(QFileInfo(file.movedTo).isSymLink() || QFileInfo::exists(file.movedTo));
        }
        // The second take offers the journal again, with nothing more to set aside.
        const Leftovers again = journal.takeLeftovers();
        QCOMPARE(again.journals.size(), 1u);
        QVERIFY(again.setAside.isEmpty());
    }

    void aJournalWithNothingThatReadsIsNotOfferedAndLeavesNoLock() {
        // A lone "{" record cannot be read, so the journal has nothing left to offer.
        writeFile(QDir(journalFolder()).filePath(u"1-gone.running"_s), "{");
        const Leftovers leftovers = RecoveryJournal(journalFolder(), clock).takeLeftovers();
        QVERIFY(leftovers.journals.empty());
        QCOMPARE(leftovers.setAside.size(), 1);
        // The moved file is all that remains: no lock and no record.
        QCOMPARE(QDir(journalFolder()).entryList(QDir::Files),
                 QStringList{u"1-gone.running.damaged"_s});
    }

    // QLockFile takes over a lock only when it can name its owner: one it cannot read is stale when
    // no program holds it, unless it may be one being made this moment.
    void aLockThatDoesNotNameItsOwner_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("age"); // in seconds
        QTest::addColumn<bool>("offered");
        QTest::newRow("empty, as a power cut leaves it")
            << u"bytes"_s << QByteArray() << 60 << true;
        // These rows are offered even at age 0. Only an empty lock is given time to be written.
        QTest::newRow("garbage") << u"bytes"_s << QByteArray("not a lock\n") << 0 << true;
        QTest::newRow("too long for a lock")
            << u"bytes"_s << QByteArray(100 * 1024, 'x') << 0 << true;
        QTest::newRow("a pipe") << u"pipe"_s << QByteArray() << 0 << true;
        QTest::newRow("empty and new: being made") << u"bytes"_s << QByteArray() << 0 << false;
    }
    void aLockThatDoesNotNameItsOwner() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(int, age);
        QFETCH(bool, offered);
        const QString lock = QDir(journalFolder()).filePath(u"1-gone.lock"_s);
        writeFile(QDir(journalFolder()).filePath(u"1-gone.unsaved"_s),
                  RecoveryRecords::unsavedLogBytes(u"work.dat"_s, at(9), u"40.00"_s, someRows));
        makeEntry(lock, kind, bytes);
        // Ages are set only on regular-file entries.
        if (kind == u"bytes")
            setAge(lock, age);
        // With no journal offered, the lock must be left in place.
        QCOMPARE(offeredIn(journalFolder()).journals, offered ? 1 : 0);
        if (!offered)
            QVERIFY(QFile::exists(lock));
    }

    // The line of the unsaved log's record gives the log's length: a journal cut anywhere in its
    // log says so, also where the cut falls at a line's end.
    void aJournalCutShortSaysSo_data() {
        QTest::addColumn<int>("cut"); // bytes missing at the end
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("whole") << 0 << false;
        QTest::newRow("inside the last comment") << 3 << true;
        // The cut is exactly the last row's final line, so the file still ends at a line end.
        QTest::newRow("at the end of a line") << int(u"\tÜnïcode ☕\r\n"_s.toUtf8().size()) << true;
    }
    void aJournalCutShortSaysSo() {
        QFETCH(int, cut);
        QFETCH(bool, cutShort);
        const QByteArray whole = LogFile::toBytes(u"40.00"_s, someRows);
        QString kept;
        {
            RecoveryJournal journal(journalFolder(), clock);
            journal.recordUnsavedLog(u"40.00"_s, someRows, u"work.dat"_s);
            journal.flush();
            // The path is found through this run's lock, so it must be taken while the journal
            // still exists.
            kept = keptLogPath();
        }
        // Removes `cut` bytes from the end of the kept log.
        QVERIFY(QFile::resize(kept, QFileInfo(kept).size() - cut));

        RecoveryJournal journal(journalFolder(), clock);
        const Leftovers leftovers = journal.takeLeftovers();
        QCOMPARE(leftovers.journals.size(), 1u);
        // The listing and the full read must agree, and the bytes read must be the whole log minus
        // the cut.
        QCOMPARE(leftovers.journals.front().unsavedLog()->cutShort, cutShort);
        const UnsavedLogRecord record = leftovers.journals.front().readUnsavedLog();
        QCOMPARE(record.cutShort, cutShort);
        QCOMPARE(record.logBytes, whole.chopped(cut));
    }

    void aFolderThatCannotBeMadeIsReported() {
        const QString blocker = dir.filePath(u"a file"_s);
        writeFile(blocker, "not a folder");
        // A folder cannot be made under a regular file, so the constructor must throw.
        QVERIFY_THROWS_EXCEPTION(TarnbyError, RecoveryJournal(blocker + u"/recovery"_s, clock));
    }

    // ---------------------------------------------------------------------------------------
    // The writer's thread

    void theNewestRequestForAFileDecidesHowItEnds() {
        const QString one = dir.filePath(u"one"_s);
        const QString two = dir.filePath(u"two"_s);
        BackgroundFileWriter writer;
        // Each round queues a write to `one`, a removal of `two` and a write to `two`. The last
        // request for `one` is a removal, and the last for `two` writes "-49".
        for (int i = 0; i < 50; ++i) {
            writer.write(one, [i] { return QByteArray::number(i); });
            writer.remove(two);
            writer.write(two, [i] { return QByteArray::number(-i); });
        }
        writer.remove(one);
        writer.waitUntilDone();
        QVERIFY(!QFile::exists(one));
        QCOMPARE(contentsOf(two), QByteArray("-49"));
    }

    void aFailedWriteIsToldWithTheFileAndReason() {
        QStringList failures;
        {
            BackgroundFileWriter writer;
            writer.setErrorHandler([&](const QString& message) { failures << message; });
            // The folder does not exist, so the write fails.
            writer.write(dir.filePath(u"missing folder/file"_s), [] { return QByteArray("x"); });
        } // the destructor finishes what was asked
        QCOMPARE(failures.size(), 1);
        // The message must name the path that failed.
        QVERIFY2(failures.front().contains(u"missing folder"), qPrintable(failures.front()));
    }

    // ---------------------------------------------------------------------------------------
    // The keeper

    void theKeeperFollowsTheLogsChanges() {
        LogDocument document(british());
        RecoveryJournal journal(journalFolder(), clock);
        JournalKeeper keeper(document);
        keeper.setJournal(&journal);
        // A delay of 200 ms holds back the changes that are not written at once.
        keeper.setLogDelay(std::chrono::milliseconds(200));
        const QString kept = keptLogPath();

        // The first event logged in a saved log is kept at once, whole; later ones once their
        // command is over, however many rows it changed.
        logEvent(document, {Currency::fromDouble(10), at(9), at(10)}, at(10), {});
        journal.flush();
        const QByteArray first = LogFile::toBytes(document.rateText(), document.rows());
        QCOMPARE(RecoveryRecords::unsavedLogFrom(contentsOf(kept))->logBytes, first);
        // The second event is not in the journal yet: the bytes still match the first.
        logEvent(document, {Currency::fromDouble(10), at(11), at(12)}, at(12), {});
        journal.flush();
        QCOMPARE(RecoveryRecords::unsavedLogFrom(contentsOf(kept))->logBytes, first);
        // Handling events ends the command, which sends the second event to the journal.
        QCoreApplication::processEvents();
        journal.flush();
        QCOMPARE(RecoveryRecords::unsavedLogFrom(contentsOf(kept))->logBytes,
                 LogFile::toBytes(document.rateText(), document.rows()));

        // A change of the rate alone waits for the delay.
        document.saveAs(dir.filePath(u"first.dat"_s));
        document.setRateText(u"12.00"_s);
        QCoreApplication::processEvents();
        journal.flush();
        // Right after the events, the 200 ms delay has not passed yet. QTRY_VERIFY polls until the
        // delayed write arrives.
        QVERIFY(!QFile::exists(kept));
        QTRY_VERIFY(QFile::exists(kept));

        // Saved, it is no longer unsaved.
        document.saveAs(dir.filePath(u"saved.dat"_s));
        journal.flush();
        QVERIFY(!QFile::exists(kept));

        // Changed and reset before the delay ran out: nothing is written.
        logEvent(document, {Currency::fromDouble(10), at(15), at(16)}, at(16), {});
        document.reset();
        // Waits twice the delay, so any pending write would have happened by now.
        QTest::qWait(400);
        journal.flush();
        QVERIFY(!QFile::exists(kept));
    }

    void theKeeperFollowsTiming() {
        LogDocument document(british());
        RecoveryJournal journal(journalFolder(), clock);
        JournalKeeper keeper(document);
        keeper.setJournal(&journal);
        TimingController timing(british(), clock);
        keeper.follow(timing);
        const QString running = keptPath(u".running"_s);

        // The clock reads 9:00, so the first record's "last seen" is 9:00.
        timing.start(TimingSession::started(at(8), Currency::fromDouble(25)));
        journal.flush();
        QCOMPARE(RecoveryRecords::runningEventFrom(contentsOf(running))->lastSeen, at(9));

        // Stopped, the event waits for its dialog with its end as "last seen".
        clock.advanceSeconds(600);
        // 600 s later, the event stops at 9:10.
        const WorkingEvent event = timing.stopAt(clock.now());
        journal.flush();
        QCOMPARE(RecoveryRecords::runningEventFrom(contentsOf(running))->lastSeen, at(9, 10));

        // Its row reaches the journal before the event leaves it.
        logEvent(document, event, event.endTime);
        timing.eventSettled();
        journal.flush();
        QVERIFY(!QFile::exists(running));
        QCOMPARE(RecoveryRecords::unsavedLogFrom(contentsOf(keptLogPath()))->logBytes,
                 LogFile::toBytes(document.rateText(), document.rows()));
    }

    // A user away from the computer while the program dies is offered the event up to when they
    // left: the journal keeps the absence as it begins and lets it go at their return.
    void theKeeperKeepsAnAbsence() {
        // Reports a fixed idle time that the test sets by hand.
        struct Idle : IdleSource {
            qint64 ms = 0;
            std::optional<qint64> idleMs() override { return ms; }
        } idle;
        LogDocument document(british());
        RecoveryJournal journal(journalFolder(), clock);
        JournalKeeper keeper(document);
        keeper.setJournal(&journal);
        TimingController timing(british(), clock);
        timing.setMonotonicClock(clock);
        timing.setIdleSource(&idle);
        timing.setAwayAfterMinutes(10);
        keeper.follow(timing);
        timing.start(TimingSession::started(at(9), Currency::fromDouble(25)));
        const QString running = keptPath(u".running"_s);
        const auto kept = [&] {
            journal.flush();
            return RecoveryRecords::runningEventFrom(contentsOf(running)).value();
        };

        // Away since 9:05, seen at 9:20 and kept by the next tick.
        clock.advanceSeconds(20 * 60);
        idle.ms = 15 * 60000;
        timing.tick();
        timing.tick();
        const std::optional<TDateTime> awaySince = kept().awaySince;
        QVERIFY(awaySince);
        QCOMPARE(DateTimeConversion::toQDateTime(*awaySince).toString(u"hh:mm:ss"), u"09:05:00"_s);
        // The running keeper still holds the journal, so another program is offered nothing.
        QCOMPARE(offeredIn(journalFolder()).journals, 0); // this run still holds it
        // Back: nothing is kept of it any more.
        idle.ms = 0;
        timing.tick();
        timing.tick();
        QCOMPARE(kept().awaySince, std::nullopt);

        // An earlier version's record, without an absence, reads as one without; one whose
        // absence does not read still offers its event.
        RunningEventRecord record = aRunningEvent();
        QCOMPARE(RecoveryRecords::runningEventFrom(RecoveryRecords::toBytes(record))->awaySince,
                 std::nullopt);
        record.awaySince = at(8, 45);
        QCOMPARE(RecoveryRecords::runningEventFrom(RecoveryRecords::toBytes(record))->awaySince,
                 record.awaySince);
        QByteArray damaged = RecoveryRecords::toBytes(record);
        // The key is rewritten so that awaySince holds "soon" and its old value moves under "x".
        damaged.replace("\"awaySince\":", "\"awaySince\":\"soon\",\"x\":");
        const auto read = RecoveryRecords::runningEventFrom(damaged);
        QVERIFY(read);
        QCOMPARE(read->awaySince, std::nullopt);
        QCOMPARE(read->start, record.start);
    }

    // What a crash loses of the event being timed: "last seen" follows the ticks, never more
    // than five seconds behind, and is not written at every tick.
    void lastSeenIsKeptWithinFiveSecondsWhileTiming() {
        LogDocument document(british());
        RecoveryJournal journal(journalFolder(), clock);
        JournalKeeper keeper(document);
        keeper.setJournal(&journal);
        TimingController timing(british(), clock);
        timing.setMonotonicClock(clock);
        keeper.follow(timing);
        timing.start(TimingSession::started(clock.now(), Currency::fromDouble(25)));
        const QString running = keptPath(u".running"_s);

        // 240 ticks of 0.5 s make 120 s. At most 240 / 8 = 30 changes are allowed, one write per 4
        // s on average.
        constexpr int ticks = 240; // two minutes
        int writes = 0;
        TDateTime lastKept = clock.now();
        for (int tick = 0; tick < ticks; ++tick) {
            clock.advanceSeconds(0.5);
            timing.tick();
            journal.flush();
            const TDateTime kept = RecoveryRecords::runningEventFrom(contentsOf(running))->lastSeen;
            // The TDateTime difference is in days, so 86400 turns it into seconds. The 1e-6 allows
            // for floating-point rounding.
            const double behind = (clock.now() - kept) * 86400.0;
            QVERIFY2(behind <= 5.0 + 1e-6, qPrintable(u"%1 s behind"_s.arg(behind)));
            writes += kept != lastKept;
            lastKept = kept;
        }
        QVERIFY2(writes <= ticks / 8, qPrintable(QString::number(writes)));
    }

    // Whatever changes the log, the journal holds the change within a second.
    void everyChangeOfTheLogIsKeptWithinASecond_data() {
        QTest::addColumn<QString>("change");
        for (const char* change : {"event logged", "event edited", "event deleted", "change undone",
                                   "rate typed", "decimal places changed"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void everyChangeOfTheLogIsKeptWithinASecond() {
        QFETCH(QString, change);
        LogDocument document(british());
        RecoveryJournal journal(journalFolder(), clock);
        JournalKeeper keeper(document);
        keeper.setJournal(&journal);
        logEvent(document, {Currency::fromDouble(10), at(9), at(10)}, at(10));
        logEvent(document, {Currency::fromDouble(10), at(11), at(12)}, at(12));
        const auto kept = [&] {
            journal.flush();
            const auto record = RecoveryRecords::unsavedLogFrom(contentsOf(keptLogPath()));
            return record ? record->logBytes : QByteArray();
        };
        // Waits until both events are kept, so the change below starts from a journal in step with
        // the document.
        QTRY_COMPARE(kept(), LogFile::toBytes(document.rateText(), document.rows()));

        LogHistory& history = historyOf(document);
        if (change == u"event logged")
            logEvent(document, {Currency::fromDouble(10), at(13), at(14)}, at(14));
        else if (change == u"event edited")
            history.editEvent(0, {Currency::fromDouble(20), at(9), at(10)}, u"edited"_s);
        else if (change == u"event deleted")
            history.deleteRows({0});
        else if (change == u"change undone")
            history.undo();
        else if (change == u"rate typed")
            document.setRateText(u"12.00"_s);
        else
            document.setDecimalPlaces(3);
        const QByteArray changed = LogFile::toBytes(document.rateText(), document.rows());
        QElapsedTimer waited;
        waited.start();
        QTRY_COMPARE_WITH_TIMEOUT(kept(), changed, 1000);
        // The elapsed time is checked again because QTRY_COMPARE_WITH_TIMEOUT may return a little
        // after its timeout.
        QVERIFY(waited.elapsed() <= 1000);
    }

    void aJournalThatCannotBeWrittenIsToldOnce() {
        LogDocument document(british());
        RecoveryJournal journal(journalFolder(), clock);
        JournalKeeper keeper(document);
        keeper.setJournal(&journal);
        QSignalSpy failed(&keeper, &JournalKeeper::keepingFailed);
        // Without its folder, every write of the journal fails.
        QVERIFY(QDir(journalFolder()).removeRecursively());

        for (int hour = 9; hour < 12; ++hour) {
            logEvent(document, {Currency::fromDouble(10), at(hour), at(hour + 1)}, at(hour), {});
            QCoreApplication::processEvents();
            journal.flush();
            QCoreApplication::processEvents();
        }
        // Three failing events must raise keepingFailed once, with a non-empty message.
        QCOMPARE(failed.count(), 1);
        QVERIFY(!failed.front().front().toString().isEmpty());
    }

    void theLastGuardKeepsEverythingAtOnce() {
        LogDocument document(british());
        RecoveryJournal journal(journalFolder(), clock);
        JournalKeeper keeper(document);
        keeper.setJournal(&journal);
        TimingController timing(british(), clock);
        keeper.follow(timing);
        timing.start(TimingSession::started(at(8), Currency::fromDouble(25)));
        logEvent(document, {Currency::fromDouble(10), at(7), at(8)}, at(8), {});
        clock.advanceSeconds(45);

        keeper.keepEverythingNow(); // on disk when it returns, without waiting for any delay
        // "Last seen" must already be 9:00:45, the clock after 45 s.
        QCOMPARE(RecoveryRecords::runningEventFrom(contentsOf(keptPath(u".running"_s)))->lastSeen,
                 at(9, 0, 45));
        QVERIFY(RecoveryRecords::unsavedLogFrom(contentsOf(keptLogPath())));

        keeper.clearAll();
        // clearAll removes the records but keeps this run's lock.
        QCOMPARE(QDir(journalFolder()).entryList(QDir::Files).size(), 1); // only the lock
    }

private:
    // The one file of this run's journal with `suffix`, whether it exists yet or not.
    QString keptPath(const QString& suffix) const {
        // Finds this run's journal by its lock. If there is not exactly one lock, the path is
        // empty.
        const QStringList locks = QDir(journalFolder()).entryList({u"*.lock"_s}, QDir::Files);
        if (locks.size() != 1)
            return {};
        // completeBaseName strips only ".lock", which leaves the journal's name for the suffix.
        return QDir(journalFolder()).filePath(QFileInfo(locks.front()).completeBaseName() + suffix);
    }
    QString keptLogPath() const { return keptPath(u".unsaved"_s); }
};

namespace {

// Run as the other program holding a journal too (`--hold-journal FOLDER`), or as the test.
int runRecoveryJournal(int argc, char** argv) {
    // Three arguments with the flag first mean this process is the helper, which never returns.
    if (argc == 3 && qstrcmp(argv[1], "--hold-journal") == 0)
        return holdJournal(argc, argv);
    QCoreApplication app(argc, argv);
    TestRecoveryJournal test;
    return QTest::qExec(&test, argc, argv);
}

// Registers the entry point while statics are set up. The flag is never read, which is what
// `[[maybe_unused]]` covers.
[[maybe_unused]] const bool registered = TestRunner::add("TestRecoveryJournal", runRecoveryJournal);

} // namespace

#include "tst_RecoveryJournal.moc"
