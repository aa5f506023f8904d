// Asking whether the session bus answers, with a bounded wait: a bus that takes a connection and
// never answers must not keep the window from showing.
#include "TestRunner.h"

#include "core/SessionBusProbe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

using namespace std::chrono_literals;
using Outcome = SessionBusProbe::Outcome;

Q_DECLARE_METATYPE(SessionBusProbe::Outcome)

namespace {

// A bus's socket at `path`, taking connections; answering the handshake's first line or not.
class FakeBus {
public:
    FakeBus(const QByteArray& path, bool answers) {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most one byte less than sun_path holds is copied, so the zeroed address keeps a
        // terminating zero.
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        // isListening reports whether creating, binding and listening all worked, before any
        // client tries to connect.
        m_listening =
            m_socket >= 0 &&
            ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::listen(m_socket, 4) == 0;
        // Only an answering bus gets a thread. A silent one leaves connections waiting in the
        // backlog of 4, where no one accepts them.
        if (m_listening && answers)
            m_answering = std::thread([this] {
                // Serves one connection: it reads whatever the client sends first, replies with
                // one line, then closes.
                const int peer = ::accept(m_socket, nullptr, nullptr);
                if (peer < 0)
                    return;
                char line[128];
                if (::read(peer, line, sizeof(line)) > 0)
                    (void)!::write(peer, "OK 1234deadbeef\r\n", 17);
                ::close(peer);
            });
    }
    ~FakeBus() {
        // The listening socket is shut down before the join so that an accept still waiting
        // returns, and the join cannot hang when no client came.
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        if (m_answering.joinable())
            m_answering.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    FakeBus(const FakeBus&) = delete;
    FakeBus& operator=(const FakeBus&) = delete;
    bool isListening() const { return m_listening; }

private:
    int m_socket = -1;
    bool m_listening = false;
    std::thread m_answering;
};

} // namespace

class TestSessionBusProbe : public QObject {
    Q_OBJECT
private slots:
    void probe_data() {
        QTest::addColumn<QString>("bus");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("a bus that answers") << u"answers"_qs << Outcome::Answers;
        QTest::newRow("a bus that takes the connection and says nothing")
            << u"silent"_qs << Outcome::Unanswered;
        QTest::newRow("nothing listens") << u"none"_qs << Outcome::NoBus;
    }
    void probe() {
        QFETCH(QString, bus);
        QFETCH(Outcome, outcome);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray socket = QFile::encodeName(folder.filePath(u"bus"_qs));
        // Left empty in the none case, so nothing listens at the path.
        std::optional<FakeBus> listening;
        if (bus != u"none"_qs) {
            listening.emplace(socket, bus == u"answers"_qs);
            QVERIFY(listening->isListening());
        }
        QElapsedTimer clock;
        clock.start();
        // The probe is bounded to 500 ms. The elapsed check leaves a margin but fails if a silent
        // bus holds the probe far past its bound.
        QCOMPARE(SessionBusProbe::probe("unix:path=" + socket + ",guid=1234", {}, 500ms), outcome);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    }

    // The desktop's default bus, in the runtime folder, is asked when no address is set.
    void noAddressAsksTheRuntimeFolder() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray runtime = QFile::encodeName(folder.path());
        // There is no bus in the runtime folder yet, so the probe finds NoBus. Once the silent bus
        // listens at runtime/bus, it finds Unanswered. With neither an address nor a folder, it
        // finds NoBus.
        QCOMPARE(SessionBusProbe::probe({}, runtime, 200ms), Outcome::NoBus);
        const FakeBus silent(runtime + "/bus", false);
        QVERIFY(silent.isListening());
        QCOMPARE(SessionBusProbe::probe({}, runtime, 200ms), Outcome::Unanswered);
        QCOMPARE(SessionBusProbe::probe({}, {}, 200ms), Outcome::NoBus);
    }
};

TARNBY_TEST_GUILESS_MAIN(TestSessionBusProbe)
#include "tst_SessionBusProbe.moc"
