#include "app/TarnbyApplication.h"

#include "core/Errors.h"

#include <cstdio>
#include <cstdlib>

TarnbyApplication::TarnbyApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void TarnbyApplication::setLastGuard(std::function<void()> guard) {
    m_lastGuard = std::move(guard);
}

bool TarnbyApplication::notify(QObject* receiver, QEvent* event) {
    // Every command runs inside the main window's command boundary. An exception that arrives
    // here has already unwound through Qt's own code, whose state can no longer be trusted: say
    // what happened and end the program, after the last guard has kept what it can.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const auto message = currentExceptionMessage();
        if (!message)
            return false; // a cancelled command is not an error
        std::fprintf(stderr, "Tarnby: %s\n", qPrintable(withFullStop(*message)));
        std::fflush(stderr);
        if (m_lastGuard) {
            try {
                m_lastGuard();
            } catch (...) {
            }
        }
        std::_Exit(EXIT_FAILURE);
    }
}
