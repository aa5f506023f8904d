#include "FormatSettings.h"
#include "Main.h"
#include "QtUserPrompts.h"
#include "StringTable.h"
#include "SystemClock.h"
#include "TarnbyApplication.h"

int main(int argc, char* argv[]) {
    TarnbyApplication app(argc, argv);
    QtUserPrompts prompts;
    SystemClock clock;
    TMainForm window(FormatSettings::system(), clock, prompts);
    prompts.setParentWidget(&window);
    window.show();
    return TarnbyApplication::exec();
}
