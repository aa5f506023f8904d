#pragma once

#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;
class QMainWindow;
class QMenu;
class QSystemTrayIcon;

/// Tarnby in the desktop's system tray: a picture that shows whether an event is being timed, a
/// tool tip with the log's name and the running figures, a click that brings the window to the
/// front, and a menu with Start/Stop, Show Tarnby and Exit. Where the user wants it, closing
/// the window leaves the program running there.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    /// `startStop` and `exit` are the window's own commands: the menu's Start/Stop presses the
    /// window's button, so stopping brings Edit Event as it does there.
    TrayIcon(QMainWindow& window, QAbstractButton& startStop, QAction& exit);
    ~TrayIcon() override;

    static bool isAvailable();

    /// Shown or not; closing the window keeps the program in the tray or ends it.
    void setShown(bool shown);
    void setKeepRunningWhenClosed(bool keep);
    bool isShown() const;

    void setTiming(bool timing);
    void setLogName(const QString& name);
    void setFigures(const QString& elapsed, const QString& cost);
    QString toolTip() const;
    /// Start/Stop, Show Tarnby, a separator and Exit.
    QMenu& menu() const { return *m_menu; }

    /// Brings the window back and to the front.
    void showWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateToolTip();
    void updateQuitting();

    QMainWindow& m_window;
    QSystemTrayIcon* m_icon;
    QMenu* m_menu;
    QAction* m_startStop;
    bool m_keepRunning = false;
    bool m_timing = false;
    QString m_logName;
    QString m_elapsed;
    QString m_cost;
};
