#pragma once

#include "core/FileStamp.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class LogDocument;
class LogFileReadAhead;
class RowsToReport;
class UserPrompts;
struct FileDialogSetup;

/// The commands on the log as a file: New (which Clear Log is as well), Open, Save, Save As,
/// Export, a file dropped on the window and a file named at start, with the questions they ask
/// (save the changes? replace the file?) and the folder the file dialogs start in. A command
/// the user cancels returns false; an error is thrown, for the window's command boundary to
/// report.
class DocumentCommands : public QObject {
    Q_OBJECT
public:
    DocumentCommands(LogDocument& document, UserPrompts& prompts, QObject* parent = nullptr);

    /// What must happen before the log is replaced (the event being timed is settled, say);
    /// false cancels the command.
    void setBeforeReplacing(std::function<bool()> settle) { m_beforeReplacing = std::move(settle); }
    /// What asks which rows to export while a filter is on; without it, every row is exported.
    void setRowsToReport(const RowsToReport* rows) { m_rowsToReport = rows; }

    /// Offers to save unsaved changes: false when the user cancelled, here or in the save.
    /// Changes are dropped only after an explicit No.
    bool maybeSave();

    bool newLog();
    /// The Open dialog, then the file chosen.
    bool open();
    bool openFile(const QString& name);
    bool save();
    /// The Save As dialog, then the file chosen.
    bool saveAs();
    bool saveAsFile(const QString& name);
    /// The rows to export, the Export dialog, then the file chosen.
    bool exportLog();
    /// A file dropped on the window.
    bool openDropped(const QString& name);
    /// A file named on the command line: a missing file leaves the untitled log; anything else
    /// that is not a log is refused with a message naming it. Nothing happens when it is the
    /// log already, or while an event is timed (`timing`). `readAhead`, when given, is its
    /// reading, begun while the window was being made ready.
    bool openAtStart(const QString& name, bool timing,
                     std::shared_ptr<LogFileReadAhead> readAhead = nullptr);
    /// Makes the log of `path` the window's log, unless it already is or no longer exists;
    /// false only when the user cancelled.
    bool switchTo(const QString& path);

    /// Where the file dialogs start: the folder last used for a file, or else the user's
    /// documents, or else the home folder, whichever exists.
    QString startFolder() const;
    /// The folder last used for a file, kept between runs; it may be gone since.
    const QString& lastFolder() const { return m_lastFolder; }
    void setLastFolder(const QString& folder) { m_lastFolder = folder; }

    /// When the log's file was changed on disk by someone else, offers to read it again; asks
    /// once for each version of the file the user keeps theirs over. Not while an event is timed.
    void offerReloadIfChanged();
    /// Offers it each time the program comes back to the front, when `mayAsk` says so (not
    /// while an event is timed or a dialog is open, say).
    void offerReloadWhenActive(std::function<bool()> mayAsk);

signals:
    /// The log was replaced by another (new, opened, also partly read): the window starts afresh.
    void logReplaced();
    /// A log was opened from its file or saved to it, whole: the path it has now.
    void logFileUsed(const QString& path);
    /// Something worth a line in the status bar, not a box to answer: how the dates of a log
    /// just read were taken.
    void notice(const QString& text);

private:
    bool mayReplace();
    /// Whether `name` may be written: it is new, or the user agrees to replace it.
    bool mayOverwrite(const QString& name);
    void rememberFolderOf(const QString& name);
    void load(const QString& name, LogFileReadAhead* readAhead = nullptr);
    FileDialogSetup dataFileDialog(bool forSaving) const;

    LogDocument& m_document;
    UserPrompts& m_prompts;
    std::function<bool()> m_beforeReplacing;
    const RowsToReport* m_rowsToReport = nullptr;
    QString m_lastFolder;
    FileStamp m_versionKept;
};
