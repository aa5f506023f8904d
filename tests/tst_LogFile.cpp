/*
 * Checks how event logs are saved as lines of text and read back: the exact bytes written for a
 * rate and its rows, reading from memory, from Qt devices, from files and in parts on several
 * threads, and the errors each failure gives. It also checks re-formatting of rates and costs for
 * the reader's locale and decimal places, the vote on the decimal separator, and the decoding of
 * each line. Every message is checked against the shared `fileName`, which holds a `%2`
 * placeholder. `exampleLines` and `exampleRows` are one log, as bytes and as the rows it reads as.
 * The devices below feed one failure each into `LogFile::read` or `LogFile::write`. `readFrom`
 * builds each hostile source in a temporary folder, reads it, and puts the fixed name in place of
 * the real path before the folder is removed.
 */
#include "TestFormats.h"
#include "TestRunner.h"
#include "core/DecimalSeparatorVote.h"
#include "core/Errors.h"
#include "core/EventLogModel.h"
#include "core/EventRowFormat.h"
#include "core/LogFile.h"
#include "core/LogFileReadError.h"
#include "core/LogFileReader.h"
#include "core/LongTask.h"
#include "core/RowReformatter.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <new>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A name with a placeholder in it catches messages that fill their placeholders one at a time.
const QString fileName = QStringLiteral("logs/work %2.dat");
// The exact first line of a log. `refusesFilesNotOurs` shows that a first line differing in letter
// case, or with a byte-order mark before it, is refused.
const QByteArray header = "Tarnby Data File - Play with this file at your PERIL";

// Every line gets `lineEnd`, the last one too, so the result always ends with a line end. For
// example {"a", "b"} gives "a\r\nb\r\n", and an empty list gives no bytes at all.
QByteArray linesOf(const QList<QByteArray>& lines, const QByteArray& lineEnd = "\r\n") {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + lineEnd;
    return bytes;
}

// Two events as a British user with two decimal places saves them.
const QList<QByteArray> exampleLines = {
    header,       "40.00",   "12/03/2004",      "\t09:00:00",  "\t10:30:00", "\t01:30:00",
    "\t25.00",    "\t37.50", "\tDesign review", "12/03/2004",  "\t11:15:00", "\t11:45:30",
    "\t00:30:30", "\t40.00", "\t20.33",         "\tPhone call"};

// The rows `exampleLines` read as. Each line beginning with a date starts a row, and each tab-led
// line after it adds one field without its tab. The seven fields are date, start, end, elapsed,
// hourly rate, cost and comment, which is the order that `EventColumn` indexes in the tests below.
const EventRows exampleRows = {{u"12/03/2004"_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s,
                                u"25.00"_s, u"37.50"_s, u"Design review"_s},
                               {u"12/03/2004"_s, u"11:15:00"_s, u"11:45:30"_s, u"00:30:30"_s,
                                u"40.00"_s, u"20.33"_s, u"Phone call"_s}};

// A file saved at four decimal places: its rates and costs change when read at two.
const QList<QByteArray> fourDecimalLines = {header,       "25.1370",    "01/02/2024", "\t09:00:00",
                                            "\t11:00:00", "\t02:00:00", "\t25.1370",  "\t50.2740",
                                            "\tAudit",    "02/02/2024", "\t10:00:00", "\t11:00:00",
                                            "\t01:00:00", "\t10.0050",  "\t10.0050",  "\tCall"};

// The system's text for an error number, as a failed file operation reports it.
QString systemReason(int error) {
    // `strerror` gives its text in the local 8-bit encoding, hence `fromLocal8Bit`. Tests compare
    // whole messages against this text, so it has to match the reason that the code under test
    // reports.
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file on a disk with `room` bytes free, taking at most `piece` bytes a write as a real file
// does when the disk is nearly full. Past the room a write fails with the system's reason.
class FillingDevice : public QIODevice {
public:
    // Opens itself, so a test can hand the device straight to `LogFile::write`.
    FillingDevice(qint64 room, qint64 piece) : m_room(room), m_piece(piece) {
        open(QIODevice::WriteOnly);
    }
    // Every byte accepted so far, in order. A failed save is checked against the prefix of the
    // expected bytes that fitted.
    QByteArray written;

protected:
    // Write-only: a read reports an error.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // A write fails only once the room is already used up. A write larger than the room left
        // is cut short and succeeds, just as a real file accepts a partial write.
        if (m_room == 0) {
            setErrorString(systemReason(ENOSPC));
            return -1;
        }
        // Example: with a room of 5, a piece of 7 and a write of 10 bytes, 5 are taken. The next
        // call then finds no room and fails with ENOSPC.
        const qint64 taken = std::min({size, m_room, m_piece});
        written.append(data, taken);
        m_room -= taken;
        return taken;
    }

private:
    // Bytes still free. It only falls.
    qint64 m_room;
    // The most that any single write takes.
    qint64 m_piece;
};

// A file that claims a size without holding the bytes, and counts how often it was read.
class SizedDevice : public QIODevice {
public:
    // Reports `size` but holds no bytes. Each read returns 0, so a reader that goes ahead sees the
    // data end at once.
    explicit SizedDevice(qint64 size) : m_size(size) { open(QIODevice::ReadOnly); }
    qint64 size() const override { return m_size; }
    // `hostileFiles` reads this count: 0 proves a file was refused on its reported size alone.
    int reads = 0;

protected:
    // Counts each call before reporting that no data is left.
    qint64 readData(char*, qint64) override {
        ++reads;
        return 0;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_size;
};

// A device whose every read or write finds no memory left.
class MemoryLessDevice : public QIODevice {
public:
    // Opened in the mode given, so one class serves both the read test and the save test.
    explicit MemoryLessDevice(OpenMode mode) { open(mode); }

protected:
    // The `bad_alloc` leaves the read call itself. `runningOutOfMemoryNamesTheCommand` expects
    // `LogFile` to turn it into a `TarnbyError` that names the file.
    qint64 readData(char*, qint64) override { throw std::bad_alloc(); }
    qint64 writeData(const char*, qint64) override { throw std::bad_alloc(); }
};

// What the hostile files below stand in.
enum class Source { Bytes, Fifo, Folder, LinkToDevice, DeviceOverLimit, DeviceAtLimit };

// The message reading gives, or an empty string when it succeeds; `content` is what the log
// then holds.
QString readFrom(Source source, const QByteArray& bytes, LogFileContent& content,
                 int& deviceReads) {
    // The folder and everything in it are removed when this function returns. For that reason
    // `content` is filled here and not read lazily afterwards.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hostile.dat"));
    try {
        switch (source) {
        // A test file that could not be written returns a text that no expected message holds, so
        // the row fails and is not mistaken for a pass.
        case Source::Bytes: {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return QStringLiteral("<test file not written>");
            file.close();
            break;
        }
        // Only Unix data rows use this source, and they are built only where `mkfifo` exists.
        case Source::Fifo:
#ifdef Q_OS_UNIX
            // A named pipe with owner-only read and write. Opening it for reading could block, so
            // it must be refused before it is opened.
            if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
                return QStringLiteral("<no FIFO>");
#endif
            break;
        case Source::Folder:
            // A folder that carries the file's name, so `readFile` is given a path that is a
            // directory.
            QDir(folder.path()).mkdir(QStringLiteral("hostile.dat"));
            break;
        case Source::LinkToDevice:
            // A link to a device that never ends. Reading it would never finish, so it has to be
            // refused from the kind of file the link leads to.
            QFile::link(QStringLiteral("/dev/zero"), path);
            break;
        case Source::DeviceOverLimit:
        // Neither of these sources touches the disk. The device only reports a size, so the 2 GiB
        // limit can be checked without 2 GiB of data.
        case Source::DeviceAtLimit: {
            SizedDevice device(LogFile::maximumFileSize +
                               (source == Source::DeviceOverLimit ? 1 : 0));
            // The guard also runs when `read` throws, so `deviceReads` is set on the way out to
            // the catch below as well.
            const auto recordReads = qScopeGuard([&] { deviceReads = device.reads; });
            content = LogFile::read(device, fileName, british(), 2);
            return {};
        }
        }
        // The bytes, pipe, folder and link sources all end up here, read through the path.
        content = LogFile::readFile(path, british(), 2);
    } catch (const TarnbyError& error) {
        // The path is the temporary folder's: the message names it as the file name.
        return QString(error.message()).replace(path, fileName);
    }
    return {};
}

} // namespace

// Each `_data` slot fills a table of rows, and Qt Test runs the slot of the same name without the
// suffix once for each row.
class TestLogFile : public QObject {
    Q_OBJECT
private slots:
    void writesRowsAsLinesAndReadsThemBackUnchanged_data();
    void writesRowsAsLinesAndReadsThemBackUnchanged();
    void lineEndsOfEveryKindReadAlike_data();
    void lineEndsOfEveryKindReadAlike();
    void largeFileReadsAsOneWhole_data();
    void largeFileReadsAsOneWhole();
    void aFileReadInPartsReadsAsItsBytes_data();
    void aFileReadInPartsReadsAsItsBytes();
    void cancelledReadingStops_data();
    void cancelledReadingStops();
    void hostileFiles_data();
    void hostileFiles();
    void trimsFieldsAndRateButNotDates();
    void refusesFilesNotOurs_data();
    void refusesFilesNotOurs();
    void failureCarriesWhatTheLogHolds_data();
    void failureCarriesWhatTheLogHolds();
    void reopensFourDecimalFileAtTwo();
    void reformatsRateAndCost_data();
    void reformatsRateAndCost();
    void reformatStopsAtShortRow_data();
    void reformatStopsAtShortRow();
    void separatorVote_data();
    void separatorVote();
    void amountsReadWhereverTheyWereWritten_data();
    void amountsReadWhereverTheyWereWritten();
    void unreadableAmountsAreKeptAndCounted();
    void amountsBeyondAnExactAmountAreKeptAsWritten();
    void decodesWindows1252AndUtf8_data();
    void decodesWindows1252AndUtf8();
    void lineBreakInsideTextDoesNotSplitRow();
    void filesAndDevicesNameTheFileOnFailure();
    void failedWriteGivesTheSystemsReason_data();
    void failedWriteGivesTheSystemsReason();
    void writesExactlyTheNameGiven_data();
    void writesExactlyTheNameGiven();
    void runningOutOfMemoryNamesTheCommand();
};

void TestLogFile::writesRowsAsLinesAndReadsThemBackUnchanged_data() {
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<EventRows>("rows");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("two events") << "40.00" << exampleRows << linesOf(exampleLines);
    QTest::newRow("empty log: header and rate only")
        << "12.50" << EventRows() << linesOf({header, "12.50"});
    QTest::newRow("extra texts kept")
        << u"1.00"_s
        << EventRows{{u"d"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"1.00"_s, u"1.00"_s,
                      u"c"_s, u"x"_s, u"y"_s}}
        << linesOf({header, "1.00", "d", "\t09:00:00", "\t10:00:00", "\t01:00:00", "\t1.00",
                    "\t1.00", "\tc", "\tx", "\ty"});
    QTest::newRow("five fields, no comments")
        << u"1.00"_s
        << EventRows{{u"d"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"1.00"_s, u"1.00"_s}}
        << linesOf(
               {header, "1.00", "d", "\t09:00:00", "\t10:00:00", "\t01:00:00", "\t1.00", "\t1.00"});
    QTest::newRow("empty texts")
        << u""_s
        << EventRows{{u"d"_s, u"09:00:00"_s, u"10:00:00"_s, u""_s, u"1.00"_s, u"1.00"_s, u""_s}}
        << linesOf({header, "", "d", "\t09:00:00", "\t10:00:00", "\t", "\t1.00", "\t1.00", "\t"});
}

// Three paths must agree: `toBytes`, `write` to a device, and `read` of those bytes. Reading at
// two decimal places under British settings leaves texts such as "25.00" and "1.00" as they are,
// so the rows come back equal.
void TestLogFile::writesRowsAsLinesAndReadsThemBackUnchanged() {
    QFETCH(QString, rateText);
    QFETCH(EventRows, rows);
    QFETCH(QByteArray, bytes);

    QCOMPARE(LogFile::toBytes(rateText, rows), bytes);
    QByteArray written;
    QBuffer out(&written);
    QVERIFY(out.open(QIODevice::WriteOnly));
    LogFile::write(out, fileName, rateText, rows);
    QCOMPARE(written, bytes);

    QBuffer in(&written);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const LogFileContent content = LogFile::read(in, fileName, british(), 2);
    QCOMPARE(content.rateText, rateText);
    QCOMPARE(content.rows, rows);
}

// The same log with every kind of line end. `chopped(2)` drops only the final "\r\n". "mixed"
// cycles CR LF, LF and CR by line index, so that neighbouring lines end differently.
void TestLogFile::lineEndsOfEveryKindReadAlike_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF") << linesOf(exampleLines, "\r\n");
    QTest::newRow("LF") << linesOf(exampleLines, "\n");
    QTest::newRow("CR") << linesOf(exampleLines, "\r");
    // The rows `read` gives must not depend on whether the last line ends.
    QTest::newRow("last line unended") << linesOf(exampleLines).chopped(2);
    QByteArray mixed;
    for (qsizetype i = 0; i < exampleLines.size(); ++i)
        mixed += exampleLines[i] + QByteArrayList{"\r\n", "\n", "\r"}[i % 3];
    QTest::newRow("mixed") << mixed;
}

void TestLogFile::lineEndsOfEveryKindReadAlike() {
    QFETCH(QByteArray, bytes);
    // This overload reads bytes already held in memory.
    const LogFileContent content = LogFile::read(bytes, fileName, british(), 2);
    QCOMPARE(content.rateText, QStringLiteral("40.00"));
    QCOMPARE(content.rows, exampleRows);
}

void TestLogFile::largeFileReadsAsOneWhole_data() {
    // The index of the row that an empty line follows. Every other row gives a file that must
    // parse whole.
    QTest::addColumn<qsizetype>("emptyLineAfterRow"); // -1 for none
    // A file of several megabytes is read in stretches on several threads.
    QTest::newRow("every row") << qsizetype(-1);
    QTest::newRow("empty line early") << qsizetype(17);
    QTest::newRow("empty line late") << qsizetype(35'003);
}

void TestLogFile::largeFileReadsAsOneWhole() {
    QFETCH(qsizetype, emptyLineAfterRow);
    const QByteArrayList lineEnds = {"\r\n", "\n", "\r", "\n", "\r\n"};
    QByteArray bytes = header + "\r\n40.00\n";
    EventRows rows;
    qsizetype lineNumber = 2;
    qsizetype emptyLineNumber = 0;
    for (qsizetype i = 0; i < 40'000; ++i) {
        // Rows of different lengths and line ends, so the stretches start on every kind.
        QStringList texts = {QString::number(i), u"09:00:00"_s, u"10:00:00"_s,
                             u"01:00:00"_s,      u"1.00"_s,     u"1.00"_s};
        // Row i gets i % 4 extra texts of i % 7 x's each. For i = 7 that is three empty texts,
        // written as three lines holding only a tab.
        for (qsizetype extra = 0; extra < i % 4; ++extra)
            texts.append(QString(int(i % 7), u'x'));
        for (qsizetype t = 0; t < texts.size(); ++t)
            bytes += (t > 0 ? "\t" : "") + texts.at(t).toUtf8() + lineEnds[(i + t) % 5];
        rows.append(texts);
        lineNumber += texts.size();
        if (i == emptyLineAfterRow) {
            bytes += "\r\n";
            // The empty line takes the next number, and the later rows move down by one.
            emptyLineNumber = ++lineNumber;
        }
    }
    try {
        // `parse` is given no locale or decimal places. The rows are compared with the texts
        // exactly as they were written.
        const LogFileContent content = LogFile::parse(bytes, fileName);
        // Reached only when parsing succeeded, which a file with an empty line must not do.
        QCOMPARE(emptyLineAfterRow, -1);
        QCOMPARE(content.rateText, u"40.00"_s);
        QCOMPARE(content.rows.size(), rows.size());
        QCOMPARE(content.rows, rows);
    } catch (const LogFileReadError& error) {
        QVERIFY(emptyLineAfterRow >= 0);
        QCOMPARE(error.message(),
                 u"Line %1 of the file \"logs/work %2.dat\" is empty"_s.arg(emptyLineNumber));
        // The failure carries every row before the empty line: 18 rows when it follows row 17.
        QCOMPARE(error.rows(), rows.first(emptyLineAfterRow + 1));
    }
}

void TestLogFile::aFileReadInPartsReadsAsItsBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    // A decimal comma in the rate line and the amounts makes the separator vote compare as well.
    QByteArray mixed = header + "\r\n40,00\n";
    const QByteArrayList lineEnds = {"\r\n", "\n", "\r", "\n", "\r\n"};
    for (int i = 0; i < 60; ++i) {
        QByteArrayList texts = {
            QByteArray::number(i), "09:00:00", "10:00:00", "01:00:00", "1,00", "1,00"};
        // Each row ends in a comment of up to 24 x's. It is followed by two high bytes on every
        // fifth row and one high byte on the others, so part boundaries land inside and between
        // multi-byte sequences and both decodings are used.
        texts.append(QByteArray(i % 9 * 3, 'x') + (i % 5 == 0 ? "\xc3\xa9" : "\xe9"));
        for (qsizetype t = 0; t < texts.size(); ++t)
            mixed += (t > 0 ? "\t" : "") + texts.at(t) + lineEnds[(i + t) % 5];
    }
    QTest::newRow("every kind of line end") << mixed;
    QTest::newRow("two events") << linesOf(exampleLines);
    QList<QByteArray> longComment = exampleLines;
    // Index 7 is the first event's cost line. It becomes 500 bytes, far longer than the small part
    // sizes below.
    longComment[7] = "\t" + QByteArray(500, 'c');
    QTest::newRow("a comment longer than many parts") << linesOf(longComment);
    QTest::newRow("an empty line late")
        << QByteArray(mixed).insert(mixed.lastIndexOf("\n40\t") + 1, "\r\n");
    QTest::newRow("an empty line early")
        << QByteArray(mixed).insert(mixed.indexOf("\n1\t") + 1, "\n");
    QTest::newRow("a field before the first date") << linesOf({header, "40.00", "\t09:00:00"});
    // Cut 30 bytes before the end, so the last event is incomplete.
    QTest::newRow("cut inside the last event") << mixed.first(mixed.size() - 30);
    // The final line end is lineEnds[(59 + 6) % 5], that is "\r\n". Dropping one byte leaves "\r",
    // which still ends the line.
    QTest::newRow("last line unended, event whole") << mixed.chopped(1);
    QTest::newRow("not a log") << QByteArray("shopping list\r\nbread\r\n");
    QTest::newRow("header only") << header + "\r";
    // A rate line of 300 digits, longer than the small parts.
    QTest::newRow("a long rate line") << linesOf({header, QByteArray(300, '4')});
    QTest::newRow("empty") << QByteArray();
}

// What a large file on disk reads as, a part at a time in stretches, is what its bytes read as
// whole: the same rows, or the same failure with the same rows and words.
void TestLogFile::aFileReadInPartsReadsAsItsBytes() {
    // Turns any outcome into one list: its kind, message or rate, separator vote (with "?" when
    // the vote is undecided) and rows joined by "|". That way a single QCOMPARE covers every case.
    // The handlers are tried in order, so an exception that an earlier handler catches never
    // reaches the `TarnbyError` one.
    QFETCH(QByteArray, bytes);
    const auto outcome = [](const std::function<LogFileContent()>& read) {
        try {
            const LogFileContent content = read();
            return QStringList{u"read"_s, content.rateText,
                               content.separatorVote.decimalSeparator(u'?')} +
                   [&] {
                       QStringList rows;
                       for (const EventRow& row : content.rows)
                           rows << row.toStringList().join(u'|');
                       return rows;
                   }();
        } catch (const LogFileReadError& error) {
            // A failure may come before any rate line, so a missing rate shows as "-".
            QStringList rows{u"partly read"_s, error.message(), error.rateText().value_or(u"-"_s)};
            for (const EventRow& row : error.rows())
                rows << row.toStringList().join(u'|');
            return rows;
        } catch (const NotALogFileError& error) {
            return QStringList{u"not a log"_s, error.message()};
        } catch (const TarnbyError& error) {
            return QStringList{u"failed"_s, error.message()};
        }
    };
    // The outcome of parsing the bytes in one piece is the standard that each part size must meet.
    const QStringList expected = outcome([&] { return LogFile::parse(bytes, fileName); });
    QTemporaryDir folder;
    QFile file(folder.filePath(u"log.dat"_s));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write(bytes), bytes.size());
    // The bytes must reach the file before `parseFile` reads it through the same `QFile`.
    QVERIFY(file.flush());
    // Tiny sizes, down to 1, force cuts at nearly every byte. The default-constructed sizes are
    // checked as well.
    for (const LogFileReader::PartSizes sizes :
         {LogFileReader::PartSizes{1, 1, 3}, LogFileReader::PartSizes{5, 3, 2},
          LogFileReader::PartSizes{64, 16, 4}, LogFileReader::PartSizes{}}) {
        const QStringList read =
            outcome([&] { return LogFileReader::parseFile(file, fileName, nullptr, sizes); });
        QCOMPARE(read, expected);
    }
}

void TestLogFile::cancelledReadingStops_data() {
    QTest::addColumn<bool>("fromDevice");
    QTest::newRow("a file's bytes") << true;
    QTest::newRow("bytes in memory") << false;
}

// A reading that is no longer wanted (the log named at start, when another takes its place)
// stops at its next look instead of reading on.
void TestLogFile::cancelledReadingStops() {
    // Both the device overload and the in-memory overload must stop.
    QFETCH(bool, fromDevice);
    QByteArray bytes = header + "\r\n40.00\r\n";
    // About 2.5 MB of events, so stopping early leaves most of the work undone.
    for (int i = 0; i < 40'000; ++i)
        bytes +=
            "12/03/2004\r\n\t09:00:00\r\n\t10:00:00\r\n\t01:00:00\r\n\t1.00\r\n\t1.00\r\n\tx\r\n";
    TaskProgress progress;
    // Cancelled before reading begins: the first check already finds it, and `SilentAbort` is
    // thrown instead of rows being returned.
    progress.cancel();
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QVERIFY_THROWS_EXCEPTION(SilentAbort,
                             fromDevice ? LogFile::read(device, fileName, british(), 2, &progress)
                                        : LogFile::read(bytes, fileName, british(), 2, &progress));
    // Less than half done shows that reading stopped at an early check and did not run to the end.
    QVERIFY(progress.fraction() < 0.5);
}

void TestLogFile::hostileFiles_data() {
    QTest::addColumn<Source>("source");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<EventRows>("rows");
    QTest::addColumn<QString>("message");

    // Copies a row with its comment changed, leaving the example rows untouched.
    const auto withComment = [](const EventRow& row, const QString& comment) {
        EventRow changed = row;
        changed.set(EventColumn::Comments, comment);
        return changed;
    };
    const auto withRate = [](const QByteArray& rate, const QByteArray& cost) {
        QList<QByteArray> lines = exampleLines;
        lines[6] = "\t" + rate;
        lines[7] = "\t" + cost;
        return linesOf(lines);
    };
    // The expected rows for `withRate`: only the first row changes.
    const auto rowWithRate = [&](const QString& rate, const QString& cost) {
        EventRow row = exampleRows.first();
        row.set(EventColumn::HourlyRate, rate);
        row.set(EventColumn::Cost, cost);
        return EventRows{row, exampleRows.last()};
    };
    // An empty message means the read must succeed.
    const QString noMessage;

    QByteArray nul = linesOf(exampleLines);
    // Two NULs in the comment, one inside it and one at its end. The length is given because a NUL
    // would end a C string early.
    nul.replace("Design review", QByteArray("Design\0review\0", 14));
    // The 17 bytes matched, plus a NUL after the first date.
    nul.replace("40.00\r\n12/03/2004", QByteArray("40.00\r\n12/03/2004\0", 18));
    // The expected rows show each NUL turning into a space. The date keeps its trailing space,
    // since dates are not trimmed, while the comment loses its trailing one.
    QTest::newRow("NUL inside a comment, at the end of a date line")
        << Source::Bytes << nul << u"40.00"_s
        << EventRows{{u"12/03/2004 "_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s, u"25.00"_s,
                      u"37.50"_s, u"Design review"_s},
                     exampleRows.last()}
        << noMessage;

    QList<QByteArray> mixed = exampleLines;
    mixed[8] = "\tCaf\xc3\xa9 cr\xc3\xa8me \xe2\x80\x93 Z\xc3\xbcrich";
    mixed[15] = "\tCaf\xe9 cr\xe8me \x96 Z\xfcrich";
    const QString cafe = QStringLiteral(u"Café crème – Zürich");
    QTest::newRow("UTF-8 line and Windows-1252 line")
        << Source::Bytes << linesOf(mixed) << u"40.00"_s
        << EventRows{withComment(exampleRows.first(), cafe), withComment(exampleRows.last(), cafe)}
        << noMessage;

    // A rate no double holds prices nothing: the row keeps the rate and the cost it was saved
    // with, the cost re-formatted like any other.
    QTest::newRow("NaN rate") << Source::Bytes << withRate("NaN", "37.5") << u"40.00"_s
                              << rowWithRate(u"NaN"_s, u"37.50"_s) << noMessage;
    QTest::newRow("inf rate") << Source::Bytes << withRate("inf", "37.50") << u"40.00"_s
                              << rowWithRate(u"inf"_s, u"37.50"_s) << noMessage;
    QTest::newRow("-INF rate") << Source::Bytes << withRate("-INF", "37.50") << u"40.00"_s
                               << rowWithRate(u"-INF"_s, u"37.50"_s) << noMessage;
    QTest::newRow("rate beyond a double, cost too")
        << Source::Bytes << withRate("1e999", "1e999") << u"40.00"_s
        << rowWithRate(u"1e999"_s, u"1e999"_s) << noMessage;

    // Longer than a stretch of the file that one core reads: a cut falls inside it.
    const QByteArray longComment(3'000'000, 'x');
    QList<QByteArray> huge = exampleLines;
    huge[8] = "\t" + longComment;
    // The comment must come back whole and equal, even though a read stretch ends inside it.
    QTest::newRow("3 MB comment kept whole")
        << Source::Bytes << linesOf(huge) << u"40.00"_s
        << EventRows{withComment(exampleRows.first(), QString::fromLatin1(longComment)),
                     exampleRows.last()}
        << noMessage;

    // Never opened, so none of them can block or run away with the memory.
    const QString notOrdinary =
        u"Cannot open file \"logs/work %2.dat\". It is not an ordinary file but a device, pipe "
        u"or socket"_s;
#ifdef Q_OS_UNIX
    // The pipe and the link are refused with the same message.
    QTest::newRow("FIFO") << Source::Fifo << QByteArray() << QString() << EventRows()
                          << notOrdinary;
    QTest::newRow("link to /dev/zero")
        << Source::LinkToDevice << QByteArray() << QString() << EventRows() << notOrdinary;
#endif
    QTest::newRow("folder") << Source::Folder << QByteArray() << QString() << EventRows()
                            << u"Cannot open file \"logs/work %2.dat\". It is a folder"_s;
    // One byte over `maximumFileSize`. `hostileFiles` checks that the device was never read.
    QTest::newRow("over 2 GiB: refused unread")
        << Source::DeviceOverLimit << QByteArray() << QString() << EventRows()
        << u"Cannot open file \"logs/work %2.dat\". It is larger than 2 GiB, the largest log "
           u"Tarnby opens"_s;
    // Exactly at the limit the file is read. The device gives no bytes, which is why the message
    // says it is empty and not too large.
    QTest::newRow("2 GiB exactly: read")
        << Source::DeviceAtLimit << QByteArray() << QString() << EventRows()
        << u"The file \"logs/work %2.dat\" is empty"_s;
}

void TestLogFile::hostileFiles() {
    QFETCH(Source, source);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    LogFileContent content;
    // -1 is never a real count, so only the device sources change it.
    int deviceReads = -1;
    QCOMPARE(readFrom(source, bytes, content, deviceReads), message);
    if (message.isEmpty()) {
        // `QTEST` compares against the data column named.
        QTEST(content.rateText, "rateText");
        QTEST(content.rows, "rows");
        // What was read saves and reads back as the same log.
        const LogFileContent again =
            LogFile::parse(LogFile::toBytes(content.rateText, content.rows), fileName);
        QCOMPARE(again.rows, content.rows);
    }
    // Refused on its reported size alone, without a single read.
    if (source == Source::DeviceOverLimit)
        QCOMPARE(deviceReads, 0);
    // At the limit the read went ahead and reached the device.
    if (source == Source::DeviceAtLimit)
        QVERIFY(deviceReads > 0);
}

void TestLogFile::trimsFieldsAndRateButNotDates() {
    // The rate line loses its spaces and tab, each field loses the spaces around it and the
    // trailing control byte 0x01, and the date line keeps its spaces. The eighth line adds an
    // extra field.
    const QByteArray bytes =
        linesOf({header, " \t40.00  ", "  12/03/2004 ", "\t 09:00:00 ", "\t10:30:00\x01",
                 "\t  01:30:00", "\t25.00", "\t37.50", "\t  Design review  ", "\t\xa0x\xa0"});
    const LogFileContent content = LogFile::parse(bytes, fileName);
    QCOMPARE(content.rateText, QStringLiteral("40.00"));
    // Only spaces and control characters go: a no-break space is part of the text.
    const EventRow expected = {
        u"  12/03/2004 "_s, u"09:00:00"_s, u"10:30:00"_s,      u"01:30:00"_s,
        u"25.00"_s,         u"37.50"_s,    u"Design review"_s, QStringLiteral(u"\u00a0x\u00a0")};
    QCOMPARE(content.rows, EventRows{expected});
}

void TestLogFile::refusesFilesNotOurs_data() {
    QTest::addColumn<QByteArray>("bytes");
    // Each row below must be refused as not a log at all, not read as a damaged log.
    QTest::newRow("other letter case") << linesOf({header.toLower(), "1.00"});
    QTest::newRow("byte-order mark") << linesOf({"\xef\xbb\xbf" + header, "1.00"});
    QTest::newRow("empty first line") << linesOf({"", header, "1.00"});
    // The header followed by "1.00" on the same line, so the first line is not the header.
    QTest::newRow("no line end after header") << header + "1.00\r\n";
    QTest::newRow("field line before any date line")
        << linesOf({header, "1.00", "\t09:00:00", "d", "\t09:00:00"});
    // Six bytes with a two-byte start and NULs between the letters; the length is given because of
    // the NULs.
    QTest::newRow("UTF-16") << QByteArray("\xff\xfeT\0a\0", 6);
    // A byte-order mark fails the header check even though later lines would otherwise decode.
    QTest::newRow("byte-order mark, a later line in Windows-1252")
        << linesOf({"\xef\xbb\xbf" + header, "1.00", "d", "\tCaf\xe9"});
}

void TestLogFile::refusesFilesNotOurs() {
    QFETCH(QByteArray, bytes);
    try {
        LogFile::read(bytes, fileName, british(), 2);
        // A read that returns counts as a failure.
        QFAIL("no error");
    } catch (const NotALogFileError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("The file \"logs/work %2.dat\" does not seem to be a valid "
                                "Tarnby file"));
    }
}

void TestLogFile::failureCarriesWhatTheLogHolds_data() {
    QTest::addColumn<QByteArray>("bytes");
    // True when the failure is a `LogFileReadError`, which carries the rate and rows read so far.
    // False for a plain `TarnbyError`, which carries neither.
    QTest::addColumn<bool>("logWasReset");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hasRate");
    QTest::addColumn<EventRows>("rows");

    const EventRow first = {u"01/02/2024"_s, u"09:00:00"_s, u"11:00:00"_s, u"02:00:00"_s,
                            u"25.1370"_s,    u"50.2740"_s,  u"Audit"_s};
    // At two places 25.1370 becomes 25.14, and two hours at 25.14 is 50.28.
    const EventRow firstReformatted = {u"01/02/2024"_s, u"09:00:00"_s, u"11:00:00"_s, u"02:00:00"_s,
                                       u"25.14"_s,      u"50.28"_s,    u"Audit"_s};

    // With no line at all, nothing is carried: this is a plain error, not a partial read.
    QTest::newRow("no line at all")
        << QByteArray() << false << "The file \"logs/work %2.dat\" is empty" << false
        << EventRows();
    // The leading NUL is trimmed away, so the header matches and the file fails only for having no
    // rate line.
    QTest::newRow("NUL before the header: trimmed like a space")
        << QByteArray(1, '\0') + header << true
        << "The file \"logs/work %2.dat\" ends after its first line: the hourly rate line is "
           "missing"
        << false << EventRows();
    QTest::newRow("header only")
        << linesOf({header}) << true
        << "The file \"logs/work %2.dat\" ends after its first line: the hourly rate line is "
           "missing"
        << false << EventRows();
    QTest::newRow("empty line among rows: earlier rows as read")
        << linesOf(fourDecimalLines.mid(0, 9) + QList<QByteArray>{"", "02/02/2024"}) << true
        << "Line 10 of the file \"logs/work %2.dat\" is empty" << true << EventRows{first};
    QTest::newRow("empty line before any row")
        << linesOf({header, "1.00", "", "d"}) << true
        << "Line 3 of the file \"logs/work %2.dat\" is empty" << true << EventRows();
    // Cut while it was written: the last event's cost reads "10.0" of "10.0050".
    QTest::newRow("cut inside the last event's cost: the events before it as read")
        << linesOf(fourDecimalLines.mid(0, 13)) + "\t10.0" << true
        << "The file \"logs/work %2.dat\" ends in the middle of the event on line 10, as if it "
           "was cut short while it was written. That event is left out"
        << true
        << EventRows{{u"01/02/2024"_s, u"09:00:00"_s, u"11:00:00"_s, u"02:00:00"_s, u"25.1370"_s,
                      u"50.2740"_s, u"Audit"_s}};
    QTest::newRow("short row: earlier rows re-formatted, later ones as read")
        << linesOf(fourDecimalLines.mid(0, 9) +
                   QList<QByteArray>{"short", "\t1", "\t2", "\t3", "\t4"} + fourDecimalLines.mid(9))
        << true
        << "The event on line 10 of the file \"logs/work %2.dat\" lacks its hourly rate or cost"
        << true
        << EventRows{firstReformatted,
                     {u"short"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s},
                     {u"02/02/2024"_s, u"10:00:00"_s, u"11:00:00"_s, u"01:00:00"_s, u"10.0050"_s,
                      u"10.0050"_s, u"Call"_s}};
}

void TestLogFile::failureCarriesWhatTheLogHolds() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, logWasReset);
    QFETCH(QString, message);
    QFETCH(bool, hasRate);
    QFETCH(EventRows, rows);
    try {
        // British settings at two decimal places, the same settings used for the expected
        // re-formatted rows.
        LogFile::read(bytes, fileName, british(), 2);
        QFAIL("no error");
    } catch (const LogFileReadError& error) {
        QVERIFY(logWasReset);
        QCOMPARE(error.message(), message);
        QCOMPARE(error.rateText().has_value(), hasRate);
        QCOMPARE(error.rows(), rows);
    } catch (const NotALogFileError&) {
        // A damaged log must never be reported as a file that is not a log.
        QFAIL("taken for a file not ours");
    } catch (const TarnbyError& error) {
        QVERIFY(!logWasReset);
        QCOMPARE(error.message(), message);
    }
}

void TestLogFile::reopensFourDecimalFileAtTwo() {
    const LogFileContent content = LogFile::read(linesOf(fourDecimalLines), fileName, british(), 2);
    // The rate line is the rate box's own text: never re-formatted.
    QCOMPARE(content.rateText, QStringLiteral("25.1370"));
    // 2 hours at the rounded 25.14 is 50.28, where the unrounded rate would give 50.27.
    QCOMPARE(content.rows.at(0).at(EventColumn::HourlyRate), QStringLiteral("25.14"));
    QCOMPARE(content.rows.at(0).at(EventColumn::Cost), QStringLiteral("50.28"));
    // 10.0050 at two places is expected to be 10.01, and one hour at 10.01 costs 10.01.
    QCOMPARE(content.rows.at(1).at(EventColumn::HourlyRate), QStringLiteral("10.01"));
    QCOMPARE(content.rows.at(1).at(EventColumn::Cost), QStringLiteral("10.01"));
    // Saving writes the re-formatted texts, not the four-place ones that were read.
    QVERIFY(LogFile::toBytes(content.rateText, content.rows).contains("\t25.14\r\n\t50.28\r\n"));
}

void TestLogFile::reformatsRateAndCost_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<EventRow>("row");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("cost");
    // Expected `reformatRow` result: `KeptAsWritten` when true, `Done` otherwise.
    QTest::addColumn<bool>("keptAsWritten"); // a rate or cost that does not read keeps its text

    // Builds an eight-field row whose date, comment and extra text must come through unchanged.
    const auto row = [](const char* start, const char* end, const char* elapsed, const char* rate,
                        const char* cost) {
        return EventRow{u"12/03/2004"_s,
                        QString::fromUtf8(start),
                        QString::fromUtf8(end),
                        QString::fromUtf8(elapsed),
                        QString::fromUtf8(rate),
                        QString::fromUtf8(cost),
                        u"note"_s,
                        u"extra"_s};
    };
    QTest::newRow("rate not a number keeps its text and the saved cost")
        << "en_GB" << 2 << row("09:00:00", "10:00:00", "01:00:00", "n/a", "9.99") << "n/a"
        << "9.99" << true;
    QTest::newRow("rate and cost not numbers, both kept")
        << "en_GB" << 2 << row("09:00:00", "10:00:00", "01:00:00", "$45", "45 pounds") << "$45"
        << "45 pounds" << true;
    QTest::newRow("empty rate kept, saved cost in the current format")
        << "de_DE" << 2 << row("09:00:00", "10:00:00", "01:00:00", "", "37.5") << ""
        << "37,50" << true;
    // 25,00 read under a decimal point is 25.00, and one hour of it costs 25.00. The saved cost
    // "0" is replaced.
    QTest::newRow("decimal comma under a decimal point")
        << "en_GB" << 2 << row("09:00:00", "10:00:00", "01:00:00", "25,00", "0") << "25.00"
        << "25.00" << false;
    // One and a half hours at 45.75 is 68.625, which shows as "68,63".
    QTest::newRow("decimal point under a decimal comma")
        << "fr_FR" << 2 << row("09:00:00", "10:30:00", "01:30:00", "45.75", "0") << "45,75"
        << "68,63" << false;
    // The group separator is read and dropped: "1,234.50" becomes "1234.50".
    QTest::newRow("grouped thousands")
        << "en_US" << 2 << row("9:00:00 AM", "10:00:00 AM", "01:00:00", "1,234.50", "0")
        << "1234.50"
        << "1234.50" << false;
    QTest::newRow("decimal comma locale")
        << "de_DE" << 2 << row("09:00:00", "10:30:00", "01:30:00", "25,5", "1") << "25,50"
        << "38,25" << false;
    // 5 seconds at 36 an hour: 36 × 5 / 3600 = 0.05, shown as "0.0500".
    QTest::newRow("more decimals")
        << "en_GB" << 4 << row("09:00:00", "09:00:05", "00:00:05", "36", "0") << "36.0000"
        << "0.0500" << false;
    // 25.5 at no places is 26. Half an hour costs 13.
    QTest::newRow("no decimals") << "en_GB" << 0
                                 << row("09:00:00", "09:30:00", "00:30:00", "25.5", "0") << "26"
                                 << "13" << false;
    QTest::newRow("12-hour times")
        << "en_US" << 2 << row("11:00:00 AM", "1:00:00 PM", "02:00:00", "10", "0") << "10.00"
        << "20.00" << false;
    QTest::newRow("end before start is the next day")
        << "en_GB" << 2 << row("23:00:00", "01:00:00", "02:00:00", "10", "0") << "10.00"
        << "20.00" << false;
    // The cost follows the elapsed column: 22 hours at 10.00 is 220.00, even though the clock
    // times span two hours.
    QTest::newRow("end before start, elapsed the other way round")
        << "en_GB" << 2 << row("23:00:00", "01:00:00", "22:00:00", "10", "0") << "10.00"
        << "220.00" << false;
    // With a start that is not a time there is no pricing, so the saved cost is kept,
    // re-formatted.
    QTest::newRow("start not a time keeps the saved cost")
        << "en_GB" << 2 << row("soon", "10:00:00", "01:00:00", "40", "37.5") << "40.00"
        << "37.50" << false;
    QTest::newRow("start not a time, saved cost with the other separator")
        << "de_DE" << 2 << row("soon", "10:00:00", "01:00:00", "40", "37.5") << "40,00"
        << "37,50" << false;
    QTest::newRow("start not a time, saved cost beyond a double kept")
        << "en_GB" << 2 << row("soon", "10:00:00", "01:00:00", "40", "1e999") << "40.00"
        << "1e999" << true;
    QTest::newRow("rate beyond a double keeps its text and the saved cost")
        << "de_DE" << 2 << row("09:00:00", "10:00:00", "01:00:00", "1e400", "7,5") << "1e400"
        << "7,50" << true;
    // 1e-400 reads as 0 and is formatted as such, so the row counts as done.
    QTest::newRow("rate too small for a double is 0")
        << "en_GB" << 2 << row("09:00:00", "10:00:00", "01:00:00", "1e-400", "7.5") << "0.00"
        << "0.00" << false;
    QTest::newRow("end not a time, saved cost not a number kept")
        << "en_GB" << 2 << row("09:00:00", "25:00:00", "01:00:00", "40", "lots") << "40.00"
        << "lots" << true;
}

void TestLogFile::reformatsRateAndCost() {
    QFETCH(QString, locale);
    QFETCH(int, decimals);
    QFETCH(EventRow, row);
    QFETCH(QString, rate);
    QFETCH(QString, cost);
    QFETCH(bool, keptAsWritten);

    EventRow expected = row;
    expected.set(EventColumn::HourlyRate, rate);
    expected.set(EventColumn::Cost, cost);
    // `reformatRow` changes the row in place and reports how it dealt with it.
    const RowReformatter reformatter(formatsOf(locale), decimals);
    QCOMPARE(reformatter.reformatRow(row), keptAsWritten
                                               ? EventRowFormat::ReformatResult::KeptAsWritten
                                               : EventRowFormat::ReformatResult::Done);
    QCOMPARE(row, expected);
}

void TestLogFile::reformatStopsAtShortRow_data() {
    QTest::addColumn<qsizetype>("rowCount");
    QTest::addColumn<qsizetype>("shortRow");
    QTest::newRow("small log") << qsizetype(3) << qsizetype(1);
    // A large log is re-formatted on several threads; the rule holds all the same.
    QTest::newRow("large log") << qsizetype(90'000) << qsizetype(61'234);
}

void TestLogFile::reformatStopsAtShortRow() {
    QFETCH(qsizetype, rowCount);
    QFETCH(qsizetype, shortRow);
    // Six fields with a rate of 1 and a cost of "0". A re-formatted row therefore shows "1.00",
    // while an untouched one keeps "0".
    const EventRow full = {u"a"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"1"_s, u"0"_s};
    EventRows rows(rowCount, full);
    // Five fields: no cost.
    rows[shortRow] = {u"b"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"1"_s};
    // Re-formatting runs in order and stops at the first short row, which it reports by index.
    const auto outcome = RowReformatter(british(), 2).reformat(rows);
    QCOMPARE(outcome.shortRow, std::optional<qsizetype>(shortRow));
    for (qsizetype i = 0; i < shortRow; ++i)
        QCOMPARE(rows.at(i).at(EventColumn::Cost), QStringLiteral("1.00"));
    QCOMPARE(rows.at(shortRow).size(), 5);
    // Rows after the short one keep their saved cost "0".
    for (qsizetype i = shortRow + 1; i < rowCount; ++i)
        QCOMPARE(rows.at(i), full);
}

void TestLogFile::separatorVote_data() {
    QTest::addColumn<QList<QByteArray>>("texts");
    // The expected separator. "?" means no text gave the vote a decision.
    QTest::addColumn<QString>("separator"); // with a fallback of "?"
    using Texts = QList<QByteArray>;
    QTest::newRow("point") << Texts{"45.75", "-0.50"} << u"."_s;
    QTest::newRow("comma") << Texts{"45,75", "+1234,5"} << u","_s;
    // Grouped digits before a decimal show which separator is which.
    QTest::newRow("grouped with commas") << Texts{"1,234.50"} << u"."_s;
    QTest::newRow("grouped with points") << Texts{"1.234,50"} << u","_s;
    // A separator that appears twice can only be grouping, so the decimal must be the other one.
    QTest::newRow("repeated separator groups") << Texts{"1.234.567"} << u","_s;
    QTest::newRow("three decimals decide alone") << Texts{"45.750", "68.625"} << u"."_s;
    // "1.234" and "2.500" fit either reading, while "45,75" fits only a decimal comma, so the
    // comma wins.
    QTest::newRow("a clear text outweighs ambiguous ones")
        << Texts{"1.234", "2.500", "45,75"} << u","_s;
    // "0.500" cannot be a grouped thousand because of its leading zero, so it votes for the point.
    // "1,234" is ambiguous.
    QTest::newRow("a leading zero is no group") << Texts{"0.500", "1,234"} << u"."_s;
    QTest::newRow("whole numbers and words do not vote")
        << Texts{"45", "", "n/a", "$45.75", "45.75 EUR", "1e3"} << u"?"_s;
    // One vote each way leaves it undecided, so the fallback is returned.
    QTest::newRow("an even split") << Texts{"45.75", "45,75"} << u"?"_s;
    // Damaged texts that only look grouped leave the decision to the rest: a rate line of
    // "80.040.00" once turned "25.000" into twenty-five thousand when the log was read again.
    QTest::newRow("separators that make no groups do not vote")
        << Texts{"80.040.00", "1.2.3", "1,2345.00", "1.234,5,6", "12.34.567", ",234,567", "1,234."}
        << u"?"_s;
    // The damaged text does not vote. The three-decimal texts alone give the point, as in "three
    // decimals decide alone".
    QTest::newRow("a damaged text leaves three decimals to decide")
        << Texts{"80.040.00", "25.000", "37.500"} << u"."_s;
}

void TestLogFile::separatorVote() {
    QFETCH(QList<QByteArray>, texts);
    QFETCH(QString, separator);
    // Votes counted in parts, as on several threads, add up to the same.
    DecimalSeparatorVote whole, part, otherPart;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Every text goes into `whole` and, alternately, into one of two parts. After `add`, the
        // merged parts must give the same answer, so merging must be a plain sum.
        whole.count(texts[i]);
        (i % 2 ? part : otherPart).count(texts[i]);
    }
    part.add(otherPart);
    QCOMPARE(whole.decimalSeparator(u'?'), separator.front());
    QCOMPARE(part.decimalSeparator(u'?'), separator.front());
}

namespace {

// Three events, one across midnight, with every amount below 1000: at three decimal places each
// text ("45.750") also reads as a whole number in groups. The 5th of March reads as a day in both
// orders of day and month, the 13th in one only.
EventRows threeEvents(const FormatSettings& settings, int decimals) {
    // Builds a time on the given day in March 2004.
    const auto at = [](int day, int hour, int minute) {
        return DateTimeConversion::fromQDateTime(
            QDateTime(QDate(2004, 3, day), QTime(hour, minute)));
    };
    const EventRowFormat format(settings, decimals);
    // The rates with their times: 45.75 for 1:30 is 68.625, 120.5 for 0:30 is 60.25, and 88.8 from
    // 23:30 to 00:15 (0:45) is 66.6. Together the elapsed times are 2:45.
    return {format.newRow({Currency::fromDouble(45.75), at(5, 9, 0), at(5, 10, 30)}, at(5, 9, 0),
                          u"Design"_s),
            format.newRow({Currency::fromDouble(120.5), at(13, 13, 15), at(13, 13, 45)},
                          at(13, 13, 15), u"Call"_s),
            format.newRow({Currency::fromDouble(88.8), at(13, 23, 30), at(14, 0, 15)},
                          at(13, 23, 30), u"Late"_s)};
}

} // namespace

void TestLogFile::amountsReadWhereverTheyWereWritten_data() {
    QTest::addColumn<QString>("writtenIn");
    QTest::addColumn<QString>("readIn");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<Currency>("totalCost");
    // Every ordered pair of distinct locales: 20 pairs, each at two and at three places.
    const QStringList locales = {u"en_US"_s, u"en_GB"_s, u"de_DE"_s, u"fr_FR"_s, u"C"_s};
    for (const QString& written : locales) {
        for (const QString& read : locales) {
            if (read == written)
                continue;
            // 68.625 (68.63 at two places) + 60.25 + 66.60
            QTest::addRow("%s read in %s", qPrintable(written), qPrintable(read))
                << written << read << 2 << Currency::fromDouble(195.48);
            QTest::addRow("%s read in %s, three places", qPrintable(written), qPrintable(read))
                << written << read << 3 << Currency::fromDouble(195.475);
        }
    }
}

void TestLogFile::amountsReadWhereverTheyWereWritten() {
    QFETCH(QString, writtenIn);
    QFETCH(QString, readIn);
    QFETCH(int, decimals);
    QFETCH(Currency, totalCost);
    const FormatSettings writer = formatsOf(writtenIn);
    const FormatSettings reader = formatsOf(readIn);
    const EventRows written = threeEvents(writer, decimals);
    const QString rateText = TextFormats::formatFixed(45.75, decimals, writer);
    // The file holds the writer's dates, times and separators.
    const QByteArray bytes = LogFile::toBytes(rateText, written);

    // Read under the other locale at the same places.
    const LogFileContent content = LogFile::read(bytes, fileName, reader, decimals);

    // The same events, dates and times as the reader writes them, amounts with its separator.
    const auto inReader = [&](QStringView text) {
        // The expected rate text is the writer's text with only its decimal separator swapped.
        return text.toString().replace(writer.decimalSeparator, reader.decimalSeparator);
    };
    // The dates, times and amounts must come back written as the reader would write them.
    QCOMPARE(content.rows, threeEvents(reader, decimals));
    QCOMPARE(content.rateText, inReader(rateText));
    // No row may be left unreadable, whichever pair of locales is used.
    QCOMPARE(content.rowsKeptAsWritten, 0);

    EventLogModel log(reader);
    log.setRows(content.rows);
    QCOMPARE(Currency::fromDouble(log.totals().cost), totalCost);
    // 1:30 + 0:30 + 0:45 = 2:45.
    QCOMPARE(TextFormats::formatDuration(log.totals().elapsedDays, reader), u"02:45:00"_s);

    // Saved in the reader's settings and read back in the writer's, the file is as it was.
    const LogFileContent back =
        LogFile::read(LogFile::toBytes(content.rateText, content.rows), fileName, writer, decimals);
    QCOMPARE(LogFile::toBytes(back.rateText, back.rows), bytes);
}

void TestLogFile::unreadableAmountsAreKeptAndCounted() {
    // Written under a decimal comma, read under a decimal point: what still does not read is
    // neither zeroed nor priced again, and the next save writes it back as it was.
    const QList<QByteArray> lines = {
        header, "45,75", "12.03.2004", "\t09:00:00", "\t10:00:00", "\t01:00:00", "\t45,75",
        "\t45,75", "\tFine", "12.03.2004", "\t10:00:00", "\t11:00:00", "\t01:00:00", "\tn/a",
        "\t45,75", "\tNo rate", "12.03.2004", "\t11:00:00", "\tnoon", "\t01:00:00", "\t45,75",
        "\t45 Euro", "\tNo time, no cost",
        // A rate that reads, but whose cost for two hours no amount holds.
        "12.03.2004", "\t12:00:00", "\t14:00:00", "\t02:00:00", "\t1E308", "\t45,75", "\tToo dear"};
    // Row 1 has a rate of "n/a", row 2 an end of "noon" and a cost of "45 Euro", and row 3 a rate
    // of 1E308, whose cost for two hours overflows.
    const LogFileContent content = LogFile::read(linesOf(lines), fileName, british(), 2);
    // Rows 1, 2 and 3 keep their texts. Only row 0 is fully re-formatted.
    QCOMPARE(content.rowsKeptAsWritten, 3);
    QCOMPARE(content.rateText, u"45.75"_s);
    QCOMPARE(content.rows.at(0).at(EventColumn::HourlyRate), u"45.75"_s);
    QCOMPARE(content.rows.at(0).at(EventColumn::Cost), u"45.75"_s);
    QCOMPARE(content.rows.at(1).at(EventColumn::HourlyRate), u"n/a"_s);
    // The rate does not read, so the saved cost is kept, with its separator changed.
    QCOMPARE(content.rows.at(1).at(EventColumn::Cost), u"45.75"_s); // the saved cost, read
    QCOMPARE(content.rows.at(2).at(EventColumn::HourlyRate), u"45.75"_s);
    QCOMPARE(content.rows.at(2).at(EventColumn::Cost), u"45 Euro"_s);
    QCOMPARE(content.rows.at(3).at(EventColumn::Cost), u"45.75"_s); // not "INF"

    EventLogModel log(british());
    log.setRows(content.rows);
    // 45.75 each from rows 0, 1 and 3 gives 137.25. Row 2's "45 Euro" adds nothing.
    QCOMPARE(Currency::fromDouble(log.totals().cost), Currency::fromDouble(137.25));
    const QByteArray saved = LogFile::toBytes(content.rateText, content.rows);
    // The kept texts are written back as they were.
    for (const QByteArray kept : {"\tn/a\r\n", "\t45 Euro\r\n"})
        QVERIFY(saved.contains(kept));
}

void TestLogFile::amountsBeyondAnExactAmountAreKeptAsWritten() {
    // A double holds such a rate and cost only to a few hundredths: read, priced and written
    // again, their last digits would change without a word.
    const QList<QByteArray> lines = {
        header,       "90071992547409.93",   "12/03/2004",          "\t09:00:00", "\t10:00:00",
        "\t01:00:00", "\t90071992547409.93", "\t90071992547409.93", "\tToo dear"};
    const LogFileContent content = LogFile::read(linesOf(lines), fileName, british(), 2);
    // In hundredths the amount is 9007199254740993, one more than 2^53, which a double cannot hold
    // exactly.
    QCOMPARE(content.rowsKeptAsWritten, 1);
    QCOMPARE(content.rows.at(0).at(EventColumn::HourlyRate), u"90071992547409.93"_s);
    QCOMPARE(content.rows.at(0).at(EventColumn::Cost), u"90071992547409.93"_s);
    // The row and the rate line are written back byte for byte.
    QCOMPARE(LogFile::toBytes(content.rateText, content.rows), linesOf(lines));
    // Nor is such a row edited at a rate that lost its digits.
    QVERIFY_THROWS_EXCEPTION(TarnbyError,
                             EventRowFormat(british(), 2).readEvent(content.rows.at(0), 0.0));
}

void TestLogFile::decodesWindows1252AndUtf8_data() {
    QTest::addColumn<QByteArray>("comment");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Windows-1252") << QByteArray("Caf\xe9 \x80") << QStringLiteral(u"Café €");
    QTest::newRow("UTF-8") << QByteArray("Caf\xc3\xa9 \xe2\x82\xac") << QStringLiteral(u"Café €");
    // A four-byte sequence becomes two UTF-16 units in the `QString`.
    QTest::newRow("UTF-8 beyond 16 bits")
        << QByteArray("\xf0\x9d\x84\x9e clef \xe2\x82\xac") << QStringLiteral(u"\U0001D11E clef €");
    // A NUL reads as a space in both encodings, as the expected texts show.
    QTest::newRow("NUL in a Windows-1252 line")
        << QByteArray("Caf\xe9\0\x80", 6) << QStringLiteral(u"Café €");
    QTest::newRow("NUL in a UTF-8 line")
        << QByteArray("Caf\xc3\xa9\0x", 7) << QStringLiteral(u"Café x");
}

void TestLogFile::decodesWindows1252AndUtf8() {
    QFETCH(QByteArray, comment);
    QFETCH(QString, expected);
    const LogFileContent content = LogFile::parse(
        linesOf({header, "1", "d", "\t", "\t", "\t", "\t", "\t", "\t" + comment}), fileName);
    QCOMPARE(content.rows.at(0).at(EventColumn::Comments), expected);
    // Saved again, the text is UTF-8 whatever it was read from.
    QVERIFY(LogFile::toBytes(content.rateText, content.rows)
                .contains("\t" + expected.toUtf8() + "\r\n"));
}

void TestLogFile::lineBreakInsideTextDoesNotSplitRow() {
    const EventRows rows = {{u"d"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"1.00"_s,
                             u"1.00"_s, u"two\r\nlines\nand\rmore"_s}};
    const LogFileContent content =
        LogFile::read(LogFile::toBytes(u"1.00"_s, rows), fileName, british(), 2);
    QCOMPARE(content.rows.size(), 1);
    // Each line-break character becomes one space, so the CR LF leaves two spaces between "two"
    // and "lines".
    QCOMPARE(content.rows.at(0).at(EventColumn::Comments), QStringLiteral("two  lines and more"));
}

void TestLogFile::filesAndDevicesNameTheFileOnFailure() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("log.dat"));
    LogFile::writeFile(path, QStringLiteral("40.00"), exampleRows);
    QCOMPARE(LogFile::readFile(path, british(), 2).rows, exampleRows);

    const QString missing = folder.filePath(QStringLiteral("missing.dat"));
    try {
        LogFile::readFile(missing, british(), 2);
        QFAIL("no error");
    } catch (const TarnbyError& error) {
        // Only the start of the message is fixed. The system's reason after it varies.
        QVERIFY2(
            error.message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missing)),
            qPrintable(error.message()));
    }

    QByteArray bytes;
    QBuffer readOnly(&bytes);
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    // A device opened read-only cannot be saved to, and the failure is a `TarnbyError`.
    QVERIFY_THROWS_EXCEPTION(TarnbyError, LogFile::write(readOnly, fileName, u"1"_s, exampleRows));
}

void TestLogFile::failedWriteGivesTheSystemsReason_data() {
    QTest::addColumn<qint64>("room");
    QTest::addColumn<qint64>("piece");

    // The full size of the example log. The rows below are set relative to it.
    const qint64 size = LogFile::toBytes(u"40.00"_s, exampleRows).size();
    // No room at all: the very first write fails.
    QTest::newRow("disk full from the start") << qint64(0) << size;
    QTest::newRow("disk fills part-way through a write") << size / 2 << size;
    // Seven-byte pieces up to one byte short, so the failure comes after many partial writes.
    QTest::newRow("disk fills after several partial writes") << size - 1 << qint64(7);
    // Just enough room: the partial writes together take every byte and the save succeeds.
    QTest::newRow("partial writes that end up taking it all") << size << qint64(7);
}

void TestLogFile::failedWriteGivesTheSystemsReason() {
    QFETCH(qint64, room);
    QFETCH(qint64, piece);
    const QByteArray bytes = LogFile::toBytes(u"40.00"_s, exampleRows);
    FillingDevice disk(room, piece);
    try {
        LogFile::write(disk, fileName, u"40.00"_s, exampleRows);
        // In the success case every byte arrived, in order.
        QCOMPARE(disk.written, bytes);
    } catch (const TarnbyError& error) {
        // Only a save without room for the whole log may fail.
        QVERIFY(room < bytes.size());
        QCOMPARE(error.message(),
                 u"Cannot write file \"logs/work %2.dat\". "_s + systemReason(ENOSPC));
        // The device took all of its room before failing, so exactly the first `room` bytes were
        // written.
        QCOMPARE(disk.written, bytes.first(room));
    }
}

void TestLogFile::writesExactlyTheNameGiven_data() {
    QTest::addColumn<QString>("name");
    // A file dialog may take quotes for a list of names; the save itself takes the name as it is.
    QTest::newRow("double quotes") << u"my \"quoted\" name.dat"_s;
    QTest::newRow("spaces around") << u"  spaced  .dat "_s;
    // The placeholder also checks that the path is not put through `arg`.
    QTest::newRow("placeholder and wildcards") << u"%1 *?[x].dat"_s;
    QTest::newRow("no extension") << u"log"_s;
    QTest::newRow("non-ASCII") << QStringLiteral(u"Zürich – 2024.dat");
}

void TestLogFile::writesExactlyTheNameGiven() {
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    LogFile::writeFile(path, u"40.00"_s, exampleRows);
    // `Hidden` keeps a file whose name starts with a dot from escaping the list. Exactly one
    // entry, with exactly the name given, means nothing was trimmed or added.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{name});
    QCOMPARE(LogFile::readFile(path, british(), 2).rows, exampleRows);
}

void TestLogFile::runningOutOfMemoryNamesTheCommand() {
    MemoryLessDevice reading(QIODevice::ReadOnly);
    try {
        LogFile::read(reading, fileName, british(), 2);
        QFAIL("no error");
    } catch (const TarnbyError& error) {
        // A failed read reports that the file could not be opened.
        QCOMPARE(error.message(), u"Not enough memory to open \"logs/work %2.dat\""_s);
    }
    MemoryLessDevice writing(QIODevice::WriteOnly);
    try {
        LogFile::write(writing, fileName, u"40.00"_s, exampleRows);
        QFAIL("no error");
    } catch (const TarnbyError& error) {
        // A failed write reports that the file could not be saved, telling the two failures apart.
        QCOMPARE(error.message(), u"Not enough memory to save \"logs/work %2.dat\""_s);
    }
}

// Runs the tests without a GUI application.
TARNBY_TEST_GUILESS_MAIN(TestLogFile)
#include "tst_LogFile.moc"
