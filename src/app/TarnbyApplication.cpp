#include "app/TarnbyApplication.h"

#include "core/Errors.h"
#include "core/StringTable.h"

#include <QMessageBox>

TarnbyApplication::TarnbyApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(StringTable::applicationTitle);
    setOrganizationName(QStringLiteral("Veldmark"));
}

bool TarnbyApplication::notify(QObject* receiver, QEvent* event) {
    // Every command handler already runs inside the main window's command boundary; this only
    // catches what slips past it, so the program goes on instead of ending.
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
    } catch (const TarnbyError& error) {
        QMessageBox::critical(activeWindow(), StringTable::applicationTitle,
                              withFullStop(error.message()));
    } catch (const std::exception& error) {
        QMessageBox::critical(activeWindow(), StringTable::applicationTitle,
                              withFullStop(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        QMessageBox::critical(activeWindow(), StringTable::applicationTitle,
                              QStringLiteral("An unexpected error occurred."));
    }
    return false;
}
