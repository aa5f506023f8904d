/*
 * Turns the program's argument list into one Options value: the window with an optional file,
 * exactly one of the four commands that run without a window, or a text to print with an exit
 * status. Every call builds its own Parser holding the full option set, so parse() and hostFor()
 * read arguments the same way. Each usage problem goes through usageError() and showText(), which
 * makes a ShowText result with BadUsage. hostFor() runs before any application object exists: it
 * first checks whether the only unknown options are Qt's window options, and otherwise picks the
 * host from the command that parse() finds.
 */
#include "cli/CommandLine.h"

#include "core/ShortDateReader.h"
#include "core/TextFormats.h"
#include "core/Version.h"
#include "core/VersionInfo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace CommandLine {

namespace {

// The parser with every option the program knows, so that parse() and hostFor() never disagree
// about them.
struct Parser {
    // The parser must be declared first: members are initialized in declaration order, and the
    // next two initializers already call into it.
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption exportOption{
        QStringLiteral("export"),
        QCoreApplication::translate(
            "CommandLine",
            "Writes the log LOG to the file OUT as the Export command does: comma-separated when "
            "OUT ends in \".csv\", tab-separated otherwise. OUT \"-\" writes tab-separated text "
            "to standard output.")};
    // Options built without a value name, like this one, are plain flags; only summary, from and
    // to take a value.
    QCommandLineOption totalsOption{
        QStringLiteral("totals"),
        QCoreApplication::translate(
            "CommandLine",
            "Prints the total time and the total cost of the log LOG as the status bar shows "
            "them, on one line, separated by a tab.")};
    QCommandLineOption reportOption{
        QStringLiteral("report"),
        QCoreApplication::translate(
            "CommandLine", "Writes the printed report of the log LOG as the PDF file OUT.")};
    QCommandLineOption summaryOption{
        QStringLiteral("summary"),
        QCoreApplication::translate(
            "CommandLine",
            "Prints the summary of the log LOG by PERIOD (day, week, month or year): a line per "
            "period with its events, time and cost, then the total, separated by tabs, after a "
            "heading line."),
        QStringLiteral("PERIOD")};
    QCommandLineOption fromOption{
        QStringLiteral("from"),
        QCoreApplication::translate(
            "CommandLine",
            "With --export, --totals, --report or --summary: only the events of DATE and later. "
            "DATE is "
            "written as 2026-12-17 or in the short date format of the environment."),
        QStringLiteral("DATE")};
    QCommandLineOption toOption{
        QStringLiteral("to"),
        QCoreApplication::translate(
            "CommandLine",
            "With --export, --totals, --report or --summary: only the events of DATE and "
            "earlier."),
        QStringLiteral("DATE")};

    // Constructing a Parser registers every option, so a fresh Parser is ready to parse right
    // away.
    Parser() {
        // "-platform" stays one name, so that Qt's own options can be told from typing errors.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        // The usage lines below are what --help prints after Qt's own list of options.
        parser.setApplicationDescription(
            QCoreApplication::translate("TarnbyVersion", TarnbyVersion::description) +
            QStringLiteral(".\n\n") +
            QCoreApplication::translate(
                "CommandLine",
                "  tarnby [FILE]                    opens the window, with the log FILE if named\n"
                "  tarnby --export LOG.dat OUT      writes the log as text for a spreadsheet\n"
                "  tarnby --totals LOG.dat          prints the log's total time and total cost\n"
                "  tarnby --report LOG.dat OUT.pdf  writes the log's printed report as PDF\n"
                "  tarnby --summary month LOG.dat   prints the log's hours and money by month\n"
                "\n"
                "Each command takes --from DATE --to DATE for the events of those days only,\n"
                "both days named included; either may be left out.\n"
                "\n"
                "The commands need no display and print nothing but what they are asked for.\n"
                "Dates, times and money follow the regional formats of the environment (LANG,\n"
                "LC_ALL, LC_TIME, LC_NUMERIC, LC_MONETARY), money with the window's decimal\n"
                "places. An output file is replaced whole, and only when the command succeeds.\n"
                "\n"
                "Exit status: 0 on success; 1 when a command fails (a log that is missing, not a\n"
                "Tarnby file or unreadable, or an output that cannot be written), with the reason\n"
                "on standard error; 2 for a usage error."));
        parser.addOption(exportOption);
        parser.addOption(totalsOption);
        parser.addOption(reportOption);
        parser.addOption(summaryOption);
        parser.addOption(fromOption);
        parser.addOption(toOption);
        // The "[file]" syntax is only how help shows it; the parser itself accepts any number of
        // positional arguments.
        parser.addPositionalArgument(
            QStringLiteral("file"),
            QCoreApplication::translate("CommandLine", "A log to open in the window."),
            QStringLiteral("[file]"));
    }

    // Also after a failed parse: the parser goes on to the end and lists the options it knew.
    bool namesOwnOption() const { return !parser.optionNames().isEmpty(); }
};

// The options Qt's GUI application takes from the command line itself, for the window.
bool areQtWindowOptions(const QStringList& names) {
    // Names are stored without dashes, as the parser reports them; in single-dash word mode
    // "-style" arrives as "style".
    static const QStringList qtOptions = {
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
        QStringLiteral("reverse"),       QStringLiteral("session"),
        QStringLiteral("display"),       QStringLiteral("geometry"),
        QStringLiteral("style"),         QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"),   QStringLiteral("nograb"),
        QStringLiteral("dograb"),        QStringLiteral("sync"),
    };
    // Gives true for an empty list as well, so hostFor() also needs namesOwnOption() to hold
    // before it trusts the result.
    return std::all_of(names.begin(), names.end(),
                       [](const QString& name) { return qtOptions.contains(name); });
}

// ShowText with Success is printed to standard output; any other exit code sends the text to
// standard error.
Options showText(const QString& text, int exitCode) {
    Options options;
    options.command = Command::ShowText;
    options.text = text;
    options.exitCode = exitCode;
    return options;
}

// Drops the directory, so "./build/release/src/app/tarnby" becomes "tarnby"; an empty argument
// list falls back to "tarnby".
QString programName(const QStringList& arguments) {
    return arguments.isEmpty() ? QStringLiteral("tarnby") : QFileInfo(arguments.first()).fileName();
}

// Qt's usage line names the program by the path it was started with
// (./build/release/src/app/tarnby); what to type is its name.
QString helpText(const QCommandLineParser& parser, const QStringList& arguments) {
    QString text = parser.helpText();
    // With no application object, Qt's text is returned as it stands.
    if (!QCoreApplication::instance())
        return text;
    const QString startedAs = QCoreApplication::arguments().value(0);
    // An empty start path would match at position 0, so it is treated as not found.
    const qsizetype at = startedAs.isEmpty() ? -1 : text.indexOf(startedAs);
    // Only a match before the first newline, the usage line, is replaced; later mentions of the
    // path stay.
    if (at >= 0 && at < text.indexOf(u'\n'))
        text.replace(at, startedAs.size(), programName(arguments));
    return text;
}

// The problem comes first, then a pointer to --help that names the program by its file name, all
// with exit status 2.
Options usageError(const QString& problem, const QStringList& arguments) {
    const QString program = programName(arguments);
    return showText(
        problem + u'\n' +
            QCoreApplication::translate("CommandLine",
                                        "Run \"%1 --help\" for the commands and their arguments.\n")
                .arg(program),
        BadUsage);
}

// The date an option names, or a usage error that names the text and shows how to write one.
std::optional<Options> readDate(const QCommandLineParser& parser, const QCommandLineOption& option,
                                const FormatSettings& settings, const QStringList& arguments,
                                QDate& date) {
    // values() has one entry per time the option was given, so "--from a --from b" yields two and
    // is refused.
    const QStringList values = parser.values(option);
    if (values.isEmpty())
        return std::nullopt;
    // Builds the option's name for messages, for example "--from".
    const QString name = QStringLiteral("--") + option.names().first();
    if (values.size() > 1)
        return usageError(QCoreApplication::translate("CommandLine", "Give %1 once.").arg(name),
                          arguments);
    // The date is written into `date` even when invalid. An empty optional means success, so the
    // caller's if-statement only stops on an error.
    date = ShortDateReader::readTyped(values.first(), settings);
    if (date.isValid())
        return std::nullopt;
    // The fixed example day is formatted with the current settings, so the hint shows the short
    // date form the reader would also accept.
    return usageError(
        QCoreApplication::translate("CommandLine",
                                    "%1 \"%2\" is not a date. Write it as 2026-12-17 or as %3.")
            .arg(name, values.first(), TextFormats::formatShortDate(QDate(2026, 12, 17), settings)),
        arguments);
}

} // namespace

Options parse(const QStringList& arguments) {
    return parse(arguments, FormatSettings::system());
}

Options parse(const QStringList& arguments, const FormatSettings& settings) {
    // Each call gets its own parser, so no option state carries over from an earlier call.
    Parser setup;
    QCommandLineParser& parser = setup.parser;
    // An unknown option or a missing option value ends here, with Qt's own error text.
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), arguments);
    // Help wins over version, and both win over everything else: "--help --export" only shows
    // help.
    if (parser.isSet(setup.help))
        return showText(helpText(parser, arguments), Success);
    if (parser.isSet(setup.version)) {
        // The version the about box shows, so a user reporting either gives the same one.
        const VersionInfo program = VersionInfo::program();
        return showText(QStringLiteral("%1 %2\n").arg(program.productName, program.version),
                        Success);
    }

    const QStringList positional = parser.positionalArguments();
    // isSet counts each command once however often it is given; repeats are caught further down.
    const int commandCount =
        int(parser.isSet(setup.exportOption)) + int(parser.isSet(setup.totalsOption)) +
        int(parser.isSet(setup.reportOption)) + int(parser.isSet(setup.summaryOption));
    const bool datesGiven = parser.isSet(setup.fromOption) || parser.isSet(setup.toOption);
    // Dates without a command are refused rather than silently ignored.
    if (commandCount == 0 && datesGiven)
        return usageError(QCoreApplication::translate(
                              "CommandLine",
                              "--from and --to go with --export, --totals, --report or --summary."),
                          arguments);
    // Without a command only the first positional argument is used.
    if (commandCount == 0) {
        // Further arguments are ignored, as they always were.
        Options options;
        if (!positional.isEmpty())
            options.fileToOpen = positional.first();
        return options;
    }
    // optionNames() lists each option once per occurrence. With --from and --to removed, "--totals
    // --totals x" leaves two entries and "--export --totals" leaves two, and both are refused.
    QStringList commands = parser.optionNames();
    commands.removeAll(setup.fromOption.names().first());
    commands.removeAll(setup.toOption.names().first());
    if (commands.size() > 1)
        return usageError(
            QCoreApplication::translate(
                "CommandLine", "Give one of --export, --totals, --report and --summary, once."),
            arguments);

    Options options;
    // --from is read before --to, and the first bad date is the one reported.
    if (auto error = readDate(parser, setup.fromOption, settings, arguments, options.dates.first))
        return *error;
    if (auto error = readDate(parser, setup.toOption, settings, arguments, options.dates.last))
        return *error;
    // The message places the text typed for --from in %1 and for --to in %2.
    if (!options.dates.isValid())
        return usageError(
            QCoreApplication::translate("CommandLine",
                                        "The day of --to, %2, is before the day of --from, %1.")
                .arg(parser.value(setup.fromOption), parser.value(setup.toOption)),
            arguments);
    // Exactly one command is set by this point, so the final else can only be --report.
    if (parser.isSet(setup.summaryOption)) {
        const QStringList periods = parser.values(setup.summaryOption);
        // The list is not empty because the option is set and requires a value; periodNamed gives
        // an empty optional for any name it does not know.
        const auto period = LogSummary::periodNamed(periods.constLast());
        if (periods.size() > 1 || !period)
            return usageError(QCoreApplication::translate(
                                  "CommandLine",
                                  "--summary takes day, week, month or year, then the log: "
                                  "tarnby --summary month LOG.dat"),
                              arguments);
        // The period is the option's value, so the log is the only positional argument: "--summary
        // month LOG.dat".
        if (positional.size() != 1)
            return usageError(QCoreApplication::translate("CommandLine",
                                                          "--summary takes the period and the log: "
                                                          "tarnby --summary month LOG.dat"),
                              arguments);
        options.command = Command::Summary;
        options.summaryPeriod = *period;
    } else if (parser.isSet(setup.totalsOption)) {
        if (positional.size() != 1)
            return usageError(QCoreApplication::translate(
                                  "CommandLine", "--totals takes the log: tarnby --totals LOG.dat"),
                              arguments);
        options.command = Command::Totals;
    } else if (parser.isSet(setup.exportOption)) {
        if (positional.size() != 2)
            return usageError(
                QCoreApplication::translate(
                    "CommandLine",
                    "--export takes the log and the output file: tarnby --export LOG.dat OUT"),
                arguments);
        options.command = Command::Export;
    } else {
        if (positional.size() != 2)
            return usageError(
                QCoreApplication::translate(
                    "CommandLine",
                    "--report takes the log and the PDF file: tarnby --report LOG.dat OUT.pdf"),
                arguments);
        // "-" means standard output only for --export; a PDF always goes to a named file.
        if (positional.at(1) == standardOutput)
            return usageError(
                QCoreApplication::translate("CommandLine",
                                            "--report writes a PDF file, not to standard output."),
                arguments);
        options.command = Command::Report;
    }
    options.logFile = positional.at(0);
    // value(1) gives an empty string when there is no second argument, as with --totals and
    // --summary.
    options.outputFile = positional.value(1);
    return options;
}

Host hostFor(const QStringList& arguments) {
    // A parser separate from parse()'s, used only to look at unknown names. "tarnby -style fusion
    // log.dat" fails with the single unknown name "style" and no option of our own, so it goes to
    // the window, whose application takes -style.
    Parser setup;
    if (!setup.parser.parse(arguments) && !setup.namesOwnOption() &&
        areQtWindowOptions(setup.parser.unknownOptionNames()))
        return Host::Window;
    // Everything else, usage errors included, is decided by parse() with the environment's
    // formats. A ShowText result needs no display.
    switch (parse(arguments).command) {
    case Command::OpenWindow:
        return Host::Window;
    // The report paints a PDF, so it needs a GUI application but no screen.
    case Command::Report:
        return Host::Gui;
    case Command::Export:
    case Command::Totals:
    case Command::Summary:
    case Command::ShowText:
        return Host::Core;
    }
    // Reached only by a value outside the enumerators listed.
    return Host::Window;
}

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    arguments.reserve(argc);
    // Each argument is decoded from the local 8-bit encoding, the same way the application object
    // would decode it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace CommandLine
