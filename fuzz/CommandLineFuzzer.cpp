// Feeds arbitrary arguments to the command line's reader: the bytes after the first are split at
// NUL bytes into arguments after the program's name. Whatever they are, the arguments are a
// command, a text to show or a usage error, and the window's start is never taken for a command
// that needs no display.
#include "FuzzSettings.h"

#include "cli/CommandLine.h"

#include <cstdint>
#include <cstdlib>

namespace {

QStringList argumentsOf(QByteArrayView bytes) {
    QStringList arguments{QStringLiteral("tarnby")};
    for (const QByteArrayView part : QByteArray(bytes.toByteArray()).split('\0'))
        arguments << QString::fromUtf8(part);
    return arguments;
}

// A text to show has words; a command's own failures (an empty file name among them) are the
// command's to report when it runs.
void expectSound(const CommandLine::Options& options) {
    if (options.command == CommandLine::Command::ShowText && options.text.isEmpty())
        std::abort();
    if (options.exitCode < CommandLine::Success || options.exitCode > CommandLine::BadUsage)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QStringList arguments = argumentsOf(
        QByteArrayView(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
    expectSound(CommandLine::parse(arguments, FuzzSettings::regionFor(data[0])));
    const CommandLine::Options options = CommandLine::parse(arguments);
    expectSound(options);
    // The start decides on a display from the arguments alone: the window's command must get one.
    if (options.command == CommandLine::Command::OpenWindow &&
        CommandLine::hostFor(arguments) != CommandLine::Host::Window)
        std::abort();
    return 0;
}
