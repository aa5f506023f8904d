#pragma once

#include <QApplication>

/// The application object: title, organisation for the settings, and a last guard so that no
/// exception ever unwinds through Qt's event loop.
class TarnbyApplication : public QApplication {
    Q_OBJECT
public:
    TarnbyApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
