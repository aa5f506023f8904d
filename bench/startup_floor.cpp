// The floor under the program's start-up: Qt's own cost of showing a main window with a menu, a
// tool bar and a status bar on this machine, timed by startup_watch like the program itself.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Untitled - Tarnby"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QAction* quit = file->addAction(QStringLiteral("E&xit"));
    window.addToolBar(QStringLiteral("Tools"))->addAction(quit);
    window.setCentralWidget(new QLabel(QStringLiteral("Floor")));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(480, 320);
    window.show();
    return QApplication::exec();
}
