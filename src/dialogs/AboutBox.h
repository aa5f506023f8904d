#pragma once

#include "core/VersionInfo.h"

#include <QDialog>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QUrl;
class UserPrompts;

/// Hands an address to the desktop (the user's browser, or the program that opens a file).
/// Its result is not looked at: a failure shows nothing.
using UrlOpener = std::function<bool(const QUrl&)>;

/// Opens `target` through the desktop when it names an existing file or is a "www" address;
/// does nothing otherwise.
void openShellTarget(const QString& target, const UrlOpener& open);

/// The about box: the program's icon, name, version, maker, legal texts and the maker's web
/// address, which opens in the browser when clicked. At start-up the same box, without its OK
/// button, is the splash that stays until its timer has fired once.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    /// How long the splash stays at start-up.
    static constexpr std::chrono::milliseconds splashTime{2500};

    /// `info` is the version information to show; without any, every label keeps its design
    /// text and the caption reads "About Product Name". The splash timer fires after `showFor`.
    explicit AboutBox(QWidget* parent = nullptr,
                      std::optional<VersionInfo> info = VersionInfo::program(),
                      std::chrono::milliseconds showFor = splashTime);

    /// Replaces the desktop's opener, so a test sees what a click would open.
    void setUrlOpener(UrlOpener open) { m_openUrl = std::move(open); }

    /// The box as the About command shows it: its timer switched off for good and the OK
    /// button shown, so only the user closes it.
    void useAsAboutBox();
    /// The about box over `parent`, until the user closes it.
    static void showAbout(QWidget* parent, UserPrompts& prompts);

    /// Whether the splash timer is still to fire; the splash waits while it is.
    bool timerEnabled() const { return m_splashTimer->isActive(); }

    /// Shows the box as the start-up splash and returns once its timer has fired, with the
    /// splash still on screen: the caller builds its windows and then frees the box. The wait
    /// lasts the full time even when the user closes the splash early.
    static std::unique_ptr<AboutBox> showSplash(std::chrono::milliseconds showFor = splashTime);

    /// Opens the address the web label shows (also a double click on the comments).
    void openWebAddress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void arrangeControls();
    /// The splash timer fires once and switches itself off.
    void splashTimeUp();
    /// The version information, when given, and the program's icon and the caption.
    void fillIn(const std::optional<VersionInfo>& info);
    void showVersionInfo(const VersionInfo& info);
    int designPixels(int length) const;

    UrlOpener m_openUrl;
    bool m_placed = false;

    QFrame* m_panel;
    QLabel* m_icon;
    QLabel* m_productName;
    QLabel* m_version;
    QLabel* m_companyName;
    QLabel* m_copyright;
    QLabel* m_webLabel;
    QLabel* m_webAddress;
    QLabel* m_comments;
    QPushButton* m_okButton;
    QTimer* m_splashTimer;
};
