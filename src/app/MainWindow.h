#pragma once

#include "app/MainActions.h"
#include "core/FormatSettings.h"
#include "core/Preferences.h"
#include "prompts/ProgressTaskRunner.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class Clock;
class DecimalPlacesCommand;
class DesktopPresence;
class DocumentCommands;
class EditActions;
class EventEditor;
class FilterBar;
class JournalKeeper;
class LogDocument;
class LogFileReadAhead;
class LogCommands;
class LogHistory;
class LogView;
class MainToolBar;
class PrintCommands;
class RecentLogsMenu;
class RecoveryJournal;
class RecoveryOffers;
class RowsToReport;
class ShownRowsModel;
class SummaryCommand;
class TimingCommands;
class TimingController;
class TimingPanel;
class TotalsPanel;
class UserPrompts;

/// The main window: it builds the timing panel, the event log and the bars, routes each
/// command to the unit that does its work, and keeps its own place and settings. Every command
/// runs inside one boundary, so an error is reported and nothing escapes into Qt's event loop.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const FormatSettings& settings, Clock& clock, UserPrompts& prompts,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    const LogDocument& document() const { return *m_document; }
    bool isTiming() const;

    /// A file named on the command line, opened when the window is first shown; `readAhead`,
    /// when given, is its reading, begun while the splash showed.
    void setStartupFile(const QString& name, std::shared_ptr<LogFileReadAhead> readAhead = {}) {
        m_startupFile = name;
        m_startupRead = std::move(readAhead);
    }

    /// The journal that keeps the event being timed and the unsaved changes; without one (the
    /// default) nothing is kept.
    void setRecoveryJournal(RecoveryJournal* journal);
    /// For the program's last guard: the journal gets everything as it stands, on disk when
    /// this returns.
    void keepForRecovery();
    /// The desktop session is ending. When the user may be asked, the event being timed and the
    /// unsaved changes are settled as at a normal close; false means the user cancelled, which
    /// should cancel the logout. Either way the journal first gets everything as it stands.
    bool prepareForSessionEnd(bool mayAsk);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createUnits();
    void createBars();
    void createCentralArea();
    void createCommands();
    void connectUnits();
    void bindCommands();
    void bind(MainActions::Command command, std::function<void()> handler);
    void followTiming(bool timing);

    /// Runs one command: any error goes to the general error report. Returns whether it ran to
    /// its end. `caption` names the command when it runs out of memory.
    bool runCommand(const std::function<void()>& command, const QString& caption = {});

    /// Before the window closes: the event being timed is offered in Edit Event, then the
    /// unsaved changes; false when the user cancelled either.
    bool settleBeforeClosing();
    void editPreferences();
    void applyPreferences(const Preferences& preferences);
    void showHelp(int context);
    void readSettings();
    void writeSettings();

    const FormatSettings m_settings;
    Clock& m_clock;
    UserPrompts& m_prompts;
    double m_scale = 1.0;
    MainActions m_actions;

    LogDocument* m_document = nullptr;
    ProgressTaskRunner m_taskRunner;   // reads and writes the log's files, filters and sorts it
    ShownRowsModel* m_shown = nullptr; // the rows the list shows
    std::unique_ptr<RowsToReport> m_rowsToReport;
    std::unique_ptr<DecimalPlacesCommand> m_decimalPlaces;
    LogHistory* m_history = nullptr;
    JournalKeeper* m_journalKeeper = nullptr;
    TimingController* m_timing = nullptr;
    DocumentCommands* m_documents = nullptr;
    DesktopPresence* m_desktop = nullptr;
    EventEditor* m_events = nullptr;
    TimingCommands* m_timingCommands = nullptr;
    LogCommands* m_logCommands = nullptr;
    PrintCommands* m_print = nullptr;
    RecoveryOffers* m_recovery = nullptr;
    SummaryCommand* m_summary = nullptr;
    RecentLogsMenu* m_recentLogs = nullptr;
    EditActions* m_editActions = nullptr;

    TimingPanel* m_timingPanel = nullptr;
    FilterBar* m_filterBar = nullptr;
    LogView* m_logView = nullptr;
    TotalsPanel* m_totals = nullptr;
    MainToolBar* m_toolBar = nullptr;

    Preferences m_preferences;
    QString m_startupFile;
    std::shared_ptr<LogFileReadAhead> m_startupRead;
    bool m_shownOnce = false;
};
