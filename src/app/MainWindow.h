#pragma once

#include "core/ElapsedTimerClock.h"
#include "core/FormatSettings.h"
#include "core/GapOutcome.h"
#include "core/Preferences.h"
#include "core/SleepDetector.h"
#include "core/TimingSession.h"
#include "core/ToolBarLayout.h"
#include "core/WorkingEvent.h"
#include "prompts/ProgressTaskRunner.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class Clock;
class EventLogModel;
class JournalKeeper;
class LeftoverJournal;
class LogDocument;
class LogHistory;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QTextDocument;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeView;
class RecoveryJournal;
class EditEventDialog;
class CalculatorEdit;
class UserPrompts;
struct FileDialogSetup;
struct UnsavedLogRecord;

/// The main window: the timing panel, the event log with its totals, and the commands. It shows
/// the log document and the timing session, asks the user's questions and runs the commands; the
/// document and the session hold the state.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const FormatSettings& settings, Clock& clock, UserPrompts& prompts,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The widths of the Comments column and the first status area for an outer window width,
    /// in design pixels: everything beyond 600 goes to these two.
    struct ResizeWidths {
        int commentsColumn;
        int hintPanel;
    };
    static ResizeWidths FormResizeWidths(int outerWidth);

    // State the tests and the other commands look at.
    bool isTiming() const { return m_session.isRunning(); }
    const TimingSession& timingSession() const { return m_session; }
    bool isModified() const;
    /// The path of the log's file; empty while it is untitled.
    const QString& fileName() const;
    int decimalPlaces() const;
    const WorkingEvent& workingEvent() const { return m_event; }
    const LogDocument& document() const { return *m_document; }
    const EventLogModel& log() const;

    /// The computer's running time, against which the ticks notice a computer that slept; the
    /// window counts its own until a test sets one. Set it before timing starts.
    void setMonotonicClock(MonotonicClock& clock) { m_monotonic = &clock; }

    /// A file named on the command line, opened when the window is first shown.
    void setStartupFile(const QString& name) { m_startupFile = name; }

    // Recovery after the program ended without closing.
    /// The journal that keeps the event being timed and the unsaved changes; without one (the
    /// default) nothing is kept.
    void setRecoveryJournal(RecoveryJournal* journal);
    /// Offers back what runs that ended without closing left in the journal's folder: an event
    /// being timed (log it, resume it or discard it) and unsaved changes (restore them or not).
    /// The window runs this once it is first shown, before the command-line file opens.
    void offerRecovery();
    /// For the program's last guard: the journal gets everything as it stands, on disk when
    /// this returns.
    void keepForRecovery();
    /// The desktop session is ending. When the user may be asked, the event being timed and the
    /// unsaved changes are settled as at a normal close; false means the user cancelled, which
    /// should cancel the logout. Either way the journal first gets everything as it stands.
    bool prepareForSessionEnd(bool mayAsk);

    // The timing and log commands, each as its handler; every one runs inside runCommand.
    void btnStartClick();
    void TimerTimer();
    void CalcStatusPanels();
    void ResetLog();
    void New1Execute();
    void ClearLog1Execute();
    void Pref1Execute();
    void HelpContents1Execute();
    void About1Execute();
    void CustomizeActionBars1Execute();
    /// Edits the current row when it is selected, otherwise the first selected row.
    void ListViewDblClick();
    // The log commands of the Edit menu while the list has the focus.
    void DeleteEvent1Execute();
    void undoLogChange();
    void redoLogChange();
    /// The selected rows to the clipboard, as tab-separated text with the heading line.
    void copySelectedEvents();
    /// The program's help routine: the topic of a help context number.
    void showHelp(int context);

    // The document commands.
    void FileOpen1Execute();
    void FileOpen1Accept(const QString& name);
    void Save1Execute();
    void FileSaveAs1Execute();
    void FileSaveAs1Accept(const QString& name);
    void Export1Execute();
    void FilePrintSetup1Execute();
    void PrintDlg1Execute();
    /// Prints the report on the printer the print dialog set up, once per copy.
    void PrintDlg1Accept();
    void PrintPreview1Execute();
    void LoadLogFile(const QString& name);
    /// Opens a file named on the command line, if it is an existing file.
    void openCommandLineFile(const QString& name);
    /// What a file dropped on the window does: the first local file is opened.
    void openDroppedFile(const QString& name);

    /// Runs one command: a cancelled command ends silently, any other error goes to the general
    /// error report. Nothing escapes into Qt's event loop. Returns whether it ran to its end.
    /// `caption` names the command when it runs out of memory.
    bool runCommand(const std::function<void()>& command, const QString& caption = {});

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void AddEvent();
    int ShowEventDialog(const QString& comments, QString& commentsOut);
    void showFileName();
    void QuerySaveChanges();
    void setTimingState(bool timing);
    void startTiming(const TimingSession& session);
    void offerRunningEvent(LeftoverJournal& leftover);
    void offerUnsavedLog(LeftoverJournal& leftover);
    void restoreLog(const UnsavedLogRecord& record, const QString& sourceName);
    /// Makes the log of `path` the window's log, unless it already is or no longer exists.
    void switchToLogOf(const QString& path);
    void ReadSettings();
    QList<QAction*> toolBarActions() const;
    void WriteSettings();
    void applyPreferences(const Preferences& preferences);
    void cbtnHourlyRateEnter();
    void updateEditActions();
    QWidget* editTarget() const;
    /// Whether `name` may be written: it is new, or the user agrees to replace it.
    bool mayOverwrite(const QString& name);
    /// Where the file dialogs start: the folder last used for a file, or the user's documents.
    QString startFolder() const;
    void rememberFolderOf(const QString& name);
    void resetTimingDisplay();
    /// Ends the event being timed at `end` and logs it through the Edit Event dialog.
    void stopTimingAt(TDateTime end);
    void noticeGap(TDateTime now);
    void askAboutGap();
    void settleGap(const GapOutcome& outcome);
    void showLiveFigures(TDateTime start, TDateTime end);

    FileDialogSetup dataFileDialog(bool forSaving) const;
    void createActions();
    void createMenus();
    void createToolBar();
    void createCentralArea();
    void createStatusBar();
    QAction* makeAction(const QString& name, const QString& category, const QString& caption,
                        const QKeySequence& shortcut, const QString& hint, const QString& icon);
    void bindCommand(QAction* action, void (MainWindow::*handler)());
    /// `listCommand`, if any, is what the command does while the list has the focus.
    void bindEditCommand(QAction* action, void (MainWindow::*listCommand)(),
                         std::function<void(QLineEdit&)> operation);
    void editRow(int row);
    /// The selected rows, in the order of the log.
    QList<int> selectedRows() const;
    void selectRows(const QList<int>& rows);
    void showListPopup(const QPoint& position);
    int scaled(int designPixels) const;
    QString fixed(double value) const;
    QPrinter* printer();
    std::unique_ptr<QTextDocument> buildReport() const;

    const FormatSettings m_settings;
    Clock& m_clock;
    UserPrompts& m_prompts;
    double m_scale = 1.0;

    LogDocument* m_document = nullptr;
    ProgressTaskRunner m_taskRunner; // reads and writes the log's files
    JournalKeeper* m_journalKeeper = nullptr;
    Preferences m_preferences;
    ToolBarLayout m_defaultToolBar;
    LogHistory* m_history = nullptr;
    TimingSession m_session;
    /// The event the Edit Event dialog shows and gives back.
    WorkingEvent m_event;
    bool m_timerErrorShown = false;
    ElapsedTimerClock m_ownMonotonic;
    MonotonicClock* m_monotonic = &m_ownMonotonic;
    SleepDetector m_sleepDetector;
    /// The question about a gap is on its way or open: gaps found meanwhile only widen it.
    bool m_gapQuestionDue = false;
    bool m_shownOnce = false;
    QString m_startupFile;
    QString m_lastFolder;
    QMetaObject::Connection m_editConnection;
    QMetaObject::Connection m_editTextConnection;
    /// The widget the edit commands act on: the focused one, or the one that had the focus
    /// before the menu bar took it.
    QPointer<QWidget> m_editTarget;

    EditEventDialog* m_editEventForm = nullptr; // one instance, reused for every event
    QTimer* Timer = nullptr;
    std::unique_ptr<QPrinter> m_printer; // made on first use

    // Controls, named after the window design.
    QMenuBar* ActionMainMenuBar = nullptr;
    QToolBar* ActionToolBar = nullptr;
    QWidget* pnlTop = nullptr;
    QWidget* pnlLeft = nullptr;
    QWidget* pnlRight = nullptr;
    QSplitter* Splitter1 = nullptr;
    QLabel* lbllblElapsed = nullptr;
    QLabel* lblElapsed = nullptr;
    QLabel* lbllblCost = nullptr;
    QLabel* lblCost = nullptr;
    QLabel* lblHourlyRate = nullptr;
    CalculatorEdit* cbtnHourlyRate = nullptr;
    QPushButton* btnStart = nullptr;
    QTreeView* ListView = nullptr;
    QMenu* ListViewPopup = nullptr;
    QLabel* lblTotalTime = nullptr;
    QLabel* lblTotalCost = nullptr;

    // Actions.
    QAction* New1 = nullptr;
    QAction* FileOpen1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* FileSaveAs1 = nullptr;
    QAction* Export1 = nullptr;
    QAction* FilePrintSetup1 = nullptr;
    QAction* PrintDlg1 = nullptr;
    QAction* PrintPreview1 = nullptr;
    QAction* FileExit1 = nullptr;
    QAction* EditUndo1 = nullptr;
    QAction* EditRedo1 = nullptr;
    QAction* EditCut1 = nullptr;
    QAction* EditCopy1 = nullptr;
    QAction* EditPaste1 = nullptr;
    QAction* DeleteEvent1 = nullptr;
    QAction* EditEvent1 = nullptr;
    QAction* ClearLog1 = nullptr;
    QAction* Pref1 = nullptr;
    QAction* CustomizeActionBars1 = nullptr;
    QAction* HelpContents1 = nullptr;
    QAction* About1 = nullptr;
};
