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
void OpenInShell(const QString& target, const UrlOpener& open);

/// The about box: the program's icon, name, version, maker, legal texts and the maker's web
/// address, which opens in the browser when clicked. At start-up the same box, without its OK
/// button, is the splash that stays until Timer1 has fired once.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    /// How long the splash stays at start-up.
    static constexpr std::chrono::milliseconds splashTime{2500};

    /// `info` is the version information to show; without any, every label keeps its design
    /// text and the caption reads "About Product Name". Timer1 fires after `showFor`.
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

    /// Whether Timer1 is still to fire; the splash waits while it is.
    bool timerEnabled() const { return Timer1->isActive(); }

    /// Shows the box as the start-up splash and returns once its timer has fired, with the
    /// splash still on screen: the caller builds its windows and then frees the box. The wait
    /// lasts the full time even when the user closes the splash early.
    static std::unique_ptr<AboutBox> showSplash(std::chrono::milliseconds showFor = splashTime);

    /// Timer1's handler: the timer fires once and switches itself off.
    void Timer1Timer();
    /// Opens the address the web label shows (also a double click on the comments).
    void URLLabelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void arrangeControls();
    void FormCreate(const std::optional<VersionInfo>& info);
    void ReadVersionInfo(const VersionInfo& info);
    int designPixels(int length) const;

    UrlOpener m_openUrl;
    bool m_placed = false;

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* CompanyName;
    QLabel* Copyright;
    QLabel* WebLabel;
    QLabel* URLLabel;
    QLabel* Comments;
    QPushButton* OKButton;
    QTimer* Timer1;
};
