#pragma once

#include "app/DesktopIdleSource.h"

#include <QObject>

class LogDocument;
class PreferencesDialog;
class QAbstractButton;
class QAction;
class QMainWindow;
class TimingController;
class TrayIcon;
struct Preferences;

/// The program's place on the desktop beyond its window: the tray icon, which follows the
/// timing and the log, and the user's idle time, which the timing watches for time away.
class DesktopPresence : public QObject {
    Q_OBJECT
public:
    DesktopPresence(QMainWindow& window, TimingController& timing, const LogDocument& document,
                    QAbstractButton& startStop, QAction& exit);

    void apply(const Preferences& preferences);
    /// Tells the Preferences dialog what this desktop lacks.
    void describeTo(PreferencesDialog& dialog) const;

    TrayIcon& trayIcon() { return *m_tray; }

private:
    TimingController& m_timing;
    DesktopIdleSource m_idle;
    TrayIcon* m_tray;
};
