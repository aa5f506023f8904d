// Writes the two-event example log to the file named on the command line, so that a real CSV
// reader can check what a spreadsheet would see.
#include "WorkedExampleLog.h"
#include "core/LogExporter.h"

#include "core/Errors.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_worked_example FILE\n");
        return 2;
    }
    try {
        LogExporter::exportToFile(QString::fromLocal8Bit(argv[1]), workedExampleLog());
    } catch (const TarnbyError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
