#pragma once

#include "prompts/UserPrompts.h"

class QWidget;

/// The real prompts: Qt's message boxes and file dialogs, parented to the main window.
class QtUserPrompts : public UserPrompts {
public:
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void beep() override;
    void showError(const QString& text) override;
    void showMessage(Icon icon, const QString& text) override;
    Answer askYesNoCancel(Icon icon, const QString& text) override;
    QString chooseFile(const FileDialogSetup& setup) override;
    int runDialog(QDialog& dialog) override;

    /// "Name (*.ext)|*.ext|..." as Qt's file dialog wants it: "Name (*.ext);;...".
    static QStringList qtNameFilters(const QString& filter);

private:
    QWidget* m_parent = nullptr;
};
