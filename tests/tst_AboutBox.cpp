/*
 * Checks what the about box and splash window show, what a click on the web address opens, and how
 * long each kind of window stays. Each test builds an AboutFixture whose box records addresses
 * instead of opening them, and finds labels and buttons by object name. The timing tests shorten
 * the splash to 300 ms, so its waiting can be seen without the program's full 2.5 seconds.
 */
#include "TestRunner.h"
#include "cli/CommandLine.h"
#include "core/Version.h"
#include "dialogs/AboutBox.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// The splash's time in these tests: they show how it waits without waiting the real time.
constexpr std::chrono::milliseconds shortSplash = 300ms;

VersionInfo exampleInfo(const QString& webAddress = QStringLiteral("https://www.example.com/")) {
    return {QStringLiteral("Veldmark"),
            QStringLiteral("2.3.4.5"),
            QStringLiteral("\u00A9 2026 Veldmark"),
            QStringLiteral("Tarnby"),
            QStringLiteral("Protected by law."),
            webAddress};
}

// An about box whose clicks on the address are recorded instead of opened.
struct AboutFixture {
    QList<QUrl> opened;
    AboutBox box;

    explicit AboutFixture(std::optional<VersionInfo> info = exampleInfo(),
                          std::chrono::milliseconds showFor = AboutBox::splashTime)
        : box(nullptr, info, showFor) {
        box.setUrlOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    // A missing label stops the whole test program with qFatal, not just this test, because
    // callers use the pointer at once.
    QLabel* label(const char* name) const {
        auto* label = box.findChild<QLabel*>(QLatin1String(name));
        if (!label)
            qFatal("no label %s", name);
        return label;
    }
    QString text(const char* name) const { return label(name)->text(); }
    QPushButton* okButton() const {
        return box.findChild<QPushButton*>(QStringLiteral("OKButton"));
    }
};

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void showsTheVersionInformation();
    void programInformationComesFromTheBuild();
    void commandLineGivesTheSameVersion();
    void withoutVersionInformationKeepsDesignTexts();
    void webAddressOpensOnlyForWwwOrExistingFile_data();
    void webAddressOpensOnlyForWwwOrExistingFile();
    void aboutBoxNeverClosesByItself();
    void splashTimerSwitchesItselfOff();
    void splashStaysItsFullTime_data();
    void splashStaysItsFullTime();

private:
    QTemporaryDir m_folder;
};

void TestAboutBox::showsTheVersionInformation() {
    AboutFixture f;
    QCOMPARE(f.text("CompanyName"), QStringLiteral("Veldmark"));
    QCOMPARE(f.text("Version"), QStringLiteral("2.3.4.5"));
    QCOMPARE(f.text("Copyright"), QStringLiteral("Copyright: \u00A9 2026 Veldmark"));
    QCOMPARE(f.text("ProductName"), QStringLiteral("Tarnby"));
    QCOMPARE(f.text("Comments"), QStringLiteral("Protected by law."));
    QCOMPARE(f.text("URLLabel"), QStringLiteral("https://www.example.com/"));
    QCOMPARE(f.box.windowTitle(), QStringLiteral("About Tarnby"));
    // A box that was never made an about box keeps its OK button hidden.
    QVERIFY(!f.okButton()->isVisibleTo(&f.box));
}

void TestAboutBox::programInformationComesFromTheBuild() {
    AboutFixture f(VersionInfo::program());
    QCOMPARE(f.box.windowTitle(), QStringLiteral("About Tarnby"));
    QCOMPARE(f.text("CompanyName"), QStringLiteral("Veldmark"));
    // The project's version, major.minor.patch, as --version and the package give it.
    QCOMPARE(f.text("Version"), QString::fromUtf8(TarnbyVersion::version));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                .match(f.text("Version"))
                .hasMatch());
    QVERIFY(f.text("URLLabel").contains(QStringLiteral("www")));
    QVERIFY(!f.text("Comments").isEmpty());
}

void TestAboutBox::commandLineGivesTheSameVersion() {
    AboutFixture f(VersionInfo::program());
    // The --version text is the product name, a space, the version and a newline, taken from the
    // same labels the box shows.
    QCOMPARE(CommandLine::parse({QStringLiteral("tarnby"), QStringLiteral("--version")}).text,
             QStringLiteral("%1 %2\n").arg(f.text("ProductName"), f.text("Version")));
}

void TestAboutBox::withoutVersionInformationKeepsDesignTexts() {
    AboutFixture f(std::nullopt);
    QCOMPARE(f.text("ProductName"), QStringLiteral("Product Name"));
    QCOMPARE(f.text("Version"), QStringLiteral("Version"));
    QCOMPARE(f.text("CompanyName"), QStringLiteral("CompanyName"));
    QCOMPARE(f.text("Copyright"), QStringLiteral("Copyright"));
    QCOMPARE(f.text("Comments"), QStringLiteral("Comments"));
    // Without version information, the title is built from the design product name.
    QCOMPARE(f.box.windowTitle(), QStringLiteral("About Product Name"));
}

void TestAboutBox::webAddressOpensOnlyForWwwOrExistingFile_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QUrl>("expected"); // empty: nothing opens

    QVERIFY(m_folder.isValid());
    const QString file = m_folder.filePath(QStringLiteral("readme.txt"));
    // Opening the file for writing creates the empty file that the existing-file row needs. It
    // stays in m_folder, which lives as long as the test object.
    QFile touch(file);
    QVERIFY(touch.open(QIODevice::WriteOnly));

    QTest::newRow("www address") << QStringLiteral("https://www.example.com/")
                                 << QUrl(QStringLiteral("https://www.example.com/"));
    QTest::newRow("spaces around") << QStringLiteral("  https://www.example.com/ \t")
                                   << QUrl(QStringLiteral("https://www.example.com/"));
    QTest::newRow("host only") << QStringLiteral("www.example.com")
                               << QUrl(QStringLiteral("http://www.example.com"));
    // Only a lowercase www host opens, so both this row and the capitals row open nothing.
    QTest::newRow("another host prefix") << QStringLiteral("https://example.com/") << QUrl();
    QTest::newRow("www in capitals") << QStringLiteral("https://WWW.EXAMPLE.COM/") << QUrl();
    QTest::newRow("empty") << QStringLiteral("   ") << QUrl();
    // Spaces around a path are trimmed too, and the path opens as a local file URL. A missing file
    // or a folder opens nothing.
    QTest::newRow("existing file") << QStringLiteral(" %1 ").arg(file) << QUrl::fromLocalFile(file);
    QTest::newRow("missing file") << m_folder.filePath(QStringLiteral("missing.txt")) << QUrl();
    QTest::newRow("folder is not a file") << m_folder.path() << QUrl();
}

void TestAboutBox::webAddressOpensOnlyForWwwOrExistingFile() {
    QFETCH(QString, address);
    QFETCH(QUrl, expected);
    AboutFixture f(exampleInfo(address));
    f.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));

    // Each click must open the address exactly once, or not at all when expected is empty.
    const QList<QUrl> once = expected.isEmpty() ? QList<QUrl>() : QList<QUrl>{expected};
    QTest::mouseClick(f.label("URLLabel"), Qt::LeftButton);
    QCOMPARE(f.opened, once);

    // A double click on the comments opens the same.
    f.opened.clear();
    QTest::mouseDClick(f.label("Comments"), Qt::LeftButton);
    QCOMPARE(f.opened, once);
}

void TestAboutBox::aboutBoxNeverClosesByItself() {
    AboutFixture f(exampleInfo(), shortSplash);
    // After useAsAboutBox the timer is already off, even before the box shows.
    f.box.useAsAboutBox();
    QVERIFY(!f.box.timerEnabled());
    f.box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.box));
    QVERIFY(f.okButton()->isVisible());

    // This waits 3 × 300 ms = 900 ms, three splash times, and the box must still be open.
    QTest::qWait(int(3 * shortSplash.count())); // longer than the splash's time
    QVERIFY(f.box.isVisible());
    QVERIFY(!f.box.timerEnabled());

    QTest::mouseClick(f.okButton(), Qt::LeftButton);
    QVERIFY(!f.box.isVisible());
    QCOMPARE(f.box.result(), int(QDialog::Accepted));
}

void TestAboutBox::splashTimerSwitchesItselfOff() {
    // The program's box waits two and a half seconds.
    QCOMPARE(AboutFixture().box.findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 2500);

    AboutFixture f(exampleInfo(), shortSplash);
    QVERIFY(f.box.timerEnabled());
    auto* timer = f.box.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QSignalSpy ticks(timer, &QTimer::timeout);
    // The timer ticks once and then disables itself; the 5 s limit bounds a wait expected to take
    // about 300 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!f.box.timerEnabled(), 5000);
    QCOMPARE(ticks.count(), 1);
}

void TestAboutBox::splashStaysItsFullTime_data() {
    QTest::addColumn<bool>("closedEarly");
    QTest::newRow("left alone") << false;
    QTest::newRow("closed by the user") << true;
}

void TestAboutBox::splashStaysItsFullTime() {
    QFETCH(bool, closedEarly);
    if (closedEarly) {
        // After 100 ms, a third of the splash time, this closes any about box as the user would.
        // It can only run if showSplash keeps events flowing while it waits.
        QTimer::singleShot(shortSplash / 3, [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (qobject_cast<AboutBox*>(window))
                    window->close();
        });
    }
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<AboutBox> splash = AboutBox::showSplash(shortSplash);
    // showSplash returns no sooner than the splash time, even when the window was closed early;
    // the 10 s bound catches a hang.
    QVERIFY(clock.elapsed() >= shortSplash.count());
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(!splash->timerEnabled());
    // Left alone, the splash is still up when showSplash returns; closed early, it stays closed.
    QCOMPARE(splash->isVisible(), !closedEarly);
    QVERIFY(!splash->findChild<QPushButton*>(QStringLiteral("OKButton"))->isVisible());
}

// Registers TestAboutBox with the test runner under its class name, with the application
// QTEST_MAIN would set up.
TARNBY_TEST_MAIN(TestAboutBox)
#include "tst_AboutBox.moc"
