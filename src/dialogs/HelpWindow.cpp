#include "dialogs/HelpWindow.h"

#include "controls/DesignMetrics.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

// The built-in pages live in a static library, whose resources are not registered by
// themselves; the macro must stand outside any namespace.
static void registerBuiltInHelp() {
    Q_INIT_RESOURCE(help);
}

namespace {
// A help context that no topic has: the contents.
constexpr int noTopic = 0;
} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)) {
    registerBuiltInHelp();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowIcon(QApplication::windowIcon());
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    m_browser->document()->setDocumentMargin(DesignMetrics::scaled(*this, 10));

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setMovable(false);
    m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("&Back"));
    m_forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("&Forward"));
    m_contents = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("&Contents"));
    m_back->setObjectName(QStringLiteral("BackAction"));
    m_forward->setObjectName(QStringLiteral("ForwardAction"));
    m_contents->setObjectName(QStringLiteral("ContentsAction"));
    m_back->setShortcut(QKeySequence::Back);
    m_forward->setShortcut(QKeySequence::Forward);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QAction::triggered, this, &HelpWindow::showContents);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);

    resize(DesignMetrics::scaled(*this, 600), DesignMetrics::scaled(*this, 560));
    updateTitle();
}

QUrl HelpWindow::helpRoot() {
    // Installed pages win over the built-in copy, so an updated help needs no new program.
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QStringList folders = {programFolder + QStringLiteral("/help"),
                                 programFolder + QStringLiteral("/../share/tarnby/help")};
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + u'/' + HelpTopics::contentsPage))
            return QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) +
                                       u'/');
    return QUrl(QStringLiteral("qrc:/help/"));
}

void HelpWindow::showPage(const QString& page) {
    m_browser->setSource(helpRoot().resolved(QUrl(page)));
}

void HelpWindow::showContext(int context) {
    if (const std::optional<HelpTopic> topic = HelpTopics::fromContext(context))
        showTopic(*topic);
    else
        showContents();
}

void HelpWindow::showTopic(HelpTopic topic) {
    showPage(HelpTopics::page(topic));
}

void HelpWindow::showContents() {
    showPage(HelpTopics::contentsPage);
}

QUrl HelpWindow::currentPage() const {
    return m_browser->source();
}

void HelpWindow::updateTitle() {
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Tarnby Help") : tr("Tarnby Help - %1").arg(title));
}

HelpWindow* HelpWindow::windowFor(QWidget* owner) {
    // One help window for the program. A modal dialog would block a window that is not its
    // own, so while one is up the help window moves into it, keeping its place and history.
    static QPointer<HelpWindow> current;
    QWidget* host = QApplication::activeModalWidget();
    if (!host && owner)
        host = owner->window();
    if (!current) {
        current = new HelpWindow(host);
    } else if (current->parentWidget() != host) {
        const QRect geometry = current->geometry();
        current->setParent(host, Qt::Window);
        current->setGeometry(geometry);
    }
    current->setAttribute(Qt::WA_DeleteOnClose, host == nullptr); // nobody else would free it
    return current;
}

HelpWindow* HelpWindow::open(QWidget* owner, int context) {
    HelpWindow* window = windowFor(owner);
    window->showContext(context);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HelpWindow* HelpWindow::openContents(QWidget* owner) {
    return open(owner, noTopic);
}
