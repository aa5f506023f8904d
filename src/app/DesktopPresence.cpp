/*
 * Joins the tray icon and the desktop idle source to the timing: the tray follows the timing's
 * state and figures and the log's name, and the timing reads idle time from the source this object
 * owns.
 */
#include "app/DesktopPresence.h"

#include "app/TrayIcon.h"
#include "core/LogDocument.h"
#include "core/Preferences.h"
#include "core/TimingController.h"
#include "dialogs/PreferencesDialog.h"

DesktopPresence::DesktopPresence(QMainWindow& window, TimingController& timing,
                                 const LogDocument& document, QAbstractButton& startStop,
                                 QAction& exit)
    : QObject(&timing), m_timing(timing), m_tray(new TrayIcon(window, startStop, exit)) {
    m_timing.setIdleSource(&m_idle);
    connect(&timing, &TimingController::timingChanged, m_tray, &TrayIcon::setTiming);
    connect(&timing, &TimingController::figuresChanged, m_tray, &TrayIcon::setFigures);
    connect(&document, &LogDocument::pathChanged, m_tray,
            [this, &document] { m_tray->setLogName(document.displayName()); });
    // The signal fires only on a change, so the name of the log already open is set once here.
    m_tray->setLogName(document.displayName());
}

void DesktopPresence::apply(const Preferences& preferences) {
    m_tray->setShown(preferences.showInTray);
    m_tray->setKeepRunningWhenClosed(preferences.keepRunningInTray);
    // Without an idle source, 0 is passed whatever minutes the user chose.
    m_timing.setAwayAfterMinutes(m_idle.isAvailable() ? preferences.awayAfterMinutes : 0);
}

void DesktopPresence::describeTo(PreferencesDialog& dialog) const {
    dialog.setDesktopSupport(TrayIcon::isAvailable(), m_idle.unavailableReason());
}
