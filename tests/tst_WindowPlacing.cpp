/*
 * Checks that WindowPlacing::apply opens a window at a stored placement, corrected when it does
 * not fit, and that WindowPlacing::of reads back the same placement, the normal place even while
 * maximised. A placement lists top, left, height and width, as the construction of centred shows.
 * The expected places come from the primary screen's available area at run time.
 */
#include "PlacementToString.h"
#include "TestRunner.h"
#include "controls/DesignMetrics.h"
#include "controls/WindowPlacing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <limits>

class TestWindowPlacing : public QObject {
    Q_OBJECT
private slots:
    void aWindowOpensWhereItWasAndReadsBackTheSame_data() {
        QTest::addColumn<WindowPlacement>("stored");
        QTest::addColumn<WindowPlacement>("shown");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // On a screen 1920 wide from x 0, this gives (1920 - 600) / 2 = 660.
        const int centredLeft = screen.left() + (screen.width() - 600) / 2;
        const int centredTop = screen.top() + (screen.height() - 384) / 2;
        // A stored size kept, but moved to the screen's centre.
        const WindowPlacement centred{centredTop, centredLeft, 384, 600};
        // Never placed before, the window has the design's size grown with the desktop's font.
        QWidget probe;
        const double scale = DesignMetrics::scale(probe);
        const int width = DesignMetrics::scaled(scale, 600);
        const int height = DesignMetrics::scaled(scale, 384);
        const WindowPlacement firstStart{screen.top() + (screen.height() - height) / 2,
                                         screen.left() + (screen.width() - width) / 2, height,
                                         width};
        QTest::newRow("in reach") << WindowPlacement{40, 30, 400, 620}
                                  << WindowPlacement{40, 30, 400, 620};
        QTest::newRow("first start") << WindowPlacement() << firstStart;
        QTest::newRow("on a monitor gone since")
            << WindowPlacement{40, screen.right() + 100, 384, 600} << centred;
        // The height of 200 rises to the window's minimum of 384, while the width of 600 already
        // meets the minimum of 404.
        QTest::newRow("below the minimum size")
            << WindowPlacement{40, 30, 200, 600} << WindowPlacement{40, 30, 384, 600};
        // Read back as the first start's place, so the size never reaches the settings again.
        constexpr int largest = std::numeric_limits<int>::max();
        QTest::newRow("a size no screen holds")
            << WindowPlacement{0, 0, largest, largest} << firstStart;
        QTest::newRow("a position beyond any screen")
            << WindowPlacement{largest, largest, 384, 600} << centred;
    }
    void aWindowOpensWhereItWasAndReadsBackTheSame() {
        QFETCH(WindowPlacement, stored);
        QWidget window;
        window.setMinimumSize(404, 384);
        WindowPlacing::apply(window, stored);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTEST(WindowPlacing::of(window), "shown");
    }

    void aMaximisedWindowGivesItsNormalPlace() {
        QWidget window;
        const WindowPlacement normal{40, 30, 400, 620};
        WindowPlacing::apply(window, normal);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        // Waits until the maximised geometry differs from the normal one, so of() must report the
        // normal place and not the current geometry.
        QTRY_VERIFY(window.geometry() != window.normalGeometry());
        QCOMPARE(WindowPlacing::of(window), normal);
    }
};

TARNBY_TEST_MAIN(TestWindowPlacing)
#include "tst_WindowPlacing.moc"
