#pragma once

#include <QApplication>

#include <functional>

/// The application object, with a last guard so that no exception ever unwinds through Qt's
/// event loop unnoticed.
class TarnbyApplication : public QApplication {
    Q_OBJECT
public:
    TarnbyApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    /// Runs when an exception has reached the application itself, just before the program
    /// ends: the place to keep the user's work.
    void setLastGuard(std::function<void()> guard);

private:
    std::function<void()> m_lastGuard;
};
