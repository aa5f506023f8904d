#pragma once

#include "core/Errors.h"

#include <QString>
#include <QStringList>

class QDialog;

/// How a file dialog is set up. Filters use the "Name (*.ext)|*.ext|..." pairs of the designs.
struct FileDialogSetup {
    QString title;
    QString directory;
    QString fileName; // a name to propose in `directory`, or none
    QString filter;
    QString defaultSuffix;
    int helpContext = 0;
    bool forSaving = false;
};

/// Every question the program asks the user passes through here, so tests can answer in
/// advance and record what was asked. The real implementation shows Qt's dialogs.
class UserPrompts {
public:
    enum class Answer { Yes, No, Cancel };
    enum class Icon { Information, Warning, Error, Question };

    virtual ~UserPrompts() = default;

    virtual void beep() = 0;
    /// The general error report: a critical message box titled with the application's title.
    virtual void showError(const QString& text) = 0;
    /// A message with an icon and one OK button.
    virtual void showMessage(Icon icon, const QString& text) = 0;
    /// A message whose `details`, a list that may run to thousands of lines, show in a scrolling
    /// part of the box, which keeps to the screen. Without a box of that kind they follow the text.
    virtual void showMessage(Icon icon, const QString& text, const QString& details) {
        showMessage(icon, details.isEmpty() ? text : text + QStringLiteral("\n\n") + details);
    }
    virtual Answer askYesNoCancel(Icon icon, const QString& text) = 0;
    /// A question whose Yes gives something up: Yes or No, where No is the default and what
    /// Escape and the close button answer, so a reflex key loses nothing.
    virtual Answer askYesNo(Icon icon, const QString& text) = 0;
    /// What Escape and the close button of askChoice's box choose: the index of a button, or
    /// this for neither to do anything, so that the user must press a button.
    static constexpr int mustChoose = -1;
    /// A question answered with one of `buttons` (captions the caller words, "&" marking the
    /// access key), the first of them the default: the index of the one chosen, or -1 when the
    /// box went without a choice. Escape and the close button choose `escapeChoice`; a question
    /// that has an answer changing nothing gives that one.
    virtual int askChoice(Icon icon, const QString& text, const QStringList& buttons,
                          int escapeChoice) = 0;
    /// The chosen file's path, or an empty text when the user cancelled.
    virtual QString chooseFile(const FileDialogSetup& setup) = 0;
    /// Shows a dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int runDialog(QDialog& dialog) = 0;

    /// Whether `name` may be written: yes when no such file exists, else as the user answers
    /// the overwrite question.
    bool mayOverwrite(const QString& name);

    /// The general error report with the full-stop rule. The report itself never takes the
    /// program down.
    void reportError(const QString& text) noexcept {
        try {
            showError(withFullStop(text));
        } catch (...) {
        }
    }
};
