/*
 * Runs the file commands on the log, with the questions they need before acting. A command that
 * would replace the log passes mayReplace, which runs the caller's settle hook and then the save
 * question. It then calls load, which reads the file and emits logReplaced so the window starts
 * afresh. Reads and writes that finish emit logFileUsed with the path. A command returns false
 * when the user cancels anywhere along the way; errors other than a file that is not a log go out
 * to the caller. The folder of each file chosen is remembered for the next file dialog.
 */
#include "app/DocumentCommands.h"

#include "app/RowsToReport.h"
#include "core/Errors.h"
#include "core/FilePaths.h"
#include "core/HelpTopic.h"
#include "core/LogDocument.h"
#include "core/LogFileReadAhead.h"
#include "core/LogFileReadError.h"
#include "core/StringTable.h"
#include "prompts/CommandBoundary.h"
#include "prompts/UserPrompts.h"
#include "prompts/WaitCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

DocumentCommands::DocumentCommands(LogDocument& document, UserPrompts& prompts, QObject* parent)
    : QObject(parent), m_document(document), m_prompts(prompts) {}

bool DocumentCommands::maybeSave() {
    // An unmodified log is replaced without a question.
    if (!m_document.isModified())
        return true;
    // The full path: two logs of the same name in different folders are told apart before the
    // answer writes one of them.
    const QString path = m_document.path();
    const QString named =
        path.isEmpty() ? m_document.displayName() : QDir::toNativeSeparators(path);
    switch (m_prompts.askYesNoCancel(UserPrompts::Icon::Question,
                                     StringTable::saveChangesQuestion().arg(named))) {
    case UserPrompts::Answer::Cancel:
        return false;
    case UserPrompts::Answer::Yes:
        // A save the user then cancels (or a file not to be overwritten) cancels the caller too.
        return save();
    case UserPrompts::Answer::No:
        break;
    }
    return true;
}

bool DocumentCommands::mayReplace() {
    // The hook runs first: if it refuses, the save question is never asked.
    return (!m_beforeReplacing || m_beforeReplacing()) && maybeSave();
}

bool DocumentCommands::newLog() {
    if (!mayReplace())
        return false;
    m_document.reset();
    emit logReplaced();
    return true;
}

FileDialogSetup DocumentCommands::dataFileDialog(bool forSaving) const {
    FileDialogSetup setup;
    setup.directory = startFolder();
    setup.filter = StringTable::dataFileFilter();
    setup.defaultSuffix = StringTable::dataFileExtension;
    setup.forSaving = forSaving;
    setup.helpContext = HelpTopics::context(forSaving ? HelpTopic::Save : HelpTopic::Open);
    return setup;
}

bool DocumentCommands::open() {
    const QString name = m_prompts.chooseFile(dataFileDialog(false));
    // An empty name means the dialog was cancelled: nothing is opened and false goes back.
    return !name.isEmpty() && openFile(name);
}

bool DocumentCommands::openFile(const QString& name) {
    if (!QFileInfo::exists(name))
        return false; // it vanished after the dialog: nothing to open
    if (!mayReplace())
        return false;
    // Remembered once the user has agreed to replace the log and before reading, so a file that
    // fails to read still sets the next dialog's folder.
    rememberFolderOf(name);
    load(name);
    return true;
}

void DocumentCommands::load(const QString& name, LogFileReadAhead* readAhead) {
    try {
        qsizetype keptAsWritten = 0;
        {
            // The hourglass covers the reading only: every message shows with the normal cursor.
            WaitCursor wait;
            keptAsWritten = m_document.open(name, readAhead);
        }
        emit logReplaced();
        emit logFileUsed(m_document.path());
        // Once, after the log shows, so the user sees the rows it speaks of.
        if (keptAsWritten > 0)
            m_prompts.showMessage(UserPrompts::Icon::Warning,
                                  withFullStop(StringTable::keptAsWritten(name, keptAsWritten)));
        if (!m_document.dateOrderChosen().isEmpty())
            emit notice(withFullStop(
                StringTable::dateOrderChosen().arg(name, m_document.dateOrderChosen())));
    } catch (const NotALogFileError& error) {
        m_prompts.beep();
        m_prompts.showMessage(UserPrompts::Icon::Error, error.message());
    } catch (const LogFileReadError&) {
        emit logReplaced(); // what was read is the log now
        throw;
    }
}

bool DocumentCommands::save() {
    if (m_document.isUntitled())
        return saveAs();
    // A file changed by another program since it was last read or written is not overwritten
    // unasked.
    if (m_document.fileChangedOnDisk()) {
        const int answer = m_prompts.askChoice(
            UserPrompts::Icon::Warning,
            StringTable::fileChangedBeforeSave().arg(QDir::toNativeSeparators(m_document.path())),
            {StringTable::overwriteAnswer(), StringTable::saveAsAnswer(),
             StringTable::cancelAnswer()},
            2);
        // Answers count from 0 in the order offered: 0 Overwrite, 1 Save As, 2 Cancel; any answer
        // but 0 or 1 ends the save with false.
        if (answer == 1)
            return saveAs();
        if (answer != 0)
            return false;
    }
    {
        WaitCursor wait;
        // When the write throws, the error leaves before logFileUsed is emitted.
        m_document.save();
    }
    emit logFileUsed(m_document.path());
    return true;
}

bool DocumentCommands::saveAs() {
    const QString name = m_prompts.chooseFile(dataFileDialog(true));
    return !name.isEmpty() && saveAsFile(name);
}

bool DocumentCommands::saveAsFile(const QString& name) {
    // The overwrite question comes before the folder is remembered, so a refused name does not
    // move the next dialog.
    if (!mayOverwrite(name))
        return false;
    rememberFolderOf(name);
    {
        WaitCursor wait;
        m_document.saveAs(name);
    }
    emit logFileUsed(m_document.path());
    return true;
}

bool DocumentCommands::exportLog() {
    std::optional<RowsToReport::Rows> rows;
    // With no chooser, rows stays empty and the whole log is exported; with one, an empty answer
    // is a cancel.
    if (m_rowsToReport && !(rows = m_rowsToReport->choose(StringTable::exportRowsQuestion())))
        return false;
    FileDialogSetup setup;
    setup.title = tr("Export");
    setup.directory = startFolder();
    setup.filter = StringTable::exportFilter();
    setup.defaultSuffix = StringTable::exportExtension;
    setup.forSaving = true;
    setup.helpContext = HelpTopics::context(HelpTopic::Export);
    const QString name = m_prompts.chooseFile(setup);
    if (name.isEmpty())
        return false;
    m_document.refuseAsOutput(name);
    if (!mayOverwrite(name))
        return false;
    rememberFolderOf(name);
    WaitCursor wait;
    if (rows)
        m_document.exportRowsTo(name, rows->rows);
    else
        m_document.exportTo(name);
    return true;
}

bool DocumentCommands::openDropped(const QString& name) {
    // Unlike openFile, a dropped name is not checked for existence here and its folder is not
    // remembered.
    if (name.isEmpty() || !mayReplace())
        return false;
    load(name);
    return true;
}

bool DocumentCommands::openAtStart(const QString& name, bool timing,
                                   std::shared_ptr<LogFileReadAhead> readAhead) {
    // A missing file returns false and leaves the untitled log, with no message.
    if (name.isEmpty() || !QFileInfo::exists(name))
        return false;
    // A recovery offer may have put this very log back already, or resumed timing an event in
    // another log, which opening a file would end.
    if (FilePaths::isSameFile(name, m_document.path()) || timing)
        return false;
    if (!maybeSave()) // changes restored from the journal are not dropped unasked
        return false;
    load(name, readAhead.get());
    return true;
}

bool DocumentCommands::switchTo(const QString& path) {
    // Nothing to do counts as done: an empty path, the log already open, or a path that is no
    // longer a file all return true without a question.
    if (path.isEmpty() || FilePaths::isSameFile(path, m_document.path()) ||
        !QFileInfo(path).isFile())
        return true;
    // Only the save question is asked here; the settle hook that mayReplace runs is not.
    if (!maybeSave())
        return false;
    load(path);
    return true;
}

bool DocumentCommands::mayOverwrite(const QString& name) {
    return m_prompts.mayOverwrite(name);
}

QString DocumentCommands::startFolder() const {
    // A folder that is gone would be taken by the file dialog as a file name to propose.
    return FilePaths::firstExistingFolder(
        {m_lastFolder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
         QDir::homePath()});
}

void DocumentCommands::rememberFolderOf(const QString& name) {
    // The absolute folder, so a relative name still gives a folder the dialog can start in.
    m_lastFolder = QFileInfo(name).absolutePath();
}

void DocumentCommands::offerReloadWhenActive(std::function<bool()> mayAsk) {
    // Connected once. Each later activation asks mayAsk anew, and the reload check runs through
    // runReported with the prompts.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this, mayAsk = std::move(mayAsk)](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && mayAsk())
                    runReported(m_prompts, [this] { offerReloadIfChanged(); });
            });
}

void DocumentCommands::offerReloadIfChanged() {
    // An untitled log has no file to compare, and an unchanged file raises no question.
    if (m_document.isUntitled() || !m_document.fileChangedOnDisk())
        return;
    // Asked once for each version of the file the user chose to keep theirs over.
    const FileStamp onDisk = m_document.fileOnDisk();
    if (onDisk == m_versionKept)
        return;
    const QString name = QDir::toNativeSeparators(m_document.path());
    // The question warns of losing changes only when there are unsaved ones; the answers offered
    // are 0 Reload and 1 Keep this version.
    const int answer =
        m_prompts.askChoice(UserPrompts::Icon::Question,
                            (m_document.isModified() ? StringTable::fileChangedReloadLosingChanges()
                                                     : StringTable::fileChangedReload())
                                .arg(name),
                            {StringTable::reloadAnswer(), StringTable::keepThisVersionAnswer()}, 1);
    // Reload reads the file through load, dropping unsaved changes and starting the window afresh.
    // Keep records the stamp, so this version is not asked about again, while a later change to
    // the file is.
    if (answer == 0)
        load(m_document.path());
    else
        m_versionKept = onDisk;
}
