#include "app/Main.h"
#include "app/TarnbyApplication.h"
#include "core/FormatSettings.h"
#include "core/StringTable.h"
#include "core/SystemClock.h"
#include "prompts/QtUserPrompts.h"

int main(int argc, char* argv[]) {
    TarnbyApplication app(argc, argv);
    QtUserPrompts prompts;
    SystemClock clock;
    TMainForm window(FormatSettings::system(), clock, prompts);
    prompts.setParentWidget(&window);
    window.show();
    return TarnbyApplication::exec();
}
