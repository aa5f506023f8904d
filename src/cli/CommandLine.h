#pragma once

#include "core/DateRange.h"
#include "core/FormatSettings.h"
#include "core/LogSummary.h"

#include <QString>
#include <QStringList>

/// The program's command line: a log to open in the window, the commands that work without a
/// window (--export, --totals, --report, --summary), --help and --version.
namespace CommandLine {

/// What the arguments ask for.
enum class Command {
    OpenWindow, // the main window, with `fileToOpen` if one is named
    Export,     // `logFile` as export text to `outputFile`
    Totals,     // the totals of `logFile` to standard output
    Report,     // the printed report of `logFile` as the PDF file `outputFile`
    Summary,    // the summary of `logFile` by `summaryPeriod` to standard output
    ShowText,   // help, the version or a usage error: `text`, then end with `exitCode`
};

/// The program's exit statuses, as --help describes them.
enum ExitCode : int { Success = 0, CommandFailed = 1, BadUsage = 2 };

/// The output file name that stands for standard output.
inline const QString standardOutput = QStringLiteral("-");

struct Options {
    Command command = Command::OpenWindow;
    /// The file named as the first argument of the window, or empty.
    QString fileToOpen;
    /// The log a command reads, and the file it writes.
    QString logFile;
    QString outputFile;
    /// The days whose events a command takes (--from, --to): every day unless given.
    DateRange dates;
    /// What Summary groups the events by.
    SummaryPeriod summaryPeriod = SummaryPeriod::Month;
    /// What ShowText prints: to standard output when `exitCode` is Success, else to standard
    /// error.
    QString text;
    int exitCode = Success;
};

/// Reads the arguments, the program's own name first. Help and usage texts name the program as
/// the running application does, so they are best made once one exists. Dates are read in the
/// ISO form or in the short date format of `settings`.
Options parse(const QStringList& arguments, const FormatSettings& settings);
/// The same with the regional formats of the environment.
Options parse(const QStringList& arguments);

/// The application object the arguments need. Only the window needs a display; the report needs
/// fonts and painting but no screen.
enum class Host { Window, Core, Gui };

/// Decided from the raw arguments before any application object exists, since the object
/// decides whether a display is needed. Qt's own window options (-style, -platform) go to the
/// window, whose application takes them; any other unknown option is a usage error that needs no
/// display.
Host hostFor(const QStringList& arguments);

/// main()'s arguments as the application object would give them, before one exists.
QStringList argumentsOf(int argc, char* argv[]);

} // namespace CommandLine
