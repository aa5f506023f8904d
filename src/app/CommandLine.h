#pragma once

#include <QString>
#include <QStringList>

/// The program's command line: a data file to open, --help and --version.
namespace CommandLine {

struct Options {
    /// The file named as the first argument, or empty.
    QString fileToOpen;
    /// What to print instead of starting the window (help, version or an error); empty to
    /// start normally.
    QString output;
    int exitCode = 0;
};

/// Reads the arguments, the program's own name first.
Options parse(const QStringList& arguments);

} // namespace CommandLine
