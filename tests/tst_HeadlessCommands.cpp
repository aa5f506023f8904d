/*
 * Tests the command-line side of the program: export, totals, report, summary, version and help.
 * Each command runs first in-process through HeadlessCommands::run, which returns standard output
 * as bytes, standard error as text and an exit code, then as the built program started with
 * QProcess in a script's environment. initTestCase writes the fixture logs once into a temporary
 * folder shared by every test. init rewrites previous.csv before each test, so failed commands can
 * be shown to leave it alone. Results are compared with the window's own export, messages and PDF
 * output. Exit status is 0 for success, 1 for a failed command and 2 for a usage error.
 */
#include "ManualClock.h"
#include "PdfTools.h"
#include "TestFiles.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "WorkedExampleLog.h"
#include "cli/HeadlessCommands.h"

#include "core/LogDocument.h"
#include "core/LogFile.h"
#include "core/StringTable.h"
#include "core/VersionInfo.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The export of the worked example log, as the window writes it.
const QByteArray commaSeparatedExample =
    "Date,Start,End,Elapsed,Rate,Cost,Comments\r\n"
    R"("03/02/2005","09:00:00","10:30:00","01:30:00","40.00","60.00","Site visit, ""north"" wing")"
    "\r\n"
    R"("03/02/2005","11:15:00","11:45:20","00:30:20","40.00","20.22","")"
    "\r\n";
// The same rows as the comma form, with tabs between fields. Every field is quoted, a quote inside
// a field is doubled, each line ends in \r\n, and an empty comment is written as two quotes.
const QByteArray tabSeparatedExample =
    "Date\tStart\tEnd\tElapsed\tRate\tCost\tComments\r\n"
    "\"03/02/2005\"\t\"09:00:00\"\t\"10:30:00\"\t\"01:30:00\"\t\"40.00\"\t\"60.00\"\t"
    "\"Site visit, \"\"north\"\" wing\"\r\n"
    "\"03/02/2005\"\t\"11:15:00\"\t\"11:45:20\"\t\"00:30:20\"\t\"40.00\"\t\"20.22\"\t\"\"\r\n";
// Elapsed time, a tab, then the cost: 01:30:00 + 00:30:20 = 02:00:20, and 60.00 + 20.22 = 80.22.
// The second cost is 30 minutes 20 seconds at 40.00 an hour, 20.222 rounded to two places.
const QByteArray britishTotals = "02:00:20\t\xc2\xa3"
                                 "80.22\n";

// Written to previous.csv before each test; run checks that every row, success or failure, leaves
// exactly these bytes.
const QByteArray previousOutput = "the previous output\n";

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // Gives "<missing>" for a file that cannot be opened, so a missing file never compares equal
    // to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What --version prints: the name and the version that the about box shows.
QByteArray versionLine() {
    const VersionInfo program = VersionInfo::program();
    // The name and version joined by one space, with a final newline, encoded as UTF-8.
    return (program.productName + u' ' + program.version + u'\n').toUtf8();
}

// What standard error says of a log whose dates read in either order of day and month.
QString dateOrderNote(const QString& log, const QString& pattern) {
    // The table's text takes the log's path as %1 and the pattern as %2; a full stop and a newline
    // are added.
    return StringTable::dateOrderChosen().arg(log, pattern) + u".\n"_s;
}

QString usageError(const QString& problem) {
    // Each usage error ends with a pointer to --help on its own line.
    return problem + u"\nRun \"tarnby --help\" for the commands and their arguments.\n"_s;
}

} // namespace

class TestHeadlessCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs once. The fixture logs below are shared by every test, and run checks after each of its
    // rows that week.dat still holds its first bytes.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        LogFile::writeFile(path(u"week.dat"_s), u"40.00"_s, workedExampleLog());
        // The bytes of week.dat as written, kept to prove that no command changes the log.
        m_log = fileBytes(path(u"week.dat"_s));
        // The log under another name: the same file, whatever the path says.
        QCOMPARE(::link(QFile::encodeName(path(u"week.dat"_s)).constData(),
                        QFile::encodeName(path(u"hard.csv"_s)).constData()),
                 0);
        // Has no log header, for the "not a log" error.
        writeFile(path(u"foreign.dat"_s), "Not a log at all\r\n");
        // Only the header line and nothing after it, so reading stops where the rate line should
        // be.
        writeFile(path(u"cut.dat"_s), StringTable::fileHeader.toUtf8() + "\r\n");
        EventRows unreadable = workedExampleLog();
        // A rate of n/a in the first event: the commands keep that event as written and warn,
        // still exiting 0.
        unreadable[0].set(EventColumn::HourlyRate, u"n/a"_s);
        LogFile::writeFile(path(u"unreadable.dat"_s), u"40.00"_s, unreadable);
        // Three events across a year's end, the last with no comment, for --from, --to and
        // --summary.
        LogFile::writeFile(path(u"year.dat"_s), u"40.00"_s,
                           {{u"31/12/2025"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s,
                             u"40.00"_s, u"40.00"_s, u"Old year"_s},
                            {u"01/01/2026"_s, u"09:00:00"_s, u"09:30:00"_s, u"00:30:00"_s,
                             u"40.00"_s, u"20.00"_s, u"New year"_s},
                            {u"02/01/2026"_s, u"10:00:00"_s, u"10:15:00"_s, u"00:15:00"_s,
                             u"40.00"_s, u"10.00"_s, QString()}});
        // The same events, written with a decimal comma and dotted dates.
        LogFile::writeFile(path(u"jahr.dat"_s), u"40,00"_s,
                           {{u"31.12.2025"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s,
                             u"40,00"_s, u"40,00"_s, u"Altes Jahr"_s},
                            {u"01.01.2026"_s, u"09:00:00"_s, u"09:30:00"_s, u"00:30:00"_s,
                             u"40,00"_s, u"20,00"_s, u"Neues Jahr"_s},
                            {u"02.01.2026"_s, u"10:00:00"_s, u"10:15:00"_s, u"00:15:00"_s,
                             u"40,00"_s, u"10,00"_s, QString()}});
        // The first event's date, "sometime", does not read as a day, so date-limited commands
        // leave it out and say so.
        LogFile::writeFile(path(u"undated.dat"_s), u"40.00"_s,
                           {{u"sometime"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"40.00"_s,
                             u"40.00"_s, u"No day"_s},
                            {u"01/01/2026"_s, u"09:00:00"_s, u"09:30:00"_s, u"00:30:00"_s,
                             u"40.00"_s, u"20.00"_s, u"New year"_s}});
        // Written under British formats: 13 November cannot be read as a month.
        LogFile::writeFile(path(u"uk.dat"_s), u"40.00"_s,
                           {{u"05/11/2026"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s,
                             u"40.00"_s, u"40.00"_s, u"Acme"_s},
                            {u"13/11/2026"_s, u"14:00:00"_s, u"14:30:00"_s, u"00:30:00"_s,
                             u"40.00"_s, u"20.00"_s, u"Acme"_s},
                            {u"01/12/2026"_s, u"10:00:00"_s, u"10:15:00"_s, u"00:15:00"_s,
                             u"40.00"_s, u"10.00"_s, u"Acme"_s}});
    }
    // Runs before every test function and every data row, so each command meets the same earlier
    // output.
    void init() { writeFile(path(u"previous.csv"_s), previousOutput); }

    // What scripts see: standard output, standard error and the exit status. A failed command
    // leaves the output file that was there, and never touches the log.
    void run_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("standardOutput");
        QTest::addColumn<QString>("standardError");
        QTest::addColumn<int>("exitCode");
        const QString week = path(u"week.dat"_s);
        const QString previous = path(u"previous.csv"_s);

        // "-" as the output sends the export to standard output, tab-separated.
        QTest::newRow("export to standard output, tab-separated")
            << QStringList{u"tarnby"_s, u"--export"_s, week, u"-"_s} << tabSeparatedExample
            << QString() << 0;
        QTest::newRow("totals as the status bar shows them")
            << QStringList{u"tarnby"_s, u"--totals"_s, week} << britishTotals << QString() << 0;
        // Handled all the same, with the window's warning.
        QTest::newRow("a log with a rate that does not read")
            << QStringList{u"tarnby"_s, u"--totals"_s, path(u"unreadable.dat"_s)} << britishTotals
            << StringTable::oneEventKeptAsWritten().arg(path(u"unreadable.dat"_s)) + u".\n"_s << 0;
        // The system's error text follows the message, and a command that fails exits 1.
        QTest::newRow("a missing log")
            << QStringList{u"tarnby"_s, u"--totals"_s, path(u"missing.dat"_s)} << QByteArray()
            << StringTable::cannotOpenFile().arg(path(u"missing.dat"_s),
                                                 u"No such file or directory.\n"_s)
            << 1;
        // As the window's message box words it: no full stop added.
        QTest::newRow("a file that is not a log")
            << QStringList{u"tarnby"_s, u"--export"_s, path(u"foreign.dat"_s), previous}
            << QByteArray() << StringTable::invalidFile().arg(path(u"foreign.dat"_s)) + u'\n' << 1;
        QTest::newRow("a log that reads only in part")
            << QStringList{u"tarnby"_s, u"--export"_s, path(u"cut.dat"_s), previous} << QByteArray()
            << StringTable::missingRateLine().arg(path(u"cut.dat"_s)) + u".\n"_s << 1;
        // The folder no-folder does not exist, so the output cannot be created; previous.csv and
        // the log are left untouched.
        QTest::newRow("an output that cannot be created")
            << QStringList{u"tarnby"_s, u"--export"_s, week, path(u"no-folder/week.csv"_s)}
            << QByteArray()
            << StringTable::cannotCreateFile().arg(path(u"no-folder/week.csv"_s),
                                                   u"No such file or directory.\n"_s)
            << 1;
        QTest::newRow("a report that cannot be created")
            << QStringList{u"tarnby"_s, u"--report"_s, week, path(u"no-folder/week.pdf"_s)}
            << QByteArray()
            << StringTable::cannotCreateFile().arg(path(u"no-folder/week.pdf"_s),
                                                   u"No such file or directory.\n"_s)
            << 1;
        // An output naming the log itself is refused with exit 1.
        QTest::newRow("a report over its own log")
            << QStringList{u"tarnby"_s, u"--report"_s, week, week} << QByteArray()
            << u"The output file \"%1\" is the log itself; name another file.\n"_s.arg(week) << 1;
        // "./week.dat" names the same file by another spelling and is still recognised.
        QTest::newRow("an export over its own log, named another way")
            << QStringList{u"tarnby"_s, u"--export"_s, week, path(u"./week.dat"_s)} << QByteArray()
            << u"The output file \"%1\" is the log itself; name another file.\n"_s.arg(
                   path(u"./week.dat"_s))
            << 1;
        // hard.csv is the same file as week.dat under another name, made by the link in
        // initTestCase, and is refused the same way.
        QTest::newRow("an export over a hard link to its log")
            << QStringList{u"tarnby"_s, u"--export"_s, week, path(u"hard.csv"_s)} << QByteArray()
            << u"The output file \"%1\" is the log itself; name another file.\n"_s.arg(
                   path(u"hard.csv"_s))
            << 1;
        // Usage errors exit 2, and an unknown option is one even beside a valid command.
        QTest::newRow("unknown option")
            << QStringList{u"tarnby"_s, u"--frobnicate"_s, week} << QByteArray()
            << usageError(u"Unknown option 'frobnicate'."_s) << 2;
        QTest::newRow("unknown option beside a command")
            << QStringList{u"tarnby"_s, u"--totals"_s, week, u"--frobnicate"_s} << QByteArray()
            << usageError(u"Unknown option 'frobnicate'."_s) << 2;
        // --export needs both the log and the output.
        QTest::newRow("a command without its output")
            << QStringList{u"tarnby"_s, u"--export"_s, week} << QByteArray()
            << usageError(
                   u"--export takes the log and the output file: tarnby --export LOG.dat OUT"_s)
            << 2;
        // A log given without a command is refused; this message carries no --help pointer.
        QTest::newRow("no command")
            << QStringList{u"tarnby"_s, week} << QByteArray()
            << u"Name a command: --export, --totals, --report or --summary.\n"_s << 2;
        QTest::newRow("version") << QStringList{u"tarnby"_s, u"--version"_s} << versionLine()
                                 << QString() << 0;
    }
    void run() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, standardOutput);
        QFETCH(QString, standardError);
        QFETCH(int, exitCode);
        // Runs in-process with British formats, the manual clock and default preferences.
        const HeadlessCommands::Result result = commands().run(arguments);
        QCOMPARE(result.standardError, standardError);
        QCOMPARE(result.standardOutput, standardOutput);
        QCOMPARE(result.exitCode, exitCode);
        // Checked after every row, success or failure: the earlier output and the log keep their
        // bytes.
        QCOMPARE(fileBytes(path(u"previous.csv"_s)), previousOutput);
        QCOMPARE(fileBytes(path(u"week.dat"_s)), m_log);
    }

    // The same bytes as the window's Export command, which replaces the file whole.
    void exportToFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // The extension decides the separator and its case does not matter: .csv gives commas, any
        // other extension or none gives tabs.
        QTest::newRow("comma for .csv") << u"week.csv"_s << commaSeparatedExample;
        QTest::newRow("the extension in capitals") << u"WEEK.CSV"_s << commaSeparatedExample;
        QTest::newRow("tab for any other extension") << u"week.txt"_s << tabSeparatedExample;
        QTest::newRow("tab without an extension") << u"week"_s << tabSeparatedExample;
    }
    void exportToFile() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        // Separate folders let the command's file and the window's share one name.
        QVERIFY(QDir(m_dir.path()).mkpath(u"window"_s) && QDir(m_dir.path()).mkpath(u"cli"_s));
        const QString output = path(u"cli/"_s + name);
        // The output starts with old content, so the test shows that the export replaces it rather
        // than adding to it.
        writeFile(output, previousOutput);

        const HeadlessCommands::Result result =
            commands().run({u"tarnby"_s, u"--export"_s, path(u"week.dat"_s), output});
        QCOMPARE(result.standardError, QString());
        QCOMPARE(result.standardOutput, QByteArray());
        QCOMPARE(result.exitCode, 0);

        // A LogDocument under British formats writes the same name through the window's export,
        // for a byte-for-byte comparison.
        LogDocument window(british());
        window.open(path(u"week.dat"_s));
        window.exportTo(path(u"window/"_s + name));
        QCOMPARE(fileBytes(output), fileBytes(path(u"window/"_s + name)));
        QCOMPARE(fileBytes(output), bytes);
    }

    // A log written under a decimal point and read under a decimal comma: every command shows
    // its amounts as the window does, in the regional formats in force.
    void aLogWrittenUnderOtherFormats() {
        // German formats: a decimal comma and a non-breaking space before the euro sign, so 80.22
        // becomes 80,22.
        const HeadlessCommands german(formatsOf(u"de_DE"_s), m_clock,
                                      HeadlessCommands::Preferences());
        const QString week = path(u"week.dat"_s);
        QCOMPARE(german.run({u"tarnby"_s, u"--totals"_s, week}).standardOutput,
                 u"02:00:20\t80,22\u00A0€\n"_s.toUtf8());
        const HeadlessCommands::Result exported =
            german.run({u"tarnby"_s, u"--export"_s, week, u"-"_s});
        // Its one date, 03/02/2005, reads in either order; the German one is taken.
        QCOMPARE(exported.standardError, dateOrderNote(week, u"dd/MM/yyyy"_s));
        // Rates and costs written with a point are shown with a comma.
        QVERIFY(exported.standardOutput.contains("\"40,00\"\t\"60,00\""));
        QVERIFY(exported.standardOutput.contains("\"40,00\"\t\"20,22\""));
        if (!havePdfTools())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the PDF back");
        const QString pdf = path(u"german.pdf"_s);
        // The report must succeed as well and show German amounts in the PDF.
        QCOMPARE(german.run({u"tarnby"_s, u"--report"_s, week, pdf}).exitCode, 0);
        const QString page = pdfPageLines(pdf, 1).join(u'\n');
        QVERIFY2(page.contains(u"40,00 60,00"_s) && page.contains(u"80,22"_s), qPrintable(page));
    }

    // --from and --to: the events of those days only, as the window's date filter shows them,
    // with the totals of the events taken.
    void someDaysOnly_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("standardOutput");
        QTest::addColumn<QString>("standardError");
        QTest::addColumn<int>("exitCode");
        const QString year = path(u"year.dat"_s);
        // From 1 January 2026: 00:30 + 00:15 = 00:45:00 and 20 + 10 = 30.00; the old year's event
        // is left out.
        QTest::newRow("totals from the new year on")
            << QStringList{u"--totals"_s, u"--from"_s, u"2026-01-01"_s, year}
            << QByteArray("00:45:00\t\xc2\xa3"
                          "30.00\n")
            << QString() << 0;
        // --to takes the short date form, and options may follow the log and the output.
        QTest::newRow("the export up to the old year's end, in the short date format")
            << QStringList{u"--export"_s, year, u"-"_s, u"--to"_s, u"31/12/2025"_s}
            << QByteArray("Date\tStart\tEnd\tElapsed\tRate\tCost\tComments\r\n"
                          "\"31/12/2025\"\t\"09:00:00\"\t\"10:00:00\"\t\"01:00:00\"\t\"40.00\"\t"
                          "\"40.00\"\t\"Old year\"\r\n")
            << QString() << 0;
        // 1/1/2026 and 2026-01-01 name the same day, and both ends count, so only the 01/01 event
        // is taken: 00:30:00 and 20.00.
        QTest::newRow("one day, both ends included")
            << QStringList{u"--totals"_s, year,      u"--from"_s,
                           u"1/1/2026"_s, u"--to"_s, u"2026-01-01"_s}
            << QByteArray("00:30:00\t\xc2\xa3"
                          "20.00\n")
            << QString() << 0;
        // The undated event is dropped with a note on standard error, yet the exit stays 0.
        QTest::newRow("events whose dates do not read are said to be left out")
            << QStringList{u"--totals"_s, path(u"undated.dat"_s), u"--from"_s, u"2026-01-01"_s}
            << QByteArray("00:30:00\t\xc2\xa3"
                          "20.00\n")
            << u"One event in \"%1\" is left out because its date does not read.\n"_s.arg(
                   path(u"undated.dat"_s))
            << 0;
        // No events in range gives zero totals and success, not an error.
        QTest::newRow("days without events")
            << QStringList{u"--totals"_s, year, u"--from"_s, u"2027-01-01"_s}
            << QByteArray("00:00:00\t\xc2\xa3"
                          "0.00\n")
            << QString() << 0;
        // 31 February does not exist, so the date is refused as a usage error.
        QTest::newRow("a day that does not read")
            << QStringList{u"--totals"_s, year, u"--from"_s, u"31/02/2026"_s} << QByteArray()
            << usageError(u"--from \"31/02/2026\" is not a date. Write it as 2026-12-17 or as "
                          u"17/12/2026."_s)
            << 2;
        // 2 January then 1 January puts the end first; it is refused, quoting both dates as they
        // were typed.
        QTest::newRow("an end before the start")
            << QStringList{u"--export"_s,   year,      u"-"_s,         u"--from"_s,
                           u"2026-01-02"_s, u"--to"_s, u"01/01/2026"_s}
            << QByteArray()
            << usageError(
                   u"The day of --to, 01/01/2026, is before the day of --from, 2026-01-02."_s)
            << 2;
        QTest::newRow("days without a command")
            << QStringList{year, u"--from"_s, u"2026-01-01"_s} << QByteArray()
            << usageError(u"--from and --to go with --export, --totals, --report or --summary."_s)
            << 2;
        // One line per year: 2025 has 1 event, 01:00:00 and 40.00; 2026 has 2 events, 00:45:00 and
        // 30.00; the total is 3 events, 01:45:00 and 70.00.
        QTest::newRow("summary by year") << QStringList{u"--summary"_s, u"year"_s, year}
                                         << QByteArray("Period\tEvents\tTime\tCost\n"
                                                       "2025\t1\t01:00:00\t\xc2\xa3"
                                                       "40.00\n"
                                                       "2026\t2\t00:45:00\t\xc2\xa3"
                                                       "30.00\n"
                                                       "Total\t3\t01:45:00\t\xc2\xa3"
                                                       "70.00\n")
                                         << QString() << 0;
        // By day, up to 1 January 2026: the 2 January event is cut, leaving 01:00 + 00:30 =
        // 01:30:00 and 40 + 20 = 60.00.
        QTest::newRow("summary by day of some days")
            << QStringList{u"--summary"_s, u"day"_s, year, u"--to"_s, u"2026-01-01"_s}
            << QByteArray("Period\tEvents\tTime\tCost\n"
                          "31/12/2025\t1\t01:00:00\t\xc2\xa3"
                          "40.00\n"
                          "01/01/2026\t1\t00:30:00\t\xc2\xa3"
                          "20.00\n"
                          "Total\t2\t01:30:00\t\xc2\xa3"
                          "60.00\n")
            << QString() << 0;
        // The only periods are day, week, month and year.
        QTest::newRow("summary by a period it does not know")
            << QStringList{u"--summary"_s, u"fortnight"_s, year} << QByteArray()
            << usageError(u"--summary takes day, week, month or year, then the log: tarnby "
                          u"--summary month LOG.dat"_s)
            << 2;
    }
    void someDaysOnly() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, standardOutput);
        QFETCH(QString, standardError);
        QFETCH(int, exitCode);
        const HeadlessCommands::Result result =
            commands().run(QStringList{u"tarnby"_s} + arguments);
        QCOMPARE(result.standardError, standardError);
        QCOMPARE(result.standardOutput, standardOutput);
        QCOMPARE(result.exitCode, exitCode);
    }

    void aReportOfSomeDaysTotalsThem() {
        if (!havePdfTools())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the PDF back");
        const QString pdf = path(u"new-year.pdf"_s);
        // A report from 1 January 2026: two events, then the total lines, 00:45:00 and 30.00.
        const HeadlessCommands::Result result = commands().run(
            {u"tarnby"_s, u"--report"_s, path(u"year.dat"_s), pdf, u"--from"_s, u"2026-01-01"_s});
        QCOMPARE(result.standardError, QString());
        QCOMPARE(result.exitCode, 0);
        const QStringList lines = pdfPageLines(pdf, 1);
        QCOMPARE(lines.mid(2), (QStringList{
                                   u"01/01/2026 09:00:00 09:30:00 00:30:00 40.00 20.00 New year"_s,
                                   u"02/01/2026 10:00:00 10:15:00 00:15:00 40.00 10.00"_s,
                                   u"_______ ________"_s,
                                   u"00:45:00 £ 30.00"_s,
                               }));
    }

    // The stored preferences reach every command through one value.
    void preferences() {
        HeadlessCommands::Preferences preferences;
        preferences.decimalPlaces = 3;
        const HeadlessCommands withThreePlaces(british(), m_clock, preferences);
        const QString week = path(u"week.dat"_s);
        // Reading a log brings every cost to the decimal places in force: 30:20 at 40.000 costs
        // 20.222 to three places.
        QCOMPARE(withThreePlaces.run({u"tarnby"_s, u"--totals"_s, week}).standardOutput,
                 QByteArray("02:00:20\t\xc2\xa3"
                            "80.222\n"));
        // Rates and costs in the export carry three places too: 40.000 and 60.000.
        QVERIFY(withThreePlaces.run({u"tarnby"_s, u"--export"_s, week, u"-"_s})
                    .standardOutput.contains("\t\"40.000\"\t\"60.000\"\t"));
    }

    void report() {
        if (!havePdfTools())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are needed to read the PDF back");
        HeadlessCommands::Preferences preferences;
        // The stored user name heads the page; the second line is the log's name with the clock's
        // day.
        preferences.userName = u"Ann Smith"_s;
        const HeadlessCommands commands(british(), m_clock, preferences);
        const QString pdf = path(u"week.pdf"_s);
        const HeadlessCommands::Result result =
            commands.run({u"tarnby"_s, u"--report"_s, path(u"week.dat"_s), pdf});
        QCOMPARE(result.standardError, QString());
        QCOMPARE(result.standardOutput, QByteArray());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(
            pdfPageLines(pdf, 1),
            (QStringList{
                u"Ann Smith"_s,
                u"week - Friday, 12 March 2004"_s,
                u"Date Start End Elapsed Rate £ Cost £ Comments"_s,
                u"03/02/2005 09:00:00 10:30:00 01:30:00 40.00 60.00 Site visit, \"north\" wing"_s,
                u"03/02/2005 11:15:00 11:45:20 00:30:20 40.00 20.22"_s,
                u"_______ ________"_s,
                u"02:00:20 £ 80.22"_s,
            }));
    }

    // A full disk or a closed pipe on standard output is a failure, not a success.
    void standardOutputThatFails() {
        // Every write to /dev/full fails with "No space left on device", so delivering output
        // there must report failure.
        std::FILE* full = std::fopen("/dev/full", "w");
        if (!full)
            QSKIP("/dev/full is needed to fill standard output");
        std::FILE* error = std::tmpfile();
        QVERIFY(error);
        // deliver writes the result's output and error text to the two streams it is given and
        // returns the exit code: 1 here, though the result says success, because the write failed.
        const int exitCode = HeadlessCommands::deliver(
            {tabSeparatedExample, QString(), CommandLine::Success}, full, error);
        std::fclose(full);
        // The error stream is read back from its start.
        std::rewind(error);
        // A zero-filled 200-byte buffer; fgets reads the first line, the message.
        char text[200] = {};
        QVERIFY(std::fgets(text, sizeof text, error));
        std::fclose(error);
        QCOMPARE(exitCode, 1);
        QCOMPARE(QString::fromUtf8(text),
                 u"Cannot write to standard output. No space left on device.\n"_s);
    }

    // The real program, as a script runs it: no display, no platform chosen for it, regional
    // formats from the environment alone.
    void realProgram_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("standardOutput");
        QTest::addColumn<QString>("standardError");
        QTest::addColumn<int>("exitCode");
        const QString week = path(u"week.dat"_s);
        // The locale string becomes LC_ALL, and any further NAME=value parts are set as extra
        // variables.
        QTest::newRow("export") << QStringList{u"--export"_s, week, u"-"_s} << u"en_GB.UTF-8"_s
                                << tabSeparatedExample << QString() << 0;
        QTest::newRow("totals, British") << QStringList{u"--totals"_s, week} << u"en_GB.UTF-8"_s
                                         << britishTotals << QString() << 0;
        // The worked example's one date, 03/02/2005, reads in either order of day and month.
        const QString dayFirst = dateOrderNote(week, u"dd/MM/yyyy"_s);
        const QString monthFirst = dateOrderNote(week, u"MM/dd/yyyy"_s);
        const auto inGerman = [&week](const QString& pattern) {
            return u"Die Daten in „%1“ lassen sich in mehr als einer Reihenfolge von Tag, Monat "
                   u"und Jahr lesen. Sie werden als %2 gelesen.\n"_s.arg(week, pattern);
        };
        // Under American formats 03/02/2005 is read month first and a note says so; amounts are in
        // dollars with a point.
        QTest::newRow("totals, American") << QStringList{u"--totals"_s, week} << u"en_US.UTF-8"_s
                                          << QByteArray("02:00:20\t$80.22\n") << monthFirst << 0;
        // German texts and German formats: the note is in German and reads the date day first.
        QTest::newRow("totals, German, of a log written with a decimal point")
            << QStringList{u"--totals"_s, week} << u"de_DE.UTF-8"_s
            << u"02:00:20\t80,22\u00A0€\n"_s.toUtf8() << inGerman(u"dd/MM/yyyy"_s) << 0;
        // The unreadable rate is exported as written, n/a in place of 40.00.
        QTest::newRow("a log with a rate that does not read")
            << QStringList{u"--export"_s, path(u"unreadable.dat"_s), u"-"_s} << u"en_GB.UTF-8"_s
            << QByteArray(tabSeparatedExample).replace("\"40.00\"\t\"60.00\"", "\"n/a\"\t\"60.00\"")
            << StringTable::oneEventKeptAsWritten().arg(path(u"unreadable.dat"_s)) + u".\n"_s << 0;
        QTest::newRow("report") << QStringList{u"--report"_s, week, path(u"program.pdf"_s)}
                                << u"en_GB.UTF-8"_s << QByteArray() << QString() << 0;
        QTest::newRow("a file that is not a log")
            << QStringList{u"--totals"_s, path(u"foreign.dat"_s)} << u"en_GB.UTF-8"_s
            << QByteArray() << StringTable::invalidFile().arg(path(u"foreign.dat"_s)) + u'\n' << 1;
        QTest::newRow("unknown option")
            << QStringList{u"--frobnicate"_s} << u"en_GB.UTF-8"_s << QByteArray()
            << usageError(u"Unknown option 'frobnicate'."_s) << 2;
        QTest::newRow("version") << QStringList{u"--version"_s} << u"en_GB.UTF-8"_s << versionLine()
                                 << QString() << 0;
        // A log read under other regional formats than it was written in: the same days.
        const QStringList november{u"--totals"_s, u"--from"_s,     u"2026-11-01"_s,
                                   u"--to"_s,     u"2026-11-30"_s, path(u"uk.dat"_s)};
        // November 2026 holds the events of the 5th and the 13th: 01:00 + 00:30 = 01:30:00 and 40
        // + 20 = 60.00. The 1 December event falls outside.
        QTest::newRow("a British log's November, American")
            << november << u"en_US.UTF-8"_s << QByteArray("01:30:00\t$60.00\n") << QString() << 0;
        QTest::newRow("a British log's November, German")
            << november << u"de_DE.UTF-8"_s << u"01:30:00\t60,00\u00A0€\n"_s.toUtf8() << QString()
            << 0;
        // Under C formats the amount has no currency sign.
        QTest::newRow("a British log's November, no regional formats")
            << november << u"C.UTF-8"_s << QByteArray("01:30:00\t60.00\n") << QString() << 0;
        // By month under American formats: two November events, then December's one at 00:15:00
        // and 10.00.
        QTest::newRow("a British log by month, American")
            << QStringList{u"--summary"_s, u"month"_s, path(u"uk.dat"_s)} << u"en_US.UTF-8"_s
            << QByteArray("Period\tEvents\tTime\tCost\n"
                          "November 2026\t2\t01:30:00\t$60.00\n"
                          "December 2026\t1\t00:15:00\t$10.00\n"
                          "Total\t3\t01:45:00\t$70.00\n")
            << QString() << 0;
        // Money as the region writes it, whatever the language of the texts.
        QTest::newRow("English texts, German money")
            << QStringList{u"--totals"_s, week} << u"de_DE.UTF-8 LANGUAGE=en"_s
            << u"02:00:20\t80,22\u00A0€\n"_s.toUtf8() << dayFirst << 0;
        // French formats give the same amount form as German, with no date-order note.
        QTest::newRow("English texts, French money")
            << QStringList{u"--totals"_s, week} << u"fr_FR.UTF-8 LANGUAGE=en"_s
            << u"02:00:20\t80,22\u00A0€\n"_s.toUtf8() << QString() << 0;
        // LANGUAGE=de gives German texts while the amounts stay American.
        QTest::newRow("German texts, American money")
            << QStringList{u"--totals"_s, week} << u"en_US.UTF-8 LANGUAGE=de"_s
            << QByteArray("02:00:20\t$80.22\n") << inGerman(u"MM/dd/yyyy"_s) << 0;
        // jahr.dat's dotted dates and decimal commas, read under German formats: up to 1 January
        // 2026 takes 01:00 + 00:30 = 01:30:00 and 40 + 20 = 60,00.
        QTest::newRow("totals of some days, German")
            << QStringList{u"--totals"_s, path(u"jahr.dat"_s), u"--to"_s, u"01.01.2026"_s}
            << u"de_DE.UTF-8"_s << u"01:30:00\t60,00\u00A0€\n"_s.toUtf8() << QString() << 0;
    }
    void realProgram() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        QFETCH(QByteArray, standardOutput);
        QFETCH(QString, standardError);
        QFETCH(int, exitCode);
        QProcess process;
        process.setProcessEnvironment(scriptEnvironment(locale));
        process.start(programPath(), arguments);
        // The built program runs in a child process and has 60 seconds to finish.
        QVERIFY(process.waitForFinished(60000));
        // NormalExit rules out a crash before the exit code is checked.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), standardError);
        QCOMPARE(process.readAllStandardOutput(), standardOutput);
        QCOMPARE(process.exitCode(), exitCode);
        // The name is not stored yet, so the log's name heads the page.
        if (arguments.first() == u"--report"_s && havePdfTools())
            QVERIFY(pdfPageLines(arguments.last(), 1).value(0).startsWith(u"week - "_s));
    }

    void realProgramWithFullStandardOutput() {
        QProcess process;
        process.setProcessEnvironment(scriptEnvironment(u"en_GB.UTF-8"_s));
        // Every write to standard output fails, so the program must say so on standard error and
        // exit 1.
        process.setStandardOutputFile(u"/dev/full"_s);
        process.start(programPath(), {u"--export"_s, path(u"week.dat"_s), u"-"_s});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 u"Cannot write to standard output. No space left on device.\n"_s);
        QCOMPARE(process.exitCode(), 1);
    }

    void realProgramHelp() {
        QProcess process;
        process.setProcessEnvironment(scriptEnvironment(u"en_GB.UTF-8"_s));
        process.start(programPath(), {u"--help"_s});
        QVERIFY(process.waitForFinished(60000));
        const QString help = QString::fromUtf8(process.readAllStandardOutput());
        QCOMPARE(process.exitCode(), 0);
        // Help must name each command's form, each option and each exit status; a failure names
        // the missing part.
        for (const QString& part :
             {u"tarnby --export LOG.dat OUT"_s, u"tarnby --totals LOG.dat"_s,
              u"tarnby --report LOG.dat OUT.pdf"_s, u"tarnby --summary month LOG.dat"_s,
              u"--export            Writes the log LOG"_s, u"--summary <PERIOD>"_s,
              u"--from DATE --to DATE"_s, u"--from <DATE>"_s, u"--to <DATE>"_s, u"Exit status: 0"_s,
              u"1 when a command fails"_s, u"2 for a usage error"_s})
            QVERIFY2(help.contains(part), qPrintable(part));
    }

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    HeadlessCommands commands() const {
        // A fresh HeadlessCommands for each call, with British formats, the manual clock and
        // default preferences.
        return HeadlessCommands(british(), m_clock, HeadlessCommands::Preferences());
    }
    static QString programPath() {
        const QString program = qEnvironmentVariable("TARNBY_PROGRAM");
        // TARNBY_PROGRAM must name the built program; without it the run stops with a fatal
        // message.
        if (program.isEmpty())
            qFatal("TARNBY_PROGRAM names the built program");
        return program;
    }
    static QProcessEnvironment scriptEnvironment(const QString& locale) {
        // Starts from the test's own environment and removes the display, platform and
        // runtime-folder variables, so the program runs as a script without a display would run
        // it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name :
             {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"XDG_RUNTIME_DIR"_s})
            environment.remove(name);
        // "de_DE.UTF-8 LANGUAGE=en": the locale, then further variables.
        const QStringList parts = locale.split(u' ');
        // LC_ALL overrides LANG and the other LC_ variables, so the formats come from this value
        // alone.
        environment.insert(u"LC_ALL"_s, parts.first());
        for (const QString& assignment : parts.mid(1))
            environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
        return environment;
    }

    // One folder for the whole run, created with the test object and removed with it.
    QTemporaryDir m_dir;
    QByteArray m_log;
    ManualClock m_clock; // 12 March 2004
};

TARNBY_TEST_MAIN(TestHeadlessCommands)
#include "tst_HeadlessCommands.moc"
