/*
 * Builds one box that serves as both the start-up splash and the About dialog. The constructor
 * creates the controls, lays them out, starts the splash timer and fills in the texts, in that
 * order. showSplash pumps events until splashTimeUp stops the timer. useAsAboutBox stops the timer
 * itself and shows the OK button instead. Clicks on the web address, and double clicks on the
 * comments, reach eventFilter, which hands the label's text to m_openUrl.
 */
#include "dialogs/AboutBox.h"

#include "controls/DesignMetrics.h"
#include "core/ShellTarget.h"
#include "core/Version.h"
#include "dialogs/NamedWidget.h"
#include "prompts/UserPrompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

// When ShellTarget::urlFor gives no URL, nothing is opened; the opener's bool result is dropped,
// so a failed open goes unseen.
void openShellTarget(const QString& target, const UrlOpener& open) {
    if (const std::optional<QUrl> url = ShellTarget::urlFor(target))
        open(*url);
}

// m_openUrl starts as a wrapper around QDesktopServices::openUrl, and setUrlOpener can replace it
// later.
AboutBox::AboutBox(QWidget* parent, std::optional<VersionInfo> info,
                   std::chrono::milliseconds showFor)
    : QDialog(parent), m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    // A fixed-size box: a title and a close button, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The bold font is set on the dialog so every child label inherits it; createControls later
    // gives the comments and the address regular copies.
    QFont boldFont = font();
    boldFont.setBold(true);
    setFont(boldFont);

    // The order matters: arrangeControls uses the pointers that createControls sets, and fillIn
    // sizes the icon's pixmap from the label size fixed there.
    createControls();
    arrangeControls();

    // The timer runs from construction in both uses and is not single-shot: splashTimeUp stops it
    // on its first timeout, and useAsAboutBox stops it before that.
    m_splashTimer = new QTimer(this);
    m_splashTimer->setObjectName(QStringLiteral("Timer1"));
    m_splashTimer->setInterval(showFor);
    m_splashTimer->setTimerType(Qt::PreciseTimer); // a coarse timer may fire before the full time
    connect(m_splashTimer, &QTimer::timeout, this, &AboutBox::splashTimeUp);
    m_splashTimer->start();

    fillIn(info);
}

int AboutBox::designPixels(int length) const {
    return DesignMetrics::scaled(*this, length);
}

void AboutBox::createControls() {
    m_panel = named(new QFrame(this), "Panel1");
    m_icon = named(new QLabel(m_panel), "ProgramIcon");
    m_productName = named(new QLabel(tr("Product Name"), m_panel), "ProductName");
    m_version = named(new QLabel(tr("Version"), m_panel), "Version");
    m_companyName = named(new QLabel(tr("CompanyName"), m_panel), "CompanyName");
    m_copyright = named(new QLabel(tr("Copyright"), m_panel), "Copyright");
    m_webLabel = named(new QLabel(tr("Web:"), m_panel), "WebLabel");
    m_webAddress =
        named(new QLabel(QString::fromUtf8(TarnbyVersion::webAddress), m_panel), "URLLabel");
    m_comments = named(new QLabel(tr("Comments"), m_panel), "Comments");
    m_okButton = named(new QPushButton(tr("OK"), this), "OKButton");

    m_panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The label is 32 design pixels square, and fillIn draws the application icon at exactly that
    // size.
    m_icon->setFixedSize(designPixels(32), designPixels(32));
    m_icon->setAlignment(Qt::AlignCenter);

    QFont regular = font();
    regular.setBold(false);
    m_comments->setFont(regular);
    m_comments->setWordWrap(true);
    m_comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The address looks and acts like a link.
    QFont link = regular;
    link.setUnderline(true);
    m_webAddress->setFont(link);
    QPalette linkPalette = m_webAddress->palette();
    // The palette's link colour becomes the text colour, so the label reads in the style's own
    // link colour.
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
    m_webAddress->setPalette(linkPalette);
    m_webAddress->setCursor(Qt::PointingHandCursor);
    // The box filters both labels' mouse events itself; see eventFilter.
    m_webAddress->installEventFilter(this);
    m_comments->installEventFilter(this);

    m_okButton->setDefault(true);
    m_okButton->setVisible(false); // only the About command shows it
    QSizePolicy keepPlace = m_okButton->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // the splash keeps the box's size
    m_okButton->setSizePolicy(keepPlace);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::arrangeControls() {
    // Rows of the design lie 22 pixels apart; the labels start at 8 or, beside the icon, at 70.
    auto* grid = new QGridLayout(m_panel);
    // Margin 8 plus column 0 at 54 plus spacing 8 puts column 1 at 70, the design's start beside
    // the icon.
    grid->setContentsMargins(designPixels(8), designPixels(12), designPixels(8), designPixels(4));
    grid->setHorizontalSpacing(designPixels(8));
    grid->setVerticalSpacing(designPixels(9));
    grid->setColumnMinimumWidth(0, designPixels(54));
    grid->setColumnMinimumWidth(1, designPixels(142));
    grid->setColumnStretch(1, 1);
    // The icon spans rows 0 and 1 of column 0, so product name, version and company sit beside it
    // and later rows run the full width.
    grid->addWidget(m_icon, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_productName, 0, 1);
    grid->addWidget(m_version, 0, 2);
    grid->addWidget(m_companyName, 1, 1, 1, 2);
    grid->addWidget(m_copyright, 2, 0, 1, 3);
    grid->addWidget(m_webLabel, 3, 0);
    grid->addWidget(m_webAddress, 3, 1, 1, 2);
    grid->addWidget(m_comments, 4, 0, 1, 3);
    // The empty stretching row below the comments takes any spare height, so the text rows stay
    // packed at the top.
    grid->setRowStretch(5, 1);
    // 265 is the panel's 281 minus its two 8-pixel side margins; a fixed width makes the wrapped
    // comments take a set number of lines.
    m_comments->setFixedWidth(designPixels(265));
    m_comments->setMinimumHeight(designPixels(57));
    m_panel->setMinimumSize(designPixels(281), designPixels(161));

    m_okButton->setMinimumSize(designPixels(75), designPixels(25));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_okButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(designPixels(8), designPixels(8), designPixels(8), designPixels(8));
    layout->setSpacing(designPixels(11));
    layout->addWidget(m_panel);
    layout->addLayout(buttonRow);
    // SetFixedSize makes the dialog exactly its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::fillIn(const std::optional<VersionInfo>& info) {
    if (info)
        showVersionInfo(*info);
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        setWindowIcon(icon);
        // Drawing at the label's device pixel ratio keeps the icon sharp on high-DPI screens.
        m_icon->setPixmap(icon.pixmap(m_icon->size(), m_icon->devicePixelRatioF()));
    }
    // The caption is built last because it reads the product name label, which showVersionInfo may
    // just have changed.
    setWindowTitle(tr("About %1").arg(m_productName->text()));
}

void AboutBox::showVersionInfo(const VersionInfo& info) {
    m_companyName->setText(info.companyName);
    m_version->setText(info.version);
    m_copyright->setText(tr("Copyright: %1").arg(info.legalCopyright));
    m_productName->setText(info.productName);
    m_comments->setText(info.comments);
    m_webAddress->setText(info.webAddress);
}

void AboutBox::useAsAboutBox() {
    // Once stopped, timerEnabled reads false, so a box built for the About command never acts as a
    // waiting splash.
    m_splashTimer->stop();
    m_okButton->setVisible(true);
    m_okButton->setFocus();
}

void AboutBox::showAbout(QWidget* parent, UserPrompts& prompts) {
    // The box lives on this stack frame, so it must not outlive the runDialog call.
    AboutBox box(parent);
    box.useAsAboutBox();
    prompts.runDialog(box);
}

void AboutBox::splashTimeUp() {
    // Stopping turns isActive false, which ends showSplash's wait loop.
    m_splashTimer->stop();
}

void AboutBox::openWebAddress() {
    // The address comes from the label, that is, whatever showVersionInfo put there or the design
    // text.
    openShellTarget(m_webAddress->text().trimmed(), m_openUrl);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Acting on release, and only when it lies inside the label, lets a user press and drag off to
    // cancel the click.
    if (watched == m_webAddress && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            m_webAddress->rect().contains(mouse->position().toPoint()))
            openWebAddress();
    } else if (watched == m_comments && event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            openWebAddress();
    }
    // Events are always passed on and never swallowed, so the labels still get their normal
    // handling.
    return QDialog::eventFilter(watched, event);
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring happens only on the first show; later shows keep wherever the user moved the box.
    if (m_placed)
        return;
    // Centred on the screen in both uses, as a splash has no window to centre on.
    m_placed = true;
    // Without a parent the primary screen is used; when no screen is found at all, the box stays
    // where the system put it.
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // frameGeometry includes the title bar, so it is the whole window that ends up centred,
        // not just its contents.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

std::unique_ptr<AboutBox> AboutBox::showSplash(std::chrono::milliseconds showFor) {
    auto splash = std::make_unique<AboutBox>(nullptr, VersionInfo::program(), showFor);
    splash->show();
    // Painting at once makes the splash visible before the wait, instead of whenever events are
    // next handled.
    splash->repaint();
    // Waiting for events, not spinning: the timer's own tick ends the wait.
    while (splash->timerEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The box is returned still shown; hiding and freeing it is the caller's job.
    return splash;
}
