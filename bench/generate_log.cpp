// Writes a generated data file of any size, for measuring the program as a whole process:
//     generate_log COUNT FILE [LOCALE]
// The locale (en_GB by default) gives the dates, times and numbers of the texts.
#include "LogGenerator.h"

#include "core/Errors.h"
#include "core/SafeFileWriter.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool isNumber = false;
    const int count = arguments.value(1).toInt(&isNumber);
    if (arguments.size() < 3 || arguments.size() > 4 || !isNumber || count < 0) {
        std::fputs("usage: generate_log COUNT FILE [LOCALE]\n", stderr);
        return 2;
    }
    const FormatSettings settings =
        FormatSettings::fromLocale(QLocale(arguments.value(3, QStringLiteral("en_GB"))));
    try {
        SafeFileWriter::write(arguments.at(2), LogGenerator::generateFileBytes(count, settings, 2));
    } catch (const TarnbyError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(withFullStop(error.message())));
        return 1;
    }
    return 0;
}
