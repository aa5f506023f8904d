#include "prompts/QtUserPrompts.h"

#include "core/HelpTopic.h"
#include "core/StringTable.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {
QMessageBox::Icon toQt(UserPrompts::Icon icon) {
    switch (icon) {
    case UserPrompts::Icon::Information:
        return QMessageBox::Information;
    case UserPrompts::Icon::Warning:
        return QMessageBox::Warning;
    case UserPrompts::Icon::Error:
        return QMessageBox::Critical;
    case UserPrompts::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void QtUserPrompts::beep() {
    QApplication::beep();
}

void QtUserPrompts::showError(const QString& text) {
    showMessage(Icon::Error, text);
}

void QtUserPrompts::showMessage(Icon icon, const QString& text) {
    QMessageBox box(toQt(icon), StringTable::applicationTitle, text, QMessageBox::Ok,
                    windowInUse(m_parent));
    box.exec();
}

void QtUserPrompts::showMessage(Icon icon, const QString& text, const QString& details) {
    QMessageBox box(toQt(icon), StringTable::applicationTitle, text, QMessageBox::Ok,
                    windowInUse(m_parent));
    box.setDetailedText(details);
    box.exec();
}

UserPrompts::Answer QtUserPrompts::askYesNoCancel(Icon icon, const QString& text) {
    QMessageBox box(toQt(icon), StringTable::applicationTitle, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    windowInUse(m_parent));
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

UserPrompts::Answer QtUserPrompts::askYesNo(Icon icon, const QString& text) {
    QMessageBox box(toQt(icon), StringTable::applicationTitle, text,
                    QMessageBox::Yes | QMessageBox::No, windowInUse(m_parent));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

int QtUserPrompts::askChoice(Icon icon, const QString& text, const QStringList& buttons,
                             int escapeChoice) {
    QMessageBox box(toQt(icon), StringTable::applicationTitle, text, QMessageBox::NoButton,
                    windowInUse(m_parent));
    // One role for all keeps the buttons in the order given on every desktop.
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added << box.addButton(caption, QMessageBox::ActionRole);
    if (!added.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(added.constFirst()));
    // A box of action buttons alone has no escape button: Escape and its close button do
    // nothing then.
    if (escapeChoice >= 0 && escapeChoice < added.size())
        box.setEscapeButton(added.at(escapeChoice));
    box.exec();
    return static_cast<int>(added.indexOf(box.clickedButton()));
}

QStringList QtUserPrompts::qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        // "*.*" means every file on the platform the patterns come from; here that is "*".
        name.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        // The name usually carries its pattern already; Qt reads the pattern from it.
        filters << (name.contains(u'(') ? name : QStringLiteral("%1 (%2)").arg(name, parts[i + 1]));
    }
    return filters;
}

QString QtUserPrompts::chooseFile(const FileDialogSetup& setup) {
    // The dialog takes a folder that does not exist for a file name to propose, and would offer
    // to save a log as "Documents": such a folder is not passed on.
    const bool folderExists = QFileInfo(setup.directory).isDir();
    QFileDialog dialog(windowInUse(m_parent), setup.title,
                       folderExists ? setup.directory : QString());
    dialog.setNameFilters(qtNameFilters(setup.filter));
    dialog.setDefaultSuffix(setup.defaultSuffix);
    if (folderExists && !setup.fileName.isEmpty())
        dialog.selectFile(setup.fileName);
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    if (setup.forSaving) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The program asks about overwriting itself, once, with its own words.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    offerHelp(dialog, setup.helpContext, m_showHelp);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QStringList chosen = dialog.selectedFiles();
        if (!setup.forSaving)
            return chosen.constFirst();
        // The file dialog takes double quotes as the marks around each of several names, so
        // x"y.dat would come back as y.dat: a name typed with a quote is taken as typed, the
        // quote part of it. Several quoted names are still several names, and refused.
        if (chosen.size() == 1)
            return typedName(dialog).value_or(chosen.constFirst());
        showMessage(Icon::Error, StringTable::quotedFileName());
    }
    return {};
}

std::optional<QString> QtUserPrompts::typedName(const QFileDialog& dialog) {
    const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit || !edit->text().contains(u'"'))
        return std::nullopt;
    QString name = edit->text();
    if (QFileInfo(name).isRelative())
        name = dialog.directory().filePath(name);
    if (QFileInfo(name).suffix().isEmpty() && !dialog.defaultSuffix().isEmpty())
        name += u'.' + dialog.defaultSuffix();
    return name;
}

void QtUserPrompts::offerHelp(QDialog& dialog, int context,
                              const std::function<void(int)>& showHelp) {
    if (context <= 0)
        return;
    dialog.setProperty(HelpTopics::contextProperty, context);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!showHelp || !buttons)
        return;
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setObjectName(QStringLiteral("HelpButton"));
    QObject::connect(help, &QPushButton::clicked, &dialog,
                     [showHelp, context] { showHelp(context); });
}

QWidget* QtUserPrompts::windowInUse(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    return active ? active : fallback;
}

int QtUserPrompts::runDialog(QDialog& dialog) {
    return dialog.exec();
}
