#pragma once

#include "core/IdleSource.h"

#include <QElapsedTimer>
#include <QString>

/// The user's idle time as the desktop tells it: on X11 from the screen saver extension, on
/// other desktops from the session's idle service over D-Bus (the freedesktop screen saver, or
/// GNOME's idle monitor), whichever answers first; nothing where none does.
class DesktopIdleSource : public IdleSource {
public:
    DesktopIdleSource();

    std::optional<qint64> idleMs() override;

    bool isAvailable() const { return m_kind != Kind::Unavailable; }
    /// Why the idle time is not available, for the Preferences dialog; empty when it is.
    QString unavailableReason() const;

private:
    enum class Kind { Unavailable, X11, FreedesktopScreenSaver, GnomeIdleMonitor };

    std::optional<qint64> askX11() const;
    std::optional<qint64> askBus(Kind kind) const;

    Kind m_kind = Kind::Unavailable;
    // A question over D-Bus is a round trip to another program: it is asked at most once every
    // few seconds, and the idle time counted on in between.
    QElapsedTimer m_sinceAsked;
    qint64 m_lastAnswer = 0;
};
