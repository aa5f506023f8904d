/*
 * Checks the exporter that writes a log's rows as a text table with every field quoted and lines
 * ending in CRLF. The tests cover the bytes of a worked example, the separator chosen from the
 * file name's extension, quoting and line-break rules, UTF-8 with no byte-order mark, long logs,
 * and reported failures. exportBytes and tableBytes give the bytes in memory. exportToFile writes
 * them, or throws TarnbyError with a message naming the full native path and the system's reason.
 * On Unix, a lowered file size limit makes a write fail partway, to show the earlier file
 * survives.
 */
#include "TestFiles.h"
#include "TestRunner.h"
#include "WorkedExampleLog.h"
#include "core/LogExporter.h"

#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
#endif

namespace {

// On failure this returns a marker text instead of throwing, so the QCOMPARE that uses it fails
// with the file name shown.
QByteArray readFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<" + fileName.toUtf8() + " cannot be read>";
    return file.readAll();
}

// The message a failed export shows, or an empty string when it did not fail.
QString exportError(const QString& fileName, const EventRows& rows) {
    // Only TarnbyError is turned into a message. Any other exception passes out and fails the
    // test.
    try {
        LogExporter::exportToFile(fileName, rows);
    } catch (const TarnbyError& error) {
        return error.message();
    }
    return {};
}

#ifdef Q_OS_UNIX
// Makes every write past `limit` bytes fail, as a full disk would, for as long as it lives.
class FileSizeLimit {
public:
    // Saves the current limit and the SIGXFSZ handler, then ignores that signal. With the signal
    // ignored, a write past the limit fails with EFBIG instead of ending the process. Only the
    // soft limit is lowered. isActive reports whether the lowering succeeded.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        m_active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Puts back the saved limit and handler, whether or not the lowering took effect.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    bool isActive() const { return m_active; }

private:
    // The limits in force before this object lowered the soft one.
    rlimit m_saved{};
    // The handler SIGXFSZ had before it was set to be ignored.
    void (*m_savedHandler)(int) = nullptr;
    // Whether setrlimit accepted the lowered limit.
    bool m_active = false;
};
#endif

} // namespace

class TestLogExporter : public QObject {
    Q_OBJECT
private slots:
    void workedExampleByteForByte_data();
    void workedExampleByteForByte();
    void separatorFollowsExtensionOnly_data();
    void separatorFollowsExtensionOnly();
    void fieldsAreTheRowTextsQuoted_data();
    void fieldsAreTheRowTextsQuoted();
    void nonAsciiCommentsRoundTripAsUtf8();
    void replacesLongerExistingFile();
    void aLongLogIsWrittenAsItsWholeText();
    void fileThatCannotBeCreatedIsReported_data();
    void fileThatCannotBeCreatedIsReported();
    void failedWriteKeepsExistingFile_data();
    void failedWriteKeepsExistingFile();
};

void TestLogExporter::workedExampleByteForByte_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<char>("separator");

    QTest::newRow("comma") << "week.csv" << ',';
    QTest::newRow("tab") << "week.txt" << '\t';
}

// The second event runs 30 minutes 20 seconds, or 0.5056 h, at 40 an hour: 20.22. Inner quotes are
// doubled, and an empty comment is still written as a quoted field.
void TestLogExporter::workedExampleByteForByte() {
    QFETCH(QString, fileName);
    QFETCH(char, separator);
    // "|" marks where the separator goes; the comma inside the first comment always stays.
    const QByteArray expected = QByteArray("Date|Start|End|Elapsed|Rate|Cost|Comments\r\n"
                                           R"("03/02/2005"|"09:00:00"|"10:30:00"|"01:30:00"|)"
                                           R"("40.00"|"60.00"|"Site visit, ""north"" wing")"
                                           "\r\n"
                                           R"("03/02/2005"|"11:15:00"|"11:45:20"|"00:30:20"|)"
                                           R"("40.00"|"20.22"|"")"
                                           "\r\n")
                                    .replace('|', separator);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(fileName);

    LogExporter::exportToFile(path, workedExampleLog());

    QCOMPARE(readFile(path), expected);
}

// The separator is a comma only when the text after the last dot is csv, in any ASCII case. A name
// that is only ".csv" counts. Dots in folder names, a trailing dot, or a longer extension give a
// tab.
void TestLogExporter::separatorFollowsExtensionOnly_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QChar>("separator");

    const QChar comma(u','), tab(u'\t');
    QTest::newRow("upper case") << "LOG.CSV" << comma;
    QTest::newRow("mixed case") << "Log.CsV" << comma;
    QTest::newRow("lower case in a folder") << "/home/me/report.csv" << comma;
    QTest::newRow("text") << "log.txt" << tab;
    QTest::newRow("data file") << "log.dat" << tab;
    QTest::newRow("csv before the last dot") << "log.csv.txt" << tab;
    QTest::newRow("no extension, dotted folder") << "/home/me/my.files/log" << tab;
    QTest::newRow("dotted folder ending in .csv") << "/home/me/old.csv/log" << tab;
    QTest::newRow("name is the extension alone") << ".csv" << comma;
    QTest::newRow("trailing dot") << "log.csv." << tab;
    QTest::newRow("longer extension") << "log.csvx" << tab;
    // Only A to Z are folded: the long s folds to "s" under Unicode rules, not here.
    QTest::newRow("non-ASCII look-alike") << QStringLiteral("log.c\u017Fv") << tab;
    QTest::newRow("empty") << "" << tab;
}

void TestLogExporter::separatorFollowsExtensionOnly() {
    QFETCH(QString, fileName);
    QFETCH(QChar, separator);
    QCOMPARE(LogExporter::separatorForFileName(fileName), separator);
}

// Each text is quoted, with quote marks inside it doubled. CR and LF each become a space, so CRLF
// gives two spaces. A row gives as many fields as it has texts, while the heading always has
// seven.
void TestLogExporter::fieldsAreTheRowTextsQuoted_data() {
    QTest::addColumn<EventRows>("rows");
    QTest::addColumn<QByteArray>("dataLines");

    QTest::newRow("empty log") << EventRows{} << QByteArray();
    QTest::newRow("extra texts from a data file")
        << EventRows{{u"d"_s, u"s"_s, u"e"_s, u"el"_s, u"r"_s, u"c"_s, u"comment"_s, u"extra 1"_s,
                      u""_s}}
        << QByteArray(R"("d","s","e","el","r","c","comment","extra 1","")"
                      "\r\n");
    QTest::newRow("fewer texts from a data file") << EventRows{{u"d"_s, u"s"_s}}
                                                  << QByteArray(R"("d","s")"
                                                                "\r\n");
    QTest::newRow("texts as the log holds them, never re-formatted")
        << EventRows{{u"3.2.05"_s, u"9:00:00 AM"_s, u"10:30:00 AM"_s, u"01:30:00"_s, u"40"_s,
                      u"60"_s, u"1,5"_s}}
        << QByteArray(R"("3.2.05","9:00:00 AM","10:30:00 AM","01:30:00","40","60","1,5")"
                      "\r\n");
    QTest::newRow("quotes at the edges and in a row")
        << EventRows{{uR"("")"_s, uR"(a"b)"_s, uR"(")"_s}}
        << QByteArray(R"("""""","a""b","""")"
                      "\r\n");
    QTest::newRow("separators stand as they are")
        << EventRows{{u"a\tb"_s, u"c,d"_s}} << QByteArray("\"a\tb\",\"c,d\"\r\n");
    QTest::newRow("a line break inside a field becomes a space, as in the data file")
        << EventRows{{u"c\r\nd"_s, u"e\nf\rg"_s}} << QByteArray("\"c  d\",\"e f g\"\r\n");
}

void TestLogExporter::fieldsAreTheRowTextsQuoted() {
    QFETCH(EventRows, rows);
    QFETCH(QByteArray, dataLines);
    const QByteArray heading = "Date,Start,End,Elapsed,Rate,Cost,Comments\r\n";

    // exportBytes always writes the seven-word heading first, so an empty log gives the heading
    // alone.
    QCOMPARE(LogExporter::exportBytes(rows, u','), heading + dataLines);

    // Any other table, such as the summary's, goes out by the same rules.
    QList<QStringList> lines;
    for (const EventRow& row : rows) {
        QStringList texts;
        for (qsizetype i = 0; i < row.size(); ++i)
            texts << row.at(i);
        lines << texts;
    }
    const QStringList words = {u"Date"_s, u"Start"_s, u"End"_s,     u"Elapsed"_s,
                               u"Rate"_s, u"Cost"_s,  u"Comments"_s};
    // tableBytes with the same heading words and texts must give exactly the bytes exportBytes
    // gave.
    QCOMPARE(LogExporter::tableBytes(words, lines, u','), heading + dataLines);
}

void TestLogExporter::nonAsciiCommentsRoundTripAsUtf8() {
    const QString comment = QStringLiteral("Caf\u00E9 \u2013 Z\u00FCrich \u6771\u4EAC \U0001F600");
    const QByteArray bytes = LogExporter::exportBytes({{u"03/02/2005"_s, comment}}, u'\t');

    // With no byte-order mark, the output begins with the heading's first word.
    QVERIFY2(bytes.startsWith("Date\t"), "no byte-order mark");
    // Skips past the heading's CRLF and decodes the rest as UTF-8, which must return the comment
    // unchanged.
    QCOMPARE(QString::fromUtf8(bytes.sliced(bytes.indexOf("\r\n") + 2)),
             u"\"03/02/2005\"\t\""_s + comment + u"\"\r\n"_s);
}

void TestLogExporter::replacesLongerExistingFile() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"log.csv"_s);
    // A 10000-byte file is there first. After exporting an empty log, only the heading remains, so
    // the file must be cut short, not overwritten in place.
    writeFile(path, QByteArray(10000, 'x'));

    LogExporter::exportToFile(path, {});

    QCOMPARE(readFile(path), "Date,Start,End,Elapsed,Rate,Cost,Comments\r\n");
}

// A long log is built and written in parts on several threads: the file is still its text,
// every row once, in order.
void TestLogExporter::aLongLogIsWrittenAsItsWholeText() {
    EventRows rows;
    // 123'457 rows, where every thousandth comment holds quotes. The file must match exportBytes
    // for the separator that each name's extension gives.
    for (int i = 0; i < 123'457; ++i)
        rows.append(EventRow{QString::number(i), u"09:00:00"_s,
                             i % 1000 == 0 ? u"a \"quote\""_s : u"plain"_s});
    QTemporaryDir folder;
    for (const QString& name : {u"log.csv"_s, u"log.txt"_s}) {
        const QString path = folder.filePath(name);
        LogExporter::exportToFile(path, rows);
        QCOMPARE(readFile(path),
                 LogExporter::exportBytes(rows, LogExporter::separatorForFileName(path)));
    }
}

void TestLogExporter::fileThatCannotBeCreatedIsReported_data() {
    QTest::addColumn<QString>("subPath");

    // Permissions cannot be relied on to refuse a write (the tests may run as root), so the
    // failures come from the path itself.
    QTest::newRow("folder does not exist") << "missing/log.csv";
    QTest::newRow("name of an existing folder") << "folder.csv";
}

// Creates a folder called folder.csv for the second case. It also records the folder's listing, to
// check afterwards that a failed export created nothing.
void TestLogExporter::fileThatCannotBeCreatedIsReported() {
    QFETCH(QString, subPath);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir(u"folder.csv"_s));
    const QString before = QDir(folder.path()).entryList(QDir::AllEntries).join(u'|');

    // A relative name is reported by its full path, as the user would look for it.
    const QString previous = QDir::currentPath();
    // The working folder is restored before any check, so a failing check cannot leave it changed
    // for later tests.
    QVERIFY(QDir::setCurrent(folder.path()));
    const QString message = exportError(subPath, workedExampleLog());
    const QString fullPath = QDir::toNativeSeparators(QDir::current().absoluteFilePath(subPath));
    QVERIFY(QDir::setCurrent(previous));

    // The message names the full native path in quotes, and the system's reason follows it.
    const QString opening = u"Cannot create file \""_s + fullPath + u"\". "_s;
    QVERIFY2(message.startsWith(opening), qPrintable(message));
    QVERIFY2(message.size() > opening.size(), "the system's reason follows");
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries).join(u'|'), before);
    // Nothing was created inside the folder that the export tried to write as a file.
    QVERIFY(QDir(folder.filePath(u"folder.csv"_s)).isEmpty());
}

void TestLogExporter::failedWriteKeepsExistingFile_data() {
    QTest::addColumn<int>("rowCount");

    // Sizes either side of the 16 KiB a file buffers: the file is written unbuffered, so that
    // both meet the limit in a write whose failure carries the system's reason.
    QTest::newRow("smaller than the write buffer") << 20;
    QTest::newRow("larger than the write buffer") << 2000;
}

// At a limit of 1024 bytes, both the 20-row and the 2000-row exports must fail with the system's
// text for EFBIG. The earlier file's bytes must stay, and no other file, hidden or not, may be
// left in the folder.
void TestLogExporter::failedWriteKeepsExistingFile() {
#ifdef Q_OS_UNIX
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"log.csv"_s);
    const QByteArray previous = "the previous export\r\n";
    writeFile(path, previous);
    QFETCH(int, rowCount);
    const EventRows rows(rowCount, workedExampleLog().first());

    QString message;
    {
        // The limit lives only inside this block, so it is lifted before the file is read back. If
        // QSKIP returns from the test, the destructor still puts the limit back.
        FileSizeLimit limit(1024);
        if (!limit.isActive())
            QSKIP("the file size limit cannot be lowered here");
        message = exportError(path, rows);
    }

    // The reason is the system's for the write that failed, whether the limit was met in the
    // middle of a write or at the start of the next one.
    QCOMPARE(message, u"Cannot write file \""_s + QDir::toNativeSeparators(path) + u"\". "_s +
                          QString::fromLocal8Bit(std::strerror(EFBIG)));
    QCOMPARE(readFile(path), previous);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"log.csv"_s});
#else
    QSKIP("needs a per-process file size limit to make the write fail");
#endif
}

TARNBY_TEST_GUILESS_MAIN(TestLogExporter)
#include "tst_LogExporter.moc"
