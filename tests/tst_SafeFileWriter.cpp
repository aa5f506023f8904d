/*
 * Checks SafeFileWriter on Linux against failures made on purpose. The targets include a pipe, a
 * link to a device and a folder, a file size limit that stops a write partway, and a folder where
 * no new file may be created. errorOf turns a thrown TarnbyError into its message so each test can
 * compare it. TemporaryCacheFolder gives each in-place test its own store for kept copies, and
 * that store must be empty afterwards. The checks look at content, modification time, inode and
 * folder entries to show the old file was restored or never touched.
 */
#include "KeptCopies.h"
#include "TestRunner.h"
#include "core/Errors.h"
#include "core/SafeFileWriter.h"
#include "core/StringTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A missing or unreadable file gives an empty array, which no expected content here equals.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files may grow to at most `bytes` while it lives: a write past it fails with the system's
// "File too large", the way a full disk refuses one, whoever runs the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Ignoring SIGXFSZ matters: otherwise, passing the limit would end the test process
        // instead of failing the write.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered, and the saved pair is put back by the destructor.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

// A failed stat gives 0.
ino_t inodeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Only TarnbyError is caught. An empty result means the write threw nothing, and any other
// exception leaves the test.
QString errorOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const TarnbyError& error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestSafeFileWriter : public QObject {
    Q_OBJECT
private slots:
    void refusesToReplaceWhatIsNoOrdinaryFile_data();
    void refusesToReplaceWhatIsNoOrdinaryFile();
    void inPlaceWritePutsTheOldFileBackOnFailure();
    void inPlaceWriteLeavesTheFileAloneWhenItsOldContentCannotBeKept_data();
    void inPlaceWriteLeavesTheFileAloneWhenItsOldContentCannotBeKept();
    void folderRefusingNewFilesIsWrittenInPlace_data();
    void folderRefusingNewFilesIsWrittenInPlace();
};

void TestSafeFileWriter::refusesToReplaceWhatIsNoOrdinaryFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << u"pipe"_s;
    QTest::newRow("link to a device") << u"device"_s;
    QTest::newRow("folder") << u"folder"_s;
}

void TestSafeFileWriter::refusesToReplaceWhatIsNoOrdinaryFile() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"out.csv"_s);
    if (kind == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == u"device")
        QVERIFY(QFile::link(u"/dev/null"_s, path));
    else
        QVERIFY(QDir(folder.path()).mkdir(u"out.csv"_s));

    const QString message = errorOf([&] { SafeFileWriter::write(path, "a,b\r\n"); });
    QVERIFY2(message.startsWith(u"Cannot create file \"%1\". It is "_s.arg(path)),
             qPrintable(message));
    // The node itself is still there, as it was.
    struct stat status {};
    // lstat is used rather than stat, so for the device case the link itself is inspected and not
    // /dev/null.
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
    if (kind == u"pipe")
        QVERIFY(S_ISFIFO(status.st_mode));
    else if (kind == u"device")
        QVERIFY(S_ISLNK(status.st_mode));
    else
        QVERIFY(S_ISDIR(status.st_mode));
    // Hidden and System entries are listed too, so a leftover temporary file or special node
    // beside out.csv would show up here.
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{u"out.csv"_s});
}

void TestSafeFileWriter::inPlaceWritePutsTheOldFileBackOnFailure() {
    const TemporaryCacheFolder cache;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"log.dat"_s);
    const QByteArray old(1000, 'o');
    // The old file is written before any limit is set, so this write cannot fail for size.
    SafeFileWriter::write(path, old);

    QString message;
    {
        // 4000 bytes leaves room for the old 1000 but not for the 10000 new bytes, so the write
        // fails partway through.
        FileSizeLimit limit(4000);
        message = errorOf([&] { SafeFileWriter::writeInPlace(path, QByteArray(10000, 'n')); });
    }
    QVERIFY2(message.startsWith(u"Cannot write file \"%1\". "_s.arg(path)), qPrintable(message));
    QVERIFY2(message.endsWith(u"The file is as it was before"_s), qPrintable(message));
    QCOMPARE(contentOf(path), old);
    // Whole again, the file needs its copy no longer.
    QCOMPARE(TemporaryCacheFolder::keptFiles(), QStringList());

    // A write that fits replaces the content whole, and leaves no copy behind either.
    SafeFileWriter::writeInPlace(path, "new");
    QCOMPARE(contentOf(path), QByteArray("new"));
    QCOMPARE(TemporaryCacheFolder::keptFiles(), QStringList());
}

// The old content is kept, its marker first, before the file is touched: a write that cannot
// keep them never starts, and the file is left as it was, down to its time of writing.
void TestSafeFileWriter::inPlaceWriteLeavesTheFileAloneWhenItsOldContentCannotBeKept_data() {
    QTest::addColumn<qsizetype>("oldSize");
    QTest::addColumn<int>("limit");
    QTest::newRow("no room for the marker") << qsizetype(1000) << 100;
    QTest::newRow("no room for the copy") << qsizetype(8000) << 4000;
}

void TestSafeFileWriter::inPlaceWriteLeavesTheFileAloneWhenItsOldContentCannotBeKept() {
    QFETCH(qsizetype, oldSize);
    QFETCH(int, limit);
    const TemporaryCacheFolder cache;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"log.dat"_s);
    const QByteArray old(oldSize, 'o');
    writeFile(path, old);
    // A fixed, old modification time: any write to the file would change it, and the check below
    // would catch that.
    const QDateTime written(QDate(2001, 2, 3), QTime(4, 5, 6));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }

    QString message;
    {
        const FileSizeLimit sizeLimit(static_cast<rlim_t>(limit));
        message = errorOf([&] { SafeFileWriter::writeInPlace(path, QByteArray(20000, 'n')); });
    }
    // The expected message nests the kept-copy folder and the system's text for the size error
    // inside the general cannot-write message.
    QCOMPARE(message, StringTable::cannotWriteFile().arg(
                          path, StringTable::oldContentNotKept().arg(KeptCopy::folder(),
                                                                     u"File too large"_s)));
    QCOMPARE(contentOf(path), old);
    QCOMPARE(QFileInfo(path).lastModified(), written);
    QCOMPARE(TemporaryCacheFolder::keptFiles(), QStringList());
}

void TestSafeFileWriter::folderRefusingNewFilesIsWrittenInPlace_data() {
    QTest::addColumn<bool>("namedForTests");
    QTest::newRow("a folder without leave to add files") << false;
    // What the crash harness uses where it cannot make such a folder.
    QTest::newRow("a folder named in TARNBY_TEST_WRITE_IN_PLACE") << true;
}

void TestSafeFileWriter::folderRefusingNewFilesIsWrittenInPlace() {
    QFETCH(bool, namedForTests);
    // The superuser ignores the folder's permissions, so new files could still be created and this
    // case would prove nothing.
    if (!namedForTests && ::geteuid() == 0)
        QSKIP("the superuser may create files in any folder");
    const TemporaryCacheFolder cache;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"log.dat"_s);
    SafeFileWriter::write(path, "old");
    // The inode is taken before the write, so the check afterwards shows the same file was
    // rewritten and not replaced by a new one.
    const ino_t inode = inodeOf(path);
    QString message;
    if (namedForTests) {
        // The variable is cleared right after the write, so later rows and tests run without it.
        qputenv("TARNBY_TEST_WRITE_IN_PLACE", QFile::encodeName(folder.path()));
        message = errorOf([&] { SafeFileWriter::write(path, "new content"); });
        qunsetenv("TARNBY_TEST_WRITE_IN_PLACE");
    } else {
        // Read and search only: log.dat inside can still be opened and written, but nothing new
        // can be created beside it.
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
        message = errorOf([&] { SafeFileWriter::write(path, "new content"); });
        // Write permission is given back so QTemporaryDir can delete the folder.
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QCOMPARE(message, QString());
    QCOMPARE(contentOf(path), QByteArray("new content"));
    QCOMPARE(inodeOf(path), inode);
    // Only log.dat may remain, which shows that no temporary or kept file was left in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"log.dat"_s});
    QCOMPARE(TemporaryCacheFolder::keptFiles(), QStringList());
}

TARNBY_TEST_GUILESS_MAIN(TestSafeFileWriter)
#include "tst_SafeFileWriter.moc"
