/*
 * Checks how CommandLine::parse turns an argument list into Options and how CommandLine::hostFor
 * picks the host an invocation needs. Each _data slot fills a table of argument lists, and the
 * slot of the same name runs once per row: it parses, then compares the command, the file fields,
 * the start of any text, the exit code and the dates. Usage errors expect exit code 2 and a text
 * that points to --help. The window, the commands, help and version expect code 0. The help test
 * also compares the line under the usage line with the version's description.
 */
#include "TestFormats.h"
#include "TestRunner.h"
#include "cli/CommandLine.h"

#include "core/Version.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using CommandLine::Command;
using CommandLine::Host;

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("files"); // the file to open, or the log and the output
        QTest::addColumn<QString>("textStart");
        QTest::addColumn<int>("exitCode");
        const auto window = Command::OpenWindow;
        const auto text = Command::ShowText;
        // Even with no file, the row expects a one-entry list holding an empty string, because
        // parse() wraps fileToOpen in a one-element list.
        QTest::newRow("no file") << QStringList{u"tarnby"_s} << window << QStringList{u""_s}
                                 << QString() << 0;
        QTest::newRow("a file") << QStringList{u"tarnby"_s, u"/logs/week.dat"_s} << window
                                << QStringList{u"/logs/week.dat"_s} << QString() << 0;
        // Only the first positional argument is taken for the window; the second is dropped
        // without an error, unlike the commands below.
        QTest::newRow("further arguments are ignored")
            << QStringList{u"tarnby"_s, u"week.dat"_s, u"ignored"_s} << window
            << QStringList{u"week.dat"_s} << QString() << 0;
        QTest::newRow("export") << QStringList{u"tarnby"_s, u"--export"_s, u"week.dat"_s,
                                               u"week.csv"_s}
                                << Command::Export << QStringList{u"week.dat"_s, u"week.csv"_s}
                                << QString() << 0;
        // The option may follow its files, and "-" is accepted as the export's output name.
        QTest::newRow("export to standard output")
            << QStringList{u"tarnby"_s, u"week.dat"_s, u"-"_s, u"--export"_s} << Command::Export
            << QStringList{u"week.dat"_s, u"-"_s} << QString() << 0;
        // "--" ends the options, so "--week.dat" is read as the log; --totals has no output file,
        // hence the empty second entry.
        QTest::newRow("a log named like an option")
            << QStringList{u"tarnby"_s, u"--totals"_s, u"--"_s, u"--week.dat"_s} << Command::Totals
            << QStringList{u"--week.dat"_s, u""_s} << QString() << 0;
        QTest::newRow("report") << QStringList{u"tarnby"_s, u"--report"_s, u"week.dat"_s,
                                               u"week.pdf"_s}
                                << Command::Report << QStringList{u"week.dat"_s, u"week.pdf"_s}
                                << QString() << 0;
        // Only the start of the text is compared, so the row does not fix the rest of the version.
        QTest::newRow("version") << QStringList{u"tarnby"_s, u"--version"_s} << text
                                 << QStringList{} << u"Tarnby 1."_s << 0;
        // --help after a complete totals command still yields the usage text, the ShowText command
        // and exit code 0.
        QTest::newRow("help wins over a command")
            << QStringList{u"tarnby"_s, u"--totals"_s, u"week.dat"_s, u"--help"_s} << text
            << QStringList{} << u"Usage: tarnby [options] [file]\n"_s << 0;
        // The error quotes the option without its leading dashes.
        QTest::newRow("unknown option") << QStringList{u"tarnby"_s, u"--frobnicate"_s} << text
                                        << QStringList{} << u"Unknown option 'frobnicate'."_s << 2;
        QTest::newRow("two commands")
            << QStringList{u"tarnby"_s, u"--export"_s, u"--totals"_s, u"a.dat"_s} << text
            << QStringList{} << u"Give one of --export, --totals, --report and --summary, once."_s
            << 2;
        // Unlike the window, --totals refuses a second positional argument.
        QTest::newRow("totals of two logs")
            << QStringList{u"tarnby"_s, u"--totals"_s, u"a.dat"_s, u"b.dat"_s} << text
            << QStringList{} << u"--totals takes the log"_s << 2;
        QTest::newRow("export without its output")
            << QStringList{u"tarnby"_s, u"--export"_s, u"a.dat"_s} << text << QStringList{}
            << u"--export takes the log and the output file"_s << 2;
        QTest::newRow("report without its output")
            << QStringList{u"tarnby"_s, u"--report"_s, u"a.dat"_s} << text << QStringList{}
            << u"--report takes the log and the PDF file"_s << 2;
        // --from takes the next argument as its value, so the date is not counted as the log.
        QTest::newRow("a day beside a command")
            << QStringList{u"tarnby"_s, u"--totals"_s, u"--from"_s, u"2026-12-01"_s, u"a.dat"_s}
            << Command::Totals << QStringList{u"a.dat"_s, u""_s} << QString() << 0;
        // The day options between the two commands do not hide that two were given.
        QTest::newRow("two days and two commands")
            << QStringList{u"tarnby"_s,   u"--from"_s, u"2026-12-01"_s,
                           u"--totals"_s, u"--to"_s,   u"2026-12-02"_s,
                           u"--export"_s, u"a.dat"_s,  u"b.csv"_s}
            << text << QStringList{}
            << u"Give one of --export, --totals, --report and --summary, once."_s << 2;
        // --report refuses "-" as its output, although --export accepts it.
        QTest::newRow("report to standard output")
            << QStringList{u"tarnby"_s, u"--report"_s, u"a.dat"_s, u"-"_s} << text << QStringList{}
            << u"--report writes a PDF file, not to standard output."_s << 2;
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(Command, command);
        QFETCH(QStringList, files);
        QFETCH(QString, textStart);
        QFETCH(int, exitCode);
        const CommandLine::Options options = CommandLine::parse(arguments);
        QCOMPARE(options.command, command);
        // Which fields are compared depends on the command: the one file for the window, none for
        // text, and the log with the output for the others.
        if (command == Command::OpenWindow)
            QCOMPARE(QStringList{options.fileToOpen}, files);
        else if (command != Command::ShowText)
            QCOMPARE((QStringList{options.logFile, options.outputFile}), files);
        // startsWith on an empty textStart is always true, so the next check is what proves that a
        // row expecting no text gets none.
        QVERIFY2(options.text.startsWith(textStart), qPrintable(options.text));
        QCOMPARE(options.text.isEmpty(), textStart.isEmpty());
        QCOMPARE(options.exitCode, exitCode);
        // A usage error says where to look for help.
        QCOMPARE(options.text.contains(u"--help\" for the commands"_s), exitCode != 0);
    }

    // Either day may be left out; each is ISO or the short date of the regional formats.
    void theDaysOfACommand_data() {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("none") << QStringList() << QDate() << QDate();
        QTest::newRow("from") << QStringList{u"--from"_s, u"2026-12-01"_s} << QDate(2026, 12, 1)
                              << QDate();
        // The = form with the short date, day first: 17/12/2026 reads as 17 December 2026.
        QTest::newRow("to") << QStringList{u"--to=17/12/2026"_s} << QDate() << QDate(2026, 12, 17);
        // The order of --to and --from does not matter, and each may use its own date form.
        QTest::newRow("both") << QStringList{u"--to"_s, u"2027-01-05"_s, u"--from"_s,
                                             u"31/12/2026"_s}
                              << QDate(2026, 12, 31) << QDate(2027, 1, 5);
    }
    void theDaysOfACommand() {
        QFETCH(QStringList, days);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // The days come after the files, so they must be read there too; british() supplies the
        // regional short date.
        const CommandLine::Options options = CommandLine::parse(
            QStringList{u"tarnby"_s, u"--export"_s, u"a.dat"_s, u"-"_s} + days, british());
        QCOMPARE(options.command, Command::Export);
        // A day left out stays a null QDate.
        QCOMPARE(options.dates.first, first);
        QCOMPARE(options.dates.last, last);
    }

    // The help says what the program does under its usage line, each sentence ended once.
    void helpStartsWithTheDescription() {
        const QString help = CommandLine::parse({u"tarnby"_s, u"--help"_s}).text;
        // section(u'\n', 1, 1) is the second line of the help, the one right below the usage line.
        QCOMPARE(help.section(u'\n', 1, 1), QString::fromUtf8(TarnbyVersion::description) + u'.');
        // A doubled period anywhere in the help fails the test, so a sentence ended twice is
        // caught.
        QVERIFY2(!help.contains(u".."_s), qPrintable(help));
    }

    // Only the window may need a display, and only the report needs fonts.
    void hostFor_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Host>("host");
        QTest::newRow("no arguments") << QStringList{u"tarnby"_s} << Host::Window;
        QTest::newRow("a file") << QStringList{u"tarnby"_s, u"week.dat"_s} << Host::Window;
        // Qt's -style and -platform, each with its value, are passed over, so week.dat is still a
        // file for the window.
        QTest::newRow("Qt's own options go to the window")
            << QStringList{u"tarnby"_s,    u"-style"_s, u"fusion"_s,
                           u"-platform"_s, u"xcb"_s,    u"week.dat"_s}
            << Host::Window;
        QTest::newRow("export") << QStringList{u"tarnby"_s, u"--export"_s, u"a.dat"_s, u"-"_s}
                                << Host::Core;
        QTest::newRow("totals") << QStringList{u"tarnby"_s, u"--totals"_s, u"a.dat"_s}
                                << Host::Core;
        // Of these rows, only the valid report expects Gui.
        QTest::newRow("report") << QStringList{u"tarnby"_s, u"--report"_s, u"a.dat"_s, u"a.pdf"_s}
                                << Host::Gui;
        QTest::newRow("help") << QStringList{u"tarnby"_s, u"--help"_s} << Host::Core;
        QTest::newRow("version") << QStringList{u"tarnby"_s, u"-v"_s} << Host::Core;
        QTest::newRow("unknown option")
            << QStringList{u"tarnby"_s, u"--frobnicate"_s} << Host::Core;
        // A report with a usage error only prints text, so it needs no more than Core.
        QTest::newRow("a usage error in a report")
            << QStringList{u"tarnby"_s, u"--report"_s, u"a.dat"_s} << Host::Core;
        // A command after Qt's options still gives Core, so hostFor looks past those options to
        // the command.
        QTest::newRow("a command among Qt's options")
            << QStringList{u"tarnby"_s, u"-style"_s, u"fusion"_s, u"--totals"_s, u"a.dat"_s}
            << Host::Core;
    }
    void hostFor() {
        QFETCH(QStringList, arguments);
        QFETCH(Host, host);
        QCOMPARE(CommandLine::hostFor(arguments), host);
    }
};

TARNBY_TEST_GUILESS_MAIN(TestCommandLine)
#include "tst_CommandLine.moc"
