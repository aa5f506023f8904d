#pragma once

#include "prompts/UserPrompts.h"

#include <QString>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

/// The real prompts: Qt's message boxes and file dialogs, over the window the user works in
/// (the main window, or another of the program's windows, such as the summary).
class QtUserPrompts : public UserPrompts {
public:
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    /// Opens the help at a help context; with it, file dialogs that have a help context show a
    /// Help button where the desktop's dialog allows one.
    void setHelpHandler(std::function<void(int context)> showHelp) {
        m_showHelp = std::move(showHelp);
    }

    void beep() override;
    void showError(const QString& text) override;
    void showMessage(Icon icon, const QString& text) override;
    void showMessage(Icon icon, const QString& text, const QString& details) override;
    Answer askYesNoCancel(Icon icon, const QString& text) override;
    Answer askYesNo(Icon icon, const QString& text) override;
    int askChoice(Icon icon, const QString& text, const QStringList& buttons,
                  int escapeChoice) override;
    QString chooseFile(const FileDialogSetup& setup) override;
    int runDialog(QDialog& dialog) override;

    /// "Name (*.ext)|*.ext|..." as Qt's file dialog wants it: "Name (*.ext);;...".
    static QStringList qtNameFilters(const QString& filter);

    /// Gives a standard dialog (file, print, page set-up) its help context, which F1 finds,
    /// and a Help button that calls `showHelp` where the dialog has a button row of Qt's own;
    /// a desktop's native dialog keeps its own buttons.
    static void offerHelp(QDialog& dialog, int context,
                          const std::function<void(int context)>& showHelp);

    /// The program's window the user works in, for a dialog to stand over: the active one, or
    /// `fallback` while none of the program's windows is active.
    static QWidget* windowInUse(QWidget* fallback);

    /// The name typed into a save dialog, as typed, when it holds a double quote (which the
    /// dialog itself would take for the marks around several names); nothing otherwise.
    static std::optional<QString> typedName(const QFileDialog& dialog);

private:
    QWidget* m_parent = nullptr;
    std::function<void(int)> m_showHelp;
};
