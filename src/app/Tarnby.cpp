#include "app/CommandLine.h"
#include "app/Main.h"
#include "app/TarnbyApplication.h"
#include "core/FormatSettings.h"
#include "core/StringTable.h"
#include "core/SystemClock.h"
#include "core/Version.h"
#include "prompts/QtUserPrompts.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    TarnbyApplication app(argc, argv);
    Q_INIT_RESOURCE(resources); // the resources live in a static library
    TarnbyApplication::setApplicationName(StringTable::applicationTitle);
    TarnbyApplication::setOrganizationName(QString::fromUtf8(TarnbyVersion::companyName));
    TarnbyApplication::setApplicationVersion(QString::fromUtf8(TarnbyVersion::version));

    const CommandLine::Options options = CommandLine::parse(TarnbyApplication::arguments());
    if (!options.output.isEmpty()) {
        std::fputs(options.output.toLocal8Bit().constData(),
                   options.exitCode == 0 ? stdout : stderr);
        return options.exitCode;
    }

    QtUserPrompts prompts;
    SystemClock clock;
    TMainForm window(FormatSettings::system(), clock, prompts);
    prompts.setParentWidget(&window);
    window.setStartupFile(options.fileToOpen);
    window.show();
    return TarnbyApplication::exec();
}
