#include "Main.h"
#include "StringTable.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(StringTable::applicationTitle);
    QApplication::setApplicationDisplayName(QString());
    QApplication::setOrganizationName(QStringLiteral("Veldmark"));
    TMainForm window;
    window.show();
    return QApplication::exec();
}
