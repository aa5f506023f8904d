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

void OpenInShell(const QString& target, const UrlOpener& open) {
    if (const std::optional<QUrl> url = ShellTarget::urlFor(target))
        open(*url);
}

AboutBox::AboutBox(QWidget* parent, std::optional<VersionInfo> info,
                   std::chrono::milliseconds showFor)
    : QDialog(parent), m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    // A fixed-size box: a title and a close button, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont boldFont = font();
    boldFont.setBold(true);
    setFont(boldFont);

    createControls();
    arrangeControls();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(showFor);
    Timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may fire before the full time
    connect(Timer1, &QTimer::timeout, this, &AboutBox::Timer1Timer);
    Timer1->start();

    FormCreate(info);
}

int AboutBox::designPixels(int length) const {
    return DesignMetrics::scaled(*this, length);
}

void AboutBox::createControls() {
    Panel1 = named(new QFrame(this), "Panel1");
    ProgramIcon = named(new QLabel(Panel1), "ProgramIcon");
    ProductName = named(new QLabel(tr("Product Name"), Panel1), "ProductName");
    Version = named(new QLabel(tr("Version"), Panel1), "Version");
    CompanyName = named(new QLabel(tr("CompanyName"), Panel1), "CompanyName");
    Copyright = named(new QLabel(tr("Copyright"), Panel1), "Copyright");
    WebLabel = named(new QLabel(tr("Web:"), Panel1), "WebLabel");
    URLLabel = named(new QLabel(QString::fromUtf8(TarnbyVersion::webAddress), Panel1), "URLLabel");
    Comments = named(new QLabel(tr("Comments"), Panel1), "Comments");
    OKButton = named(new QPushButton(tr("OK"), this), "OKButton");

    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    ProgramIcon->setFixedSize(designPixels(32), designPixels(32));
    ProgramIcon->setAlignment(Qt::AlignCenter);

    QFont regular = font();
    regular.setBold(false);
    Comments->setFont(regular);
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The address looks and acts like a link.
    QFont link = regular;
    link.setUnderline(true);
    URLLabel->setFont(link);
    QPalette linkPalette = URLLabel->palette();
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
    URLLabel->setPalette(linkPalette);
    URLLabel->setCursor(Qt::PointingHandCursor);
    URLLabel->installEventFilter(this);
    Comments->installEventFilter(this);

    OKButton->setDefault(true);
    OKButton->setVisible(false); // only the About command shows it
    QSizePolicy keepPlace = OKButton->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // the splash keeps the box's size
    OKButton->setSizePolicy(keepPlace);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::arrangeControls() {
    // Rows of the design lie 22 pixels apart; the labels start at 8 or, beside the icon, at 70.
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(designPixels(8), designPixels(12), designPixels(8), designPixels(4));
    grid->setHorizontalSpacing(designPixels(8));
    grid->setVerticalSpacing(designPixels(9));
    grid->setColumnMinimumWidth(0, designPixels(54));
    grid->setColumnMinimumWidth(1, designPixels(142));
    grid->setColumnStretch(1, 1);
    grid->addWidget(ProgramIcon, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(Version, 0, 2);
    grid->addWidget(CompanyName, 1, 1, 1, 2);
    grid->addWidget(Copyright, 2, 0, 1, 3);
    grid->addWidget(WebLabel, 3, 0);
    grid->addWidget(URLLabel, 3, 1, 1, 2);
    grid->addWidget(Comments, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    Comments->setFixedWidth(designPixels(265));
    Comments->setMinimumHeight(designPixels(57));
    Panel1->setMinimumSize(designPixels(281), designPixels(161));

    OKButton->setMinimumSize(designPixels(75), designPixels(25));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(OKButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(designPixels(8), designPixels(8), designPixels(8), designPixels(8));
    layout->setSpacing(designPixels(11));
    layout->addWidget(Panel1);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::FormCreate(const std::optional<VersionInfo>& info) {
    if (info)
        ReadVersionInfo(*info);
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        setWindowIcon(icon);
        ProgramIcon->setPixmap(icon.pixmap(ProgramIcon->size(), ProgramIcon->devicePixelRatioF()));
    }
    setWindowTitle(tr("About %1").arg(ProductName->text()));
}

void AboutBox::ReadVersionInfo(const VersionInfo& info) {
    CompanyName->setText(info.companyName);
    Version->setText(info.version);
    Copyright->setText(tr("Copyright: %1").arg(info.legalCopyright));
    ProductName->setText(info.productName);
    Comments->setText(info.comments);
    URLLabel->setText(info.webAddress);
}

void AboutBox::useAsAboutBox() {
    Timer1->stop();
    OKButton->setVisible(true);
    OKButton->setFocus();
}

void AboutBox::showAbout(QWidget* parent, UserPrompts& prompts) {
    AboutBox box(parent);
    box.useAsAboutBox();
    prompts.runDialog(box);
}

void AboutBox::Timer1Timer() {
    Timer1->stop();
}

void AboutBox::URLLabelClick() {
    OpenInShell(URLLabel->text().trimmed(), m_openUrl);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == URLLabel && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            URLLabel->rect().contains(mouse->position().toPoint()))
            URLLabelClick();
    } else if (watched == Comments && event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            URLLabelClick();
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_placed)
        return;
    // Centred on the screen in both uses, as a splash has no window to centre on.
    m_placed = true;
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

std::unique_ptr<AboutBox> AboutBox::showSplash(std::chrono::milliseconds showFor) {
    auto splash = std::make_unique<AboutBox>(nullptr, VersionInfo::program(), showFor);
    splash->show();
    splash->repaint();
    // Waiting for events, not spinning: the timer's own tick ends the wait.
    while (splash->timerEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return splash;
}
