/*
 * Reports how long the user has given no input, from whichever of three desktop sources answered
 * when the object was built: the X11 screen saver extension, the freedesktop screen saver service
 * or GNOME's idle monitor, asked in that order. The constructor settles the source once. idleMs
 * then asks that source, X11 on every call and a D-Bus service at most once per interval, counting
 * forward from the last answer in between. With no source, idleMs gives nothing and
 * unavailableReason gives the text for the Preferences dialog.
 */
#include "app/DesktopIdleSource.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGuiApplication>

// After Qt's headers: Xlib defines macros (Bool, Status, None) that Qt's names would meet.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

constexpr qint64 busQuestionIntervalMs = 5000;
// Caps each D-Bus call, so a service that does not answer holds up the caller for at most this
// long.
constexpr int busTimeoutMs = 250;

// Null when there is no GUI application or its platform is not X11; askX11 then answers nothing.
Display* x11Display() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

} // namespace

DesktopIdleSource::DesktopIdleSource() {
    // The first source that answers now is kept for the object's life; one that fails later is not
    // swapped for another.
    if (askX11())
        m_kind = Kind::X11;
    else if (askBus(Kind::FreedesktopScreenSaver))
        m_kind = Kind::FreedesktopScreenSaver;
    else if (askBus(Kind::GnomeIdleMonitor))
        m_kind = Kind::GnomeIdleMonitor;
}

QString DesktopIdleSource::unavailableReason() const {
    if (isAvailable())
        return {};
    return QCoreApplication::translate(
        "DesktopIdleSource",
        "This desktop does not tell programs how long it has had no input, so time away from "
        "the computer cannot be noticed.");
}

std::optional<qint64> DesktopIdleSource::idleMs() {
    switch (m_kind) {
    case Kind::Unavailable:
        return std::nullopt;
    case Kind::X11:
        return askX11();
    case Kind::FreedesktopScreenSaver:
    case Kind::GnomeIdleMonitor:
        break;
    }
    // Between questions the idle time grows with the clock: answered 1200 ms, then asked 2000 ms
    // later, this returns 3200 without a round trip, and any input in between goes unseen until
    // the next question.
    if (m_sinceAsked.isValid() && m_sinceAsked.elapsed() < busQuestionIntervalMs)
        return m_lastAnswer + m_sinceAsked.elapsed();
    const std::optional<qint64> answer = askBus(m_kind);
    // A failed question leaves the timer as it was, so once the interval has passed the next call
    // asks again.
    if (!answer)
        return std::nullopt;
    m_lastAnswer = *answer;
    m_sinceAsked.start();
    return answer;
}

std::optional<qint64> DesktopIdleSource::askX11() const {
    Display* display = x11Display();
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !XScreenSaverQueryExtension(display, &eventBase, &errorBase))
        return std::nullopt;
    // Once allocated, the info is freed on both paths below; its idle field counts milliseconds.
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return std::nullopt;
    std::optional<qint64> idle;
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
        idle = qint64(info->idle);
    XFree(info);
    return idle;
}

std::optional<qint64> DesktopIdleSource::askBus(Kind kind) const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    const bool gnome = kind == Kind::GnomeIdleMonitor;
    QDBusInterface service(gnome ? QStringLiteral("org.gnome.Mutter.IdleMonitor")
                                 : QStringLiteral("org.freedesktop.ScreenSaver"),
                           gnome ? QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core")
                                 : QStringLiteral("/org/freedesktop/ScreenSaver"),
                           gnome ? QStringLiteral("org.gnome.Mutter.IdleMonitor")
                                 : QStringLiteral("org.freedesktop.ScreenSaver"),
                           bus);
    // False when the service is not on the session bus, which is how the constructor tells the two
    // services apart.
    if (!service.isValid())
        return std::nullopt;
    service.setTimeout(busTimeoutMs);
    if (gnome) {
        const QDBusReply<quint64> reply = service.call(QStringLiteral("GetIdletime"));
        // GNOME answers with a 64-bit count and the freedesktop service with a 32-bit one; both
        // become qint64, and a failed reply becomes nothing.
        return reply.isValid() ? std::optional<qint64>(qint64(reply.value())) : std::nullopt;
    }
    const QDBusReply<uint> reply = service.call(QStringLiteral("GetSessionIdleTime"));
    return reply.isValid() ? std::optional<qint64>(qint64(reply.value())) : std::nullopt;
}
