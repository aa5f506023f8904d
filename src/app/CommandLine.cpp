/*
 * Parses the arguments with one QCommandLineParser: a parse error, --help and --version are
 * checked in that order, and the first that applies fills the output and returns, so "--help
 * --version" prints only the help; otherwise the first positional argument becomes the file to
 * open.
 */
#include "app/CommandLine.h"

#include "core/Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace CommandLine {

Options parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(TarnbyVersion::comments));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QCoreApplication::translate("CommandLine", "A log to open."),
                                 QStringLiteral("[file]"));

    Options options;
    // A failed parse gives the parser's error text plus a newline and exit code 2, while help and
    // version keep exit code 0.
    if (!parser.parse(arguments)) {
        options.output = parser.errorText() + u'\n';
        options.exitCode = 2;
        return options;
    }
    if (parser.isSet(help)) {
        options.output = parser.helpText();
        return options;
    }
    if (parser.isSet(version)) {
        options.output =
            QStringLiteral("%1 %2\n").arg(QString::fromUtf8(TarnbyVersion::productName),
                                          QString::fromUtf8(TarnbyVersion::version));
        return options;
    }
    // Further arguments are ignored, as they always were.
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty())
        options.fileToOpen = positional.first();
    return options;
}

} // namespace CommandLine
