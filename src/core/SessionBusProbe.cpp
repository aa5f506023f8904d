/*
 * Tells whether the session message bus answers, by connecting to its Unix socket without
 * blocking, sending the first line of the authentication handshake and waiting for any reply, all
 * within one deadline. socketName() picks the socket out of the address list, await() polls with
 * the time that is left, and Socket closes its descriptor on every return. Builds outside Unix
 * report Answers without asking.
 */
#include "core/SessionBusProbe.h"

#include <QList>

#include <cerrno>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace SessionBusProbe {

namespace {

using Clock = std::chrono::steady_clock;

#ifdef Q_OS_UNIX

// The socket of the first Unix address of a bus address list ("unix:path=/run/user/1000/bus",
// "unix:abstract=/tmp/dbus-x,guid=..."); abstract names start with a NUL byte.
std::optional<QByteArray> socketName(const QByteArray& address) {
    // Entries are separated by ';'. A Unix entry with neither a path nor an abstract name is
    // skipped, and the first one that has either wins.
    for (const QByteArray& entry : address.split(';')) {
        if (!entry.startsWith("unix:"))
            continue;
        // mid(5) drops "unix:", and likewise the 5 bytes of "path=" and the 9 of "abstract="
        // below.
        for (const QByteArray& pair : entry.mid(5).split(',')) {
            if (pair.startsWith("path="))
                return QByteArray::fromPercentEncoding(pair.mid(5));
            if (pair.startsWith("abstract="))
                return '\0' + QByteArray::fromPercentEncoding(pair.mid(9));
        }
    }
    return std::nullopt;
}

int remainingMilliseconds(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Clamped to zero because a negative timeout would make poll() wait without end once the
    // deadline has passed.
    return left.count() > 0 ? int(left.count()) : 0;
}

// Waits for `events` on `socket` until the deadline; false when the time ran out.
bool await(int socket, short events, Clock::time_point deadline) {
    pollfd watched{socket, events, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, remainingMilliseconds(deadline));
        if (ready > 0)
            return true;
        // A signal interruption polls again with the time left. Any other error is treated as the
        // time running out.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

class Socket {
public:
    Socket() : m_socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket() {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int get() const { return m_socket; }

private:
    int m_socket;
};

#endif

} // namespace

Outcome probe(const QByteArray& address, const QByteArray& runtimeFolder,
              std::chrono::milliseconds wait) {
#ifdef Q_OS_UNIX
    // An empty address falls back to the runtime folder's "bus". When both are empty, the result
    // is NoBus.
    const std::optional<QByteArray> name =
        address.isEmpty()
            ? (runtimeFolder.isEmpty() ? std::nullopt : std::optional(runtimeFolder + "/bus"))
            : socketName(address);
    if (!name || name->isEmpty())
        return Outcome::NoBus;
    sockaddr_un target{};
    target.sun_family = AF_UNIX;
    // The name must leave room for a terminating NUL within sun_path.
    if (std::size_t(name->size()) >= sizeof(target.sun_path))
        return Outcome::NoBus;
    std::memcpy(target.sun_path, name->constData(), std::size_t(name->size()));
    // A path counts its terminating NUL. An abstract name counts only its own bytes, since its
    // leading NUL marks it and no terminator belongs to it.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(name->size()) +
                                       (name->startsWith('\0') ? 0 : 1));

    const Socket socket;
    if (socket.get() < 0)
        return Outcome::NoBus;
    // One deadline covers the connect, every send and the reply, so the whole probe stays within
    // `wait`.
    const Clock::time_point deadline = Clock::now() + wait;
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&target), length) != 0) {
        // A non-blocking connect reports EINPROGRESS, or EAGAIN when the listener's queue is full.
        // Writability then means the connect ended, and SO_ERROR tells how.
        if (errno != EINPROGRESS && errno != EAGAIN)
            return Outcome::NoBus;
        if (!await(socket.get(), POLLOUT, deadline))
            return Outcome::Unanswered;
        int error = 0;
        socklen_t size = sizeof(error);
        if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return Outcome::NoBus;
    }
    // The handshake's first line; any answer at all shows the bus is there and listening.
    const QByteArray hello =
        QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex() + "\r\n";
    qsizetype sent = 0;
    while (sent < hello.size()) {
        if (!await(socket.get(), POLLOUT, deadline))
            return Outcome::Unanswered;
        // Partial sends move `sent` forward, and EAGAIN or EINTR simply waits again. MSG_NOSIGNAL
        // keeps a closed peer from raising SIGPIPE.
        const ssize_t written = ::send(socket.get(), hello.constData() + sent,
                                       std::size_t(hello.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return Outcome::NoBus;
        if (written > 0)
            sent += written;
    }
    for (;;) {
        if (!await(socket.get(), POLLIN, deadline))
            return Outcome::Unanswered;
        char reply[64];
        const ssize_t got = ::recv(socket.get(), reply, sizeof(reply), 0);
        // Any byte counts as an answer. Zero bytes means the peer closed the connection.
        if (got > 0)
            return Outcome::Answers;
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return Outcome::NoBus; // it hung up: Qt's own connection fails at once too
    }
#else
    // Without Unix sockets, start-up goes on as if the bus answered.
    Q_UNUSED(address);
    Q_UNUSED(runtimeFolder);
    Q_UNUSED(wait);
    return Outcome::Answers;
#endif
}

} // namespace SessionBusProbe
