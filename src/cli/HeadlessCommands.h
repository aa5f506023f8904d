#pragma once

#include "cli/CommandLine.h"
#include "core/FormatSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>

class Clock;

/// The commands that work on a log without a window, for scripts: the export, the totals and the
/// printed report as a PDF file. They read the log as the window opens it, write what the
/// window's commands write, and report failures with the texts the window shows.
///
/// The export and the totals need only a QCoreApplication; the report needs a QGuiApplication
/// for its fonts, which the offscreen platform serves without a display.
class HeadlessCommands {
public:
    /// What the stored preferences give the commands; until start-up reads them, the defaults.
    struct Preferences {
        int decimalPlaces = 2;
        QString userName; // heads the report
    };

    /// What a command leaves behind for the program to hand on.
    struct Result {
        QByteArray standardOutput;
        QString standardError;
        int exitCode = CommandLine::Success;
    };

    HeadlessCommands(FormatSettings settings, const Clock& clock, Preferences preferences);

    /// Runs what the arguments (the program's own name first) ask for: a command, the help, the
    /// version or a usage error. Opening the window is not among them and is a usage error.
    Result run(const QStringList& arguments) const;
    Result run(const CommandLine::Options& options) const;

    /// Writes `result` to the two streams and returns the exit status: CommandFailed, with the
    /// reason on `error`, when `output` does not take all of it (a full disk, a closed pipe).
    static int deliver(const Result& result, std::FILE* output, std::FILE* error);

private:
    Result runCommand(const CommandLine::Options& options) const;
    /// The summary as tab-separated lines after a heading line, money with the decimal places.
    QString summaryText(const EventRows& rows, SummaryPeriod period) const;

    FormatSettings m_settings;
    const Clock& m_clock;
    Preferences m_preferences;
};
