/*
 * Tests the recovery of in-place writes that ended unfinished. Each case leaves a target file cut
 * short, a kept copy of its old bytes and a marker, then lets InterruptedWrites::take scan
 * KeptCopy::folder(). It also checks that SafeFileWriter::writeInPlace settles an earlier record,
 * and it runs the built program under a file size limit with a second run reporting what was left.
 * init and cleanup give each test row a fresh TemporaryCacheFolder, while m_dir is shared by all
 * rows and its files are rewritten under the same names.
 */
#include "KeptCopies.h"
#include "TestFiles.h"
#include "TestRunner.h"
#include "core/InPlaceMarker.h"
#include "core/InterruptedWrites.h"
#include "core/LogFile.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"
#include "core/Version.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// 17 bytes times 50 is 850 bytes, and 32 bytes times 100 is 3200. The two contents differ, so any
// whole file shows which one it holds.
const QByteArray oldContent = QByteArray("an older export\r\n").repeated(50);
const QByteArray newContent = QByteArray("the export as it was to become\r\n").repeated(100);

// A missing file reads as "<missing>" rather than empty, so a failed comparison shows why.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The marker's file name is in the form keptFiles() lists, so the two can be compared.
QString markerOf(const QString& copy) {
    return QFileInfo(InPlaceMarker::pathFor(copy)).fileName();
}

} // namespace

// What a write in place that ended unfinished left, as the next start finds it: offered while
// the file may be incomplete, settled quietly once it is whole, never while its write goes on.
class TestInterruptedWrites : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The program's own names, so the copies' folder is where the real program keeps them.
        QCoreApplication::setOrganizationName(QString::fromUtf8(TarnbyVersion::companyName));
        QCoreApplication::setApplicationName(StringTable::applicationTitle);
    }
    // A fresh cache folder for each row, so nothing kept by one row is seen by the next.
    void init() {
        m_cache.emplace();
        QVERIFY(m_dir.isValid());
    }
    // Drops the TemporaryCacheFolder made in init, before the next row makes another.
    void cleanup() { m_cache.reset(); }

    // The file is cut to 10 bytes with its copy whole. That is offered and kept, and it still is
    // with the copy gone (marker only left) or the file gone. A file that is whole again, new or
    // old, is not offered, and its marker and copy go. A marker still held by a live program is
    // skipped and kept.
    void onlyAFileThatMayBeIncompleteIsOffered_data() {
        QTest::addColumn<QString>("since");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("copyIsWhole");
        QTest::addColumn<bool>("kept");
        QTest::newRow("nothing") << u"nothing"_s << true << true << true;
        QTest::newRow("the copy deleted") << u"copy deleted"_s << true << false << false;
        QTest::newRow("the file deleted") << u"file deleted"_s << true << true << true;
        // A kill after the last byte, before the copy went; or before the first.
        QTest::newRow("the file whole") << u"file whole"_s << false << false << false;
        QTest::newRow("the file as it was") << u"file as it was"_s << false << false << false;
        QTest::newRow("its program still writing") << u"held"_s << false << false << true;
    }
    void onlyAFileThatMayBeIncompleteIsOffered() {
        QFETCH(QString, since);
        QFETCH(bool, offered);
        QFETCH(bool, copyIsWhole);
        QFETCH(bool, kept);
        const QString target = path(u"week.csv"_s);
        const QString copy = leaveUnfinishedWrite(target, oldContent, newContent, 10);
        // Holding the marker stands for the interrupted program still running. The hold lasts
        // until the test returns, past both take() calls.
        std::optional<InPlaceMarker> writing;
        if (since == u"copy deleted")
            QVERIFY(QFile::remove(copy));
        else if (since == u"file deleted")
            QVERIFY(QFile::remove(target));
        else if (since == u"file whole")
            writeFile(target, newContent);
        else if (since == u"file as it was")
            writeFile(target, oldContent);
        else if (since == u"held")
            writing = InPlaceMarker::takeIfUnheld(InPlaceMarker::pathFor(copy));

        std::vector<InterruptedWrite> writes = InterruptedWrites::take(KeptCopy::folder());
        QCOMPARE(int(writes.size()), offered ? 1 : 0);
        if (offered) {
            QCOMPARE(writes.front().record().target, target);
            QCOMPARE(writes.front().record().copy, copy);
            QCOMPARE(writes.front().copyIsWhole(), copyIsWhole);
            // Another program starting meanwhile finds it taken.
            QVERIFY(InterruptedWrites::take(KeptCopy::folder()).empty());
        }
        // Releasing the taken writes must leave their marker and copy in place; only then are the
        // folder's files compared.
        writes.clear();
        QStringList left =
            kept ? QStringList{markerOf(copy), QFileInfo(copy).fileName()} : QStringList();
        if (since == u"copy deleted")
            left = {markerOf(copy)};
        QCOMPARE(TemporaryCacheFolder::keptFiles(), left);
        if (kept)
            QCOMPARE(bytesOf(copy), oldContent);
    }

    // A marker whose own write died (the ".part" file with cut-off JSON) is not offered and is
    // removed, leaving the folder empty.
    void aMarkerLeftHalfMadeGoes() {
        const QString halfMade =
            InPlaceMarker::pathFor(KeptCopy::folder() + u"/x.csv"_s) + u".part"_s;
        // The folder may not exist yet in a fresh cache, and the marker file needs it.
        QVERIFY(QDir().mkpath(KeptCopy::folder()));
        writeFile(halfMade, "{\"record\":");
        QVERIFY(InterruptedWrites::take(KeptCopy::folder()).empty());
        QCOMPARE(TemporaryCacheFolder::keptFiles(), QStringList());
    }

    // A later write of the file stands for an earlier one that left it whole; one that left it
    // damaged keeps its copy, the only whole one, until the user decides.
    void aLaterWriteSettlesOnlyAnEarlierOneThatLeftTheFileWhole_data() {
        // Writing all 3200 bytes leaves the file whole; 10 bytes leaves it cut short.
        QTest::addColumn<qsizetype>("written");
        QTest::addColumn<bool>("settled");
        QTest::newRow("left whole") << newContent.size() << true;
        QTest::newRow("left cut short") << qsizetype(10) << false;
    }
    void aLaterWriteSettlesOnlyAnEarlierOneThatLeftTheFileWhole() {
        QFETCH(qsizetype, written);
        QFETCH(bool, settled);
        const QString target = path(u"week.csv"_s);
        const QString copy = leaveUnfinishedWrite(target, oldContent, newContent, written);
        SafeFileWriter::writeInPlace(target, "a later export\r\n");
        QCOMPARE(bytesOf(target), QByteArray("a later export\r\n"));
        const QStringList left =
            settled ? QStringList() : QStringList({markerOf(copy), QFileInfo(copy).fileName()});
        QCOMPARE(TemporaryCacheFolder::keptFiles(), left);
    }

    // The real program, killed by the file size limit (as `ulimit -f` sets it) while it exports
    // into a folder that takes no new files: at each stage the export is the whole old file,
    // the whole new one, or cut short with its old content kept, which the next command names.
    void theProgramKilledWhileExportingInPlace_data() {
        QTest::addColumn<qsizetype>("oldSize");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("left");
        QTest::newRow("while making the marker") << qsizetype(100) << 100 << u"old"_s;
        QTest::newRow("while keeping the copy") << qsizetype(8000) << 4000 << u"old"_s;
        QTest::newRow("while rewriting the file") << qsizetype(100) << 4000 << u"kept"_s;
        QTest::newRow("not at all") << qsizetype(100) << 0 << u"new"_s;
    }
    // Each row tells apart a target left old, left new, or cut short with its copy kept. The rows
    // differ only in the old size and the byte limit on the export process.
    void theProgramKilledWhileExportingInPlace() {
        QFETCH(qsizetype, oldSize);
        QFETCH(int, limit);
        QFETCH(QString, left);
        const QString log = path(u"week.dat"_s);
        const QString output = path(u"week.csv"_s);
        // 500 identical rows make an export longer than 4000 bytes, so the "rewriting" row is cut
        // exactly at the limit.
        LogFile::writeFile(
            log, u"40.00"_s,
            EventRows(500, EventRow({u"13/02/2005"_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s,
                                     u"40.00"_s, u"60.00"_s, u"Site visit"_s})));
        // All 'o' bytes, so the old file can never start with the CSV header the export writes.
        const QByteArray old(oldSize, 'o');
        writeFile(output, old);

        QProcess exporting;
        exporting.setProcessEnvironment(environment());
        // Runs in the child before the program starts. SIGXFSZ goes back to its default, so
        // exceeding the limit kills the process (CrashExit) instead of making the write fail. Soft
        // and hard limits are both set. A limit of 0 sets none, since it would forbid any write.
        exporting.setChildProcessModifier([limit] {
            std::signal(SIGXFSZ, SIG_DFL);
            if (limit > 0) {
                const rlimit size{rlim_t(limit), rlim_t(limit)};
                setrlimit(RLIMIT_FSIZE, &size);
            }
        });
        exporting.start(programPath(), {u"--export"_s, log, output});
        QVERIFY(exporting.waitForFinished(60000));
        QCOMPARE(exporting.exitStatus(), limit > 0 ? QProcess::CrashExit : QProcess::NormalExit);

        // A second start of the program, with the same environment, reports on stderr what the
        // killed export left.
        QProcess next;
        next.setProcessEnvironment(environment());
        next.start(programPath(), {u"--totals"_s, log});
        QVERIFY(next.waitForFinished(60000));
        const QString note = QString::fromUtf8(next.readAllStandardError());
        const QByteArray content = bytesOf(output);
        // When the target is whole, old or new, nothing is kept and nothing is reported.
        if (left == u"old" || left == u"new") {
            QCOMPARE(content.startsWith("Date,Start,End"), left == u"new");
            if (left == u"old")
                QCOMPARE(content, old);
            QCOMPARE(note, QString());
            QCOMPARE(TemporaryCacheFolder::keptFiles(), QStringList());
            return;
        }
        const QStringList kept = TemporaryCacheFolder::keptFiles();
        QCOMPARE(kept.size(), 2);
        // keptFiles() lists the marker before the copy, so the last name is the copy.
        const QString copy = QDir(KeptCopy::folder()).filePath(kept.back()); // after its marker
        // The write stopped exactly at the size limit, e.g. 4000 bytes.
        QCOMPARE(content.size(), qsizetype(limit));
        QCOMPARE(bytesOf(copy), old);
        QVERIFY2(note.startsWith(u"Tarnby ended while it was writing \"%1\" ("_s.arg(output)),
                 qPrintable(note));
        QVERIFY2(note.endsWith(u"), so the file may be incomplete. What it held before is kept "
                               u"in \"%1\". Start Tarnby's window to put it back.\n"_s.arg(copy)),
                 qPrintable(note));
    }

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Without DISPLAY the program runs with no window. LC_ALL fixes the locale of the output and
    // the note. XDG_CACHE_HOME is passed on explicitly, so the child uses this process's cache
    // folder. m_dir is handed over in TARNBY_TEST_WRITE_IN_PLACE for the export into it to go in
    // place.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"DISPLAY"_s);
        environment.insert(u"LC_ALL"_s, u"en_GB.UTF-8"_s);
        environment.insert(u"XDG_CACHE_HOME"_s, qEnvironmentVariable("XDG_CACHE_HOME"));
        environment.insert(u"TARNBY_TEST_WRITE_IN_PLACE"_s, m_dir.path());
        return environment;
    }
    // Without the built program no row can run, so the whole run stops.
    static QString programPath() {
        const QString program = qEnvironmentVariable("TARNBY_PROGRAM");
        if (program.isEmpty())
            qFatal("TARNBY_PROGRAM names the built program");
        return program;
    }

    // Optional so that init can make it and cleanup can drop it for each row.
    std::optional<TemporaryCacheFolder> m_cache;
    QTemporaryDir m_dir;
};

TARNBY_TEST_GUILESS_MAIN(TestInterruptedWrites)
#include "tst_InterruptedWrites.moc"
