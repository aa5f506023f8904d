#include "app/MainWindow.h"

#include "app/DecimalPlacesCommand.h"
#include "app/DesktopPresence.h"
#include "app/DocumentCommands.h"
#include "app/EventEditor.h"
#include "app/FileDrops.h"
#include "app/FilterBar.h"
#include "app/InterruptedWriteOffers.h"
#include "app/LogCommands.h"
#include "app/LogView.h"
#include "app/MainToolBar.h"
#include "app/PrintCommands.h"
#include "app/RecentLogsMenu.h"
#include "app/RecoveryOffers.h"
#include "app/RowsToReport.h"
#include "app/SummaryCommand.h"
#include "app/TimingCommands.h"
#include "app/TimingPanel.h"
#include "app/TotalsPanel.h"
#include "controls/DesignMetrics.h"
#include "controls/EditActions.h"
#include "controls/Hints.h"
#include "controls/ToolTipSwitch.h"
#include "controls/WindowPlacing.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/JournalKeeper.h"
#include "core/LogDocument.h"
#include "core/PreferencesChange.h"
#include "core/SettingsStore.h"
#include "core/ShownRowsModel.h"
#include "core/StringTable.h"
#include "core/TimingController.h"
#include "dialogs/AboutBox.h"
#include "dialogs/HelpKeyFilter.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/PreferencesDialog.h"
#include "history/LogHistory.h"
#include "prompts/CommandBoundary.h"
#include "prompts/UserPrompts.h"
#include "prompts/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int designWidth = 600;
constexpr int designHeight = 384;
constexpr int designMinimumWidth = 404;
constexpr int designMinimumHeight = 384;

} // namespace

MainWindow::MainWindow(const FormatSettings& settings, Clock& clock, UserPrompts& prompts,
                       QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_clock(clock), m_prompts(prompts),
      m_scale(DesignMetrics::scale(*this)), m_actions(*this) {
    createUnits();
    createBars();
    createCentralArea();
    createCommands();
    connectUnits();
    bindCommands();
    // The application's own icon, not a copy: its pictures, drawn for the splash, serve again.
    setWindowIcon(QApplication::windowIcon());
    resize(DesignMetrics::scaled(m_scale, designWidth),
           DesignMetrics::scaled(m_scale, designHeight));
    setMinimumSize(DesignMetrics::scaled(m_scale, designMinimumWidth),
                   DesignMetrics::scaled(m_scale, designMinimumHeight));
    HelpKeyFilter::setHelpContext(this, HelpTopic::MainWindow);
    readSettings();
    m_document->reset();
    m_timing->reset();
    m_actions[MainActions::Save]->setEnabled(m_document->isModified());
    m_timingPanel->rateEdit()->setFocus(); // the rate is what a user types first
}

MainWindow::~MainWindow() {
    // The edit actions follow the history and the list, which go with the other children.
    delete m_editActions;
}

bool MainWindow::isTiming() const {
    return m_timing->isTiming();
}

void MainWindow::createUnits() {
    m_document = new LogDocument(m_settings, this);
    m_taskRunner.setParentWidget(this);
    m_document->setTaskRunner(&m_taskRunner);
    m_shown = new ShownRowsModel(m_document->model(), m_settings, &m_taskRunner, this);
    m_rowsToReport = std::make_unique<RowsToReport>(*m_document, *m_shown, m_prompts);
    m_history = new LogHistory(*m_document, this);
    m_decimalPlaces = std::make_unique<DecimalPlacesCommand>(*m_document, *m_history, m_prompts);
    m_timing = new TimingController(m_settings, m_clock, this);
    m_journalKeeper = new JournalKeeper(*m_document, this);
    m_journalKeeper->follow(*m_timing);
    m_documents = new DocumentCommands(*m_document, m_prompts, this);
    m_documents->setRowsToReport(m_rowsToReport.get());
    m_events = new EventEditor(*m_document, *m_history, m_settings, m_clock, m_prompts, this);
    m_timingCommands =
        new TimingCommands(*m_timing, *m_events, *m_document, m_settings, m_clock, m_prompts, this);
    m_timingCommands->setMayAsk([] { return !QApplication::activeModalWidget(); });
    // Nothing replaces the log while an event is timed before the event is offered, as at Exit.
    m_documents->setBeforeReplacing([this] { return m_timingCommands->settleTimedEvent(); });
    // Back at the front, the window offers to read again a log changed on disk meanwhile.
    m_documents->offerReloadWhenActive(
        [this] { return !isTiming() && !QApplication::activeModalWidget(); });
    m_print = new PrintCommands(*m_document, *m_rowsToReport, m_settings, m_clock, m_prompts, this);
    m_summary = new SummaryCommand(*m_document, *m_shown, *m_print, m_clock, m_prompts, this);
    m_recovery =
        new RecoveryOffers({*m_document, *m_journalKeeper, *m_documents, *m_timing, *m_events},
                           m_settings, m_clock, m_prompts, this);
}

void MainWindow::createBars() {
    using C = MainActions::Command;
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    m_recentLogs = new RecentLogsMenu(*m_actions.addMenusTo(*menuBar()), m_actions[C::Exit], this);

    m_toolBar = new MainToolBar(m_actions, this);
    addToolBar(m_toolBar);

    statusBar()->setObjectName(QStringLiteral("statusBar"));
    Hints::set(statusBar(), tr("Status Bar|Displays the hints; the Total Time and Total Cost"));
    m_totals = new TotalsPanel(*m_document, *m_shown, m_settings, *statusBar(), m_scale,
                               [this](const QString& message) { m_prompts.reportError(message); });
}

void MainWindow::createCentralArea() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_timingPanel = new TimingPanel(m_settings, m_prompts, m_scale, central);
    m_filterBar = new FilterBar(*m_shown, m_settings, m_clock, m_prompts, central);
    m_logView = new LogView(*m_shown, m_prompts, m_scale, central);
    using C = MainActions::Command;
    m_logView->setContextActions({m_actions[C::EditEvent], m_actions[C::AddEvent],
                                  m_actions[C::DeleteEvent], m_actions[C::Copy]},
                                 m_actions[C::EditEvent]);
    layout->addWidget(m_timingPanel);
    layout->addWidget(m_filterBar);
    layout->addWidget(m_logView, 1);
    setCentralWidget(central);
    setTabOrder(m_timingPanel->startStopButton(), m_logView);
    // Files dropped on the window, or on the rate box, open as logs.
    auto* drops = new FileDrops(this);
    drops->watch(*this);
    drops->watch(*m_timingPanel->rateEdit());
    connect(drops, &FileDrops::fileDropped, this, [this](const QString& name) {
        runCommand([this, name] { m_documents->openDropped(name); });
    });
    m_desktop =
        new DesktopPresence(*this, *m_timing, *m_document, *m_timingPanel->startStopButton(),
                            *m_actions[MainActions::Exit]);
}

void MainWindow::createCommands() {
    m_logCommands =
        new LogCommands(*m_logView, *m_document, *m_history, *m_events, *m_timing, this);
    using C = MainActions::Command;
    // The edit commands follow the focus: in an edit, its text and the clipboard; in the list,
    // the selected rows and the log's change history.
    m_editActions =
        new EditActions({m_actions[C::Undo], m_actions[C::Redo], m_actions[C::Cut],
                         m_actions[C::Copy], m_actions[C::Paste], m_actions[C::DeleteEvent]},
                        menuBar(), this);
    m_editActions->addTarget(
        m_logView, m_logCommands->editTarget(
                       [this](const std::function<void()>& command) { runCommand(command); }));
    connect(&m_history->stack(), &QUndoStack::indexChanged, m_editActions,
            &EditActions::updateActions);
    connect(m_logView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_editActions->updateActions();
        m_actions[MainActions::EditEvent]->setEnabled(m_logView->selectionModel()->hasSelection());
    });
    connect(m_logView, &LogView::aboutToShowMenu, m_editActions, &EditActions::updateActions);
    m_actions[C::EditEvent]->setEnabled(false);
}

void MainWindow::connectUnits() {
    // The window follows the document: its name, its changes and the rate it holds. The rate box
    // shows the document's rate and hands the user's edits to it, and nothing back.
    connect(m_document, &LogDocument::modifiedChanged, m_actions[MainActions::Save],
            &QAction::setEnabled);
    connect(m_document, &LogDocument::pathChanged, this, [this] {
        setWindowTitle(StringTable::captionFormat.arg(m_document->displayName(),
                                                      StringTable::applicationTitle));
    });
    connect(m_document, &LogDocument::rateTextReplaced, m_timingPanel, &TimingPanel::showRate);
    connect(m_timingPanel, &TimingPanel::rateEdited, m_document, &LogDocument::setRateText);
    connect(m_documents, &DocumentCommands::logReplaced, m_timing, &TimingController::reset);
    connect(m_documents, &DocumentCommands::logFileUsed, m_recentLogs, &RecentLogsMenu::add);
    connect(m_documents, &DocumentCommands::notice, this,
            [this](const QString& text) { statusBar()->showMessage(text, 30'000); });
    connect(m_recentLogs, &RecentLogsMenu::openRequested, this, [this](const QString& path) {
        runCommand([this, path] { m_documents->openFile(path); });
    });

    connect(m_timing, &TimingController::timingChanged, this, &MainWindow::followTiming);
    connect(m_timing, &TimingController::figuresChanged, m_timingPanel, &TimingPanel::showFigures);
    connect(m_timing, &TimingController::tickFailed, this,
            [this](const QString& message) { m_prompts.reportError(message); });
    // Asked from the event loop, not from inside a tick, so the timer goes on while it is open.
    connect(
        m_timing, &TimingController::gapQuestionDue, this,
        [this] { runCommand([this] { m_timingCommands->askAboutGap(); }); }, Qt::QueuedConnection);
    connect(m_journalKeeper, &JournalKeeper::keepingFailed, this, [this](const QString& message) {
        m_prompts.showMessage(UserPrompts::Icon::Warning,
                              StringTable::recoveryNotKept().arg(withFullStop(message)));
    });
    connect(m_events, &EventEditor::helpRequested, this, &MainWindow::showHelp);
    connect(m_print, &PrintCommands::helpRequested, this, &MainWindow::showHelp);

    connect(m_timingPanel, &TimingPanel::startStopClicked, this,
            [this] { runCommand([this] { m_timingCommands->startOrStop(); }); });
    connect(m_logView, &LogView::rowActivated, this,
            [this](int row) { runCommand([this, row] { m_logCommands->editRow(row); }); });
}

void MainWindow::bind(MainActions::Command command, std::function<void()> handler) {
    QAction* action = m_actions[command];
    connect(action, &QAction::triggered, this,
            [this, action, handler] { runCommand(handler, action->text()); });
}

void MainWindow::bindCommands() {
    using C = MainActions::Command;
    bind(C::New, [this] { m_documents->newLog(); });
    bind(C::Open, [this] { m_documents->open(); });
    bind(C::Save, [this] { m_documents->save(); });
    bind(C::SaveAs, [this] { m_documents->saveAs(); });
    bind(C::Export, [this] { m_documents->exportLog(); });
    bind(C::PrintSetup, [this] { m_print->pageSetup(); });
    bind(C::Print, [this] { m_print->print(); });
    bind(C::PrintPreview, [this] { m_print->preview(); });
    connect(m_actions[C::Exit], &QAction::triggered, this, &QWidget::close);
    bind(C::AddEvent, [this] { m_logCommands->addEvent(); });
    bind(C::EditEvent, [this] { m_logCommands->editSelected(); });
    bind(C::Find, [this] { m_filterBar->focusSearch(); });
    // Clear Log is New by another name: the unsaved changes asked about, then an empty
    // untitled log at the default rate, so the next Save cannot write it over the old file.
    bind(C::ClearLog, [this] { m_documents->newLog(); });
    bind(C::Summary, [this] { m_summary->show(); });
    bind(C::Preferences, [this] { editPreferences(); });
    bind(C::Customize, [this] { m_toolBar->customize(m_prompts); });
    bind(C::HelpContents, [this] { HelpWindow::openContents(this); });
    bind(C::About, [this] { AboutBox::showAbout(this, m_prompts); });
}

void MainWindow::followTiming(bool timing) {
    m_timingPanel->setTiming(timing);
    m_logView->setCommandsEnabled(!timing);
    m_toolBar->setEnabled(!timing);
    menuBar()->setEnabled(!timing);
}

bool MainWindow::runCommand(const std::function<void()>& command, const QString& caption) {
    return runReported(m_prompts, command, caption);
}

bool MainWindow::settleBeforeClosing() {
    return m_timingCommands->settleTimedEvent() && m_documents->maybeSave();
}

// Options and help

void MainWindow::editPreferences() {
    PreferencesDialog dialog(m_settings, m_preferences, m_prompts, this);
    connect(&dialog, &PreferencesDialog::helpRequested, this, &MainWindow::showHelp);
    m_desktop->describeTo(dialog);
    if (m_prompts.runDialog(dialog) != QDialog::Accepted)
        return;
    const PreferencesChange change(m_preferences, dialog.preferences());
    // Asked before anything changes: a Cancel there keeps every preference as it was.
    if (!m_decimalPlaces->changeTo(change.accepted().decimalPlaces))
        return;
    WaitCursor wait;
    applyPreferences(change.accepted());
    // A new log nobody has touched yet takes the new default rate; any other keeps its rate.
    const bool untouchedNewLog =
        m_document->isUntitled() && !m_document->isModified() && m_document->rows().isEmpty();
    const PreferencesChange::PanelTexts texts =
        change.panelTexts(m_document->rateText(), untouchedNewLog, m_settings);
    m_document->reformatRateText(texts.rateBox);
    m_timingPanel->showFigures(texts.elapsed, texts.cost);
}

void MainWindow::applyPreferences(const Preferences& preferences) {
    m_preferences = preferences;
    ToolTipSwitch::setEnabled(preferences.showHints);
    m_document->setDefaultHourlyRate(preferences.defaultHourlyRate);
    // Every row is re-formatted only when the places change: a new name alone must not re-price
    // the log.
    m_document->setDecimalPlaces(preferences.decimalPlaces);
    m_timing->setDecimalPlaces(preferences.decimalPlaces);
    m_print->setYourName(preferences.yourName);
    m_desktop->apply(preferences);
    m_totals->refresh();
}

void MainWindow::showHelp(int context) {
    HelpWindow::open(this, context);
}

void MainWindow::readSettings() {
    const SettingsStore::ReadResult read = SettingsStore::read();
    applyPreferences(read.settings.preferences);
    WindowPlacing::apply(*this, read.settings.window);
    m_recentLogs->setPaths(read.settings.recentLogs);
    m_documents->setLastFolder(read.settings.lastFolder);
}

void MainWindow::writeSettings() {
    SettingsStore::write({WindowPlacing::of(*this), m_preferences, m_recentLogs->paths(),
                          m_documents->lastFolder()});
}

void MainWindow::setRecoveryJournal(RecoveryJournal* journal) {
    m_journalKeeper->setJournal(journal);
}

void MainWindow::keepForRecovery() {
    m_journalKeeper->keepEverythingNow();
}

bool MainWindow::prepareForSessionEnd(bool mayAsk) {
    m_journalKeeper->keepEverythingNow();
    if (!mayAsk)
        return true;
    bool settled = false;
    runCommand([this, &settled] { settled = settleBeforeClosing(); });
    if (!settled)
        return false;
    // Saved, or given up by the user: the close that ends the session must not ask again.
    m_document->markUnchanged();
    return true;
}

// Window events

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    setAcceptDrops(true);
    // Asked once the window is on the screen, so the questions and any message about the file
    // stand over it; what a crash left is offered first, as the file may be the same log (one put
    // back is read again, not as it was read while the splash showed).
    QTimer::singleShot(0, this, [this] {
        runCommand([this] {
            if (InterruptedWriteOffers(m_settings, m_prompts).offer())
                m_startupRead.reset();
        });
        runCommand([this] { m_recovery->offer(); });
        runCommand([this] {
            m_documents->openAtStart(m_startupFile, m_timing->isTiming(), std::move(m_startupRead));
        });
    });
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter anywhere in the window presses the Start/Stop button, as a default button would.
    // The number pad's Enter is the same key as Return.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        m_timingPanel->startStopButton()->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    m_logView->fitCommentsTo(static_cast<int>(frameGeometry().width() / m_scale + 0.5));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    bool settled = false;
    runCommand([this, &settled] { settled = settleBeforeClosing(); });
    if (!settled) {
        event->ignore();
        return;
    }
    // Everything is settled: a normal end leaves nothing to offer back.
    m_journalKeeper->clearAll();
    // The log is saved or given up by now: settings that cannot be written are reported, and
    // the window closes all the same, or the user could never quit.
    runCommand([this] { writeSettings(); });
    m_toolBar->keepLayout();
    event->accept();
}
