#pragma once

#include <QByteArray>

#include <chrono>

/// Whether the desktop session's message bus answers. A bus that takes connections but never
/// answers would keep the window from ever showing: Qt's accessibility bridge waits for it, without
/// end, while the first window is made. So the program asks first, with a bounded wait, and
/// starts without the bus when it does not answer.
namespace SessionBusProbe {

enum class Outcome {
    Answers,   // the bus answered the first line of its handshake
    NoBus,     // no bus is named, or none takes connections: Qt fails at once on its own
    Unanswered // the bus took the connection and said nothing in time
};

/// The bus named by `address` (the value of DBUS_SESSION_BUS_ADDRESS, or empty for the
/// desktop's default, `runtimeFolder`/bus), asked within `wait`.
Outcome probe(const QByteArray& address, const QByteArray& runtimeFolder,
              std::chrono::milliseconds wait);

/// An address no bus has, which makes every connection fail at once.
inline constexpr char unusableAddress[] = "unix:path=/nonexistent/no-session-bus";

} // namespace SessionBusProbe
