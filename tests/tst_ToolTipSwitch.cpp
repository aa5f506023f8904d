/*
 * Checks ToolTipSwitch, one switch for tool tips across the whole program. While it is off,
 * tool-tip requests reach no widget, whether made before or after it was turned off, yet
 * status-bar hints still arrive. cleanup turns it back on after every test, so no test inherits
 * another's state.
 */
#include "TestRunner.h"
#include "controls/ToolTipSwitch.h"

#include <QHelpEvent>
#include <QStatusTipEvent>
#include <QTest>
#include <QWidget>

namespace {

// Counts the tool-tip requests and status-bar hints that reach it.
class Probe : public QWidget {
public:
    int toolTipRequests = 0;
    int statusTips = 0;

protected:
    // Counts before passing the event on, so only events the switch let through are seen.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip)
            ++toolTipRequests;
        else if (event->type() == QEvent::StatusTip)
            ++statusTips;
        return QWidget::event(event);
    }
};

void requestToolTip(QWidget& widget) {
    QHelpEvent request(QEvent::ToolTip, QPoint(1, 1), widget.mapToGlobal(QPoint(1, 1)));
    // sendEvent delivers at once, so the counters can be checked on the next line.
    QApplication::sendEvent(&widget, &request);
}

} // namespace

class TestToolTipSwitch : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ToolTipSwitch::setEnabled(true); }

    void switchesEveryWindowAtOnce() {
        Probe before;
        before.setToolTip(QStringLiteral("Start timing"));
        QVERIFY(ToolTipSwitch::isEnabled());

        ToolTipSwitch::setEnabled(false);
        ToolTipSwitch::setEnabled(false); // twice is still off, and once on is on again
        QVERIFY(!ToolTipSwitch::isEnabled());
        Probe openedLater; // a window opened while they are off, like a calculator popup
        openedLater.setWindowFlags(Qt::Popup);
        requestToolTip(before);
        requestToolTip(openedLater);
        QCOMPARE(before.toolTipRequests, 0);
        QCOMPARE(openedLater.toolTipRequests, 0);

        ToolTipSwitch::setEnabled(true);
        QVERIFY(ToolTipSwitch::isEnabled());
        requestToolTip(before);
        requestToolTip(openedLater);
        QCOMPARE(before.toolTipRequests, 1);
        QCOMPARE(openedLater.toolTipRequests, 1);
    }

    void statusBarHintsStayWhileToolTipsAreOff() {
        ToolTipSwitch::setEnabled(false);
        Probe widget;
        QStatusTipEvent hint(QStringLiteral("Start timing"));
        QApplication::sendEvent(&widget, &hint);
        QCOMPARE(widget.statusTips, 1);
    }
};

TARNBY_TEST_MAIN(TestToolTipSwitch)
#include "tst_ToolTipSwitch.moc"
