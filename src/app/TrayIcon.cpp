#include "app/TrayIcon.h"

#include "core/StringTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// The program's icon, with a red dot while an event is timed.
QIcon pictureFor(bool timing) {
    const QIcon base(QStringLiteral(":/tarnby.svg"));
    if (!timing)
        return base;
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap = base.pixmap(size, size);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, size / 16.0));
        painter.setBrush(QColor(0xd0, 0x20, 0x20));
        const qreal dot = size * 0.45;
        painter.drawEllipse(QRectF(size - dot - 0.5, size - dot - 0.5, dot, dot));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

TrayIcon::TrayIcon(QMainWindow& window, QAbstractButton& startStop, QAction& exit)
    : QObject(&window), m_window(window), m_icon(new QSystemTrayIcon(this)), m_menu(new QMenu),
      m_startStop(m_menu->addAction(tr("&Start"))) {
    m_icon->setIcon(pictureFor(false));
    connect(m_startStop, &QAction::triggered, &startStop, &QAbstractButton::click);
    QAction* show = m_menu->addAction(tr("&Show Tarnby"));
    connect(show, &QAction::triggered, this, &TrayIcon::showWindow);
    m_menu->addSeparator();
    m_menu->addAction(&exit);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
            showWindow();
    });
    m_window.installEventFilter(this);
    updateToolTip();
}

TrayIcon::~TrayIcon() {
    delete m_menu;
}

bool TrayIcon::isAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::setShown(bool shown) {
    m_icon->setVisible(shown && isAvailable());
    updateQuitting();
}

void TrayIcon::setKeepRunningWhenClosed(bool keep) {
    m_keepRunning = keep;
    updateQuitting();
}

void TrayIcon::updateQuitting() {
    // While the window may hide in the tray, a dialog of the tray's (Edit Event after Stop) must
    // not end the program as it closes: only the window's own close ends it.
    QGuiApplication::setQuitOnLastWindowClosed(!(m_keepRunning && isShown()));
}

bool TrayIcon::isShown() const {
    return m_icon->isVisible();
}

void TrayIcon::setTiming(bool timing) {
    m_timing = timing;
    m_icon->setIcon(pictureFor(timing));
    m_startStop->setText(timing ? tr("S&top") : tr("&Start"));
    updateToolTip();
}

void TrayIcon::setLogName(const QString& name) {
    m_logName = name;
    updateToolTip();
}

void TrayIcon::setFigures(const QString& elapsed, const QString& cost) {
    m_elapsed = elapsed;
    m_cost = cost;
    updateToolTip();
}

QString TrayIcon::toolTip() const {
    return m_icon->toolTip();
}

void TrayIcon::updateToolTip() {
    QString text = StringTable::captionFormat.arg(StringTable::applicationTitle, m_logName);
    if (m_timing)
        text += u'\n' + tr("Timing: %1  %2").arg(m_elapsed, m_cost);
    m_icon->setToolTip(text);
}

void TrayIcon::showWindow() {
    if (m_window.isMinimized())
        m_window.showNormal();
    else
        m_window.show();
    m_window.raise();
    m_window.activateWindow();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window || event->type() != QEvent::Close ||
        QGuiApplication::quitOnLastWindowClosed())
        return QObject::eventFilter(watched, event);
    // The window's own close button leaves the program in the tray.
    if (event->spontaneous()) {
        event->ignore();
        m_window.hide();
        return true;
    }
    // Exit: the window settles what it must (it may be cancelled); once it has closed, the
    // program ends, whether the window was showing or in the tray.
    m_window.removeEventFilter(this);
    QCoreApplication::sendEvent(&m_window, event);
    m_window.installEventFilter(this);
    if (event->isAccepted())
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return true;
}
