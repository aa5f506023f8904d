#include "app/MainWindow.h"

#include "controls/CalculatorEdit.h"
#include "controls/DesignMetrics.h"
#include "controls/Hints.h"
#include "controls/NumericEdit.h"
#include "controls/ToolTipSwitch.h"
#include "controls/WindowPlacing.h"
#include "core/Clock.h"
#include "core/Cost.h"
#include "core/Errors.h"
#include "core/EventLogModel.h"
#include "core/GapQuestion.h"
#include "core/JournalKeeper.h"
#include "core/LogDocument.h"
#include "core/LogFileReadError.h"
#include "core/PreferencesChange.h"
#include "core/RecoveryJournal.h"
#include "core/RowRuns.h"
#include "core/SettingsStore.h"
#include "core/StringTable.h"
#include "core/TextFormats.h"
#include "core/ToolBarLayout.h"
#include "core/TotalsTexts.h"
#include "dialogs/AboutBox.h"
#include "dialogs/CustomizeToolBar.h"
#include "dialogs/EditEventDialog.h"
#include "dialogs/HelpKeyFilter.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/PreferencesDialog.h"
#include "dialogs/ToolBarArranger.h"
#include "history/LogHistory.h"
#include "prompts/QtUserPrompts.h"
#include "prompts/UserPrompts.h"
#include "prompts/WaitCursor.h"
#include "report/ReportBuilder.h"
#include "report/ReportContent.h"
#include "report/ReportPrinter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

constexpr int designWidth = 600;
constexpr int designHeight = 384;
constexpr int designMinimumWidth = 404;
constexpr int designMinimumHeight = 384;

// Column widths of the log in design pixels; Comments is then set by the resize rule.
constexpr int columnWidths[EventColumn::Count] = {75, 75, 75, 80, 80, 60, 120};

} // namespace

MainWindow::MainWindow(const FormatSettings& settings, Clock& clock, UserPrompts& prompts,
                       QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_clock(clock), m_prompts(prompts) {
    m_scale = DesignMetrics::scale(*this);
    m_document = new LogDocument(m_settings, this);
    m_taskRunner.setParentWidget(this);
    m_document->setTaskRunner(&m_taskRunner);
    m_history = new LogHistory(*m_document, this);
    m_journalKeeper = new JournalKeeper(*m_document, this);
    connect(m_journalKeeper, &JournalKeeper::keepingFailed, this, [this](const QString& message) {
        m_prompts.showMessage(UserPrompts::Icon::Warning,
                              StringTable::recoveryNotKept.arg(withFullStop(message)));
    });
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));

    createActions();
    createMenus();
    createToolBar();
    createCentralArea();
    createStatusBar();

    Timer->setInterval(500);
    connect(Timer, &QTimer::timeout, this, [this] { runCommand([this] { TimerTimer(); }); });

    // The application's own icon, not a copy: its pictures, drawn for the splash, serve again.
    setWindowIcon(QApplication::windowIcon());
    resize(scaled(designWidth), scaled(designHeight));
    setMinimumSize(scaled(designMinimumWidth), scaled(designMinimumHeight));
    FormCreate();

    m_editEventForm = new EditEventDialog(m_settings, m_prompts, this);
    connect(m_editEventForm, &EditEventDialog::helpRequested, this, &MainWindow::showHelp);
}

MainWindow::~MainWindow() {
    // The widgets, the actions and the history go after this body, and the focus, the clipboard
    // and the history still signal as they go: the window no longer follows them.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    disconnect(&m_history->stack(), nullptr, this, nullptr);
}

int MainWindow::scaled(int designPixels) const {
    return DesignMetrics::scaled(m_scale, designPixels);
}

bool MainWindow::isModified() const {
    return m_document->isModified();
}

const QString& MainWindow::fileName() const {
    return m_document->path();
}

int MainWindow::decimalPlaces() const {
    return m_document->decimalPlaces();
}

const EventLogModel& MainWindow::log() const {
    return m_document->model();
}

MainWindow::ResizeWidths MainWindow::FormResizeWidths(int outerWidth) {
    const int extra = std::max(0, outerWidth - designWidth);
    return {120 + extra, 400 + extra};
}

// ---------------------------------------------------------------------------------------------
// Construction of the window

QAction* MainWindow::makeAction(const QString& name, const QString& category,
                                const QString& caption, const QKeySequence& shortcut,
                                const QString& hint, const QString& icon) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setProperty("category", category);
    action->setShortcut(shortcut);
    if (!icon.isEmpty())
        action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
    Hints::set(action, hint);
    // The window itself carries every action, so the shortcuts keep working while the bars
    // are disabled during timing.
    addAction(action);
    return action;
}

void MainWindow::bindCommand(QAction* action, void (MainWindow::*handler)()) {
    connect(action, &QAction::triggered, this, [this, action, handler] {
        runCommand([this, handler] { (this->*handler)(); }, action->text());
    });
}

void MainWindow::bindEditCommand(QAction* action, void (MainWindow::*listCommand)(),
                                 std::function<void(QLineEdit&)> operation) {
    // The edit commands work on whichever one-line edit has the focus; some also on the log
    // while the list has it.
    connect(action, &QAction::triggered, this, [this, operation, listCommand] {
        QWidget* focus = editTarget();
        if (auto* edit = qobject_cast<QLineEdit*>(focus))
            operation(*edit);
        else if (listCommand && focus == ListView)
            runCommand([this, listCommand] { (this->*listCommand)(); });
    });
}

void MainWindow::createActions() {
    const QString file = QStringLiteral("File");
    const QString edit = QStringLiteral("Edit");
    const QString options = QStringLiteral("Options");

    New1 = makeAction(QStringLiteral("New1"), file, tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N),
                      tr("New|Creates a new Event Log"), QStringLiteral("new"));
    bindCommand(New1, &MainWindow::New1Execute);

    FileOpen1 = makeAction(QStringLiteral("FileOpen1"), file, tr("&Open..."),
                           QKeySequence(Qt::CTRL | Qt::Key_O), tr("Open|Opens an existing file"),
                           QStringLiteral("open"));
    bindCommand(FileOpen1, &MainWindow::FileOpen1Execute);
    Save1 =
        makeAction(QStringLiteral("Save1"), file, tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                   tr("Save|Saves the active file"), QStringLiteral("save"));
    bindCommand(Save1, &MainWindow::Save1Execute);
    FileSaveAs1 =
        makeAction(QStringLiteral("FileSaveAs1"), file, tr("Save &As..."), {},
                   tr("Save As|Saves the active file with a new name"), QStringLiteral("saveas"));
    bindCommand(FileSaveAs1, &MainWindow::FileSaveAs1Execute);
    Export1 = makeAction(QStringLiteral("Export1"), file, tr("&Export..."), {},
                         tr("Export the Event Log"), QStringLiteral("export"));
    bindCommand(Export1, &MainWindow::Export1Execute);

    FilePrintSetup1 = makeAction(QStringLiteral("FilePrintSetup1"), file, tr("Print Set&up..."), {},
                                 tr("Print Setup"), QStringLiteral("printsetup"));
    bindCommand(FilePrintSetup1, &MainWindow::FilePrintSetup1Execute);
    PrintDlg1 = makeAction(QStringLiteral("PrintDlg1"), file, tr("&Print..."),
                           QKeySequence(Qt::CTRL | Qt::Key_P),
                           tr("Print|Prints the current Event Log"), QStringLiteral("print"));
    bindCommand(PrintDlg1, &MainWindow::PrintDlg1Execute);
    PrintPreview1 =
        makeAction(QStringLiteral("PrintPreview1"), file, tr("Print Pre&view..."), {},
                   tr("Print Preview|Shows the report as it will print"), QStringLiteral("print"));
    bindCommand(PrintPreview1, &MainWindow::PrintPreview1Execute);

    FileExit1 = makeAction(QStringLiteral("FileExit1"), file, tr("E&xit"), {},
                           tr("Exit|Quits the application"), QStringLiteral("exit"));
    connect(FileExit1, &QAction::triggered, this, &QWidget::close);

    EditUndo1 = makeAction(QStringLiteral("EditUndo1"), edit, tr("&Undo"),
                           QKeySequence(Qt::CTRL | Qt::Key_Z), tr("Undo|Reverts the last action"),
                           QStringLiteral("undo"));
    bindEditCommand(EditUndo1, &MainWindow::undoLogChange, [](QLineEdit& e) { e.undo(); });
    EditRedo1 = makeAction(QStringLiteral("EditRedo1"), edit, tr("&Redo"),
                           QKeySequence(Qt::CTRL | Qt::Key_Y),
                           tr("Redo|Makes the last action undone again"), QStringLiteral("redo"));
    EditRedo1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    bindEditCommand(EditRedo1, &MainWindow::redoLogChange, [](QLineEdit& e) { e.redo(); });
    EditCut1 = makeAction(
        QStringLiteral("EditCut1"), edit, tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X),
        tr("Cut|Cuts the selection and puts it on the Clipboard"), QStringLiteral("cut"));
    bindEditCommand(EditCut1, nullptr, [](QLineEdit& e) { e.cut(); });
    EditCopy1 = makeAction(
        QStringLiteral("EditCopy1"), edit, tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
        tr("Copy|Copies the selection and puts it on the Clipboard"), QStringLiteral("copy"));
    bindEditCommand(EditCopy1, &MainWindow::copySelectedEvents, [](QLineEdit& e) { e.copy(); });
    EditPaste1 = makeAction(QStringLiteral("EditPaste1"), edit, tr("&Paste"),
                            QKeySequence(Qt::CTRL | Qt::Key_V),
                            tr("Paste|Inserts Clipboard contents"), QStringLiteral("paste"));
    bindEditCommand(EditPaste1, nullptr, [](QLineEdit& e) { e.paste(); });
    DeleteEvent1 = makeAction(
        QStringLiteral("DeleteEvent1"), edit, tr("&Delete Event"), QKeySequence(Qt::Key_Delete),
        tr("Delete Event|Deletes the selected events from the log"), QStringLiteral("delete"));
    bindCommand(DeleteEvent1, &MainWindow::DeleteEvent1Execute);
    EditEvent1 = makeAction(QStringLiteral("EditEvent1"), edit, tr("&Edit Event..."), {},
                            tr("Edit Event|Edits the selected event"), QString());
    bindCommand(EditEvent1, &MainWindow::ListViewDblClick);

    // The edit commands follow the focus: in an edit, its selection and undo history and the
    // clipboard; in the list, the selected rows and the log's change history.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now == ActionMainMenuBar) {
            updateEditActions();
            return;
        }
        m_editTarget = now;
        disconnect(m_editConnection);
        disconnect(m_editTextConnection);
        if (auto* edit = qobject_cast<QLineEdit*>(now)) {
            m_editConnection =
                connect(edit, &QLineEdit::selectionChanged, this, &MainWindow::updateEditActions);
            m_editTextConnection =
                connect(edit, &QLineEdit::textChanged, this, &MainWindow::updateEditActions);
        }
        updateEditActions();
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &MainWindow::updateEditActions);
    connect(&m_history->stack(), &QUndoStack::indexChanged, this, &MainWindow::updateEditActions);
    updateEditActions();

    ClearLog1 =
        makeAction(QStringLiteral("ClearLog1"), options, tr("Clear &Log"), {},
                   tr("Clear the Log|Clears the current event log"), QStringLiteral("clearlog"));
    bindCommand(ClearLog1, &MainWindow::ClearLog1Execute);
    CustomizeActionBars1 = makeAction(QStringLiteral("CustomizeActionBars1"), options,
                                      tr("&Customize..."), {}, QString(), QString());
    bindCommand(CustomizeActionBars1, &MainWindow::CustomizeActionBars1Execute);

    const QString help = QStringLiteral("Help");
    HelpContents1 = makeAction(QStringLiteral("HelpContents1"), help, tr("&Contents"), {},
                               tr("Help Contents"), QStringLiteral("contents"));
    HelpContents1->setIconText(tr("Contents"));
    bindCommand(HelpContents1, &MainWindow::HelpContents1Execute);
    About1 =
        makeAction(QStringLiteral("About1"), help, tr("&About"), {}, tr("About Tarnby"), QString());
    bindCommand(About1, &MainWindow::About1Execute);

    Pref1 = makeAction(QStringLiteral("Pref1"), options, tr("&Preferences..."), {},
                       tr("Program Preferences"), QStringLiteral("preferences"));
    bindCommand(Pref1, &MainWindow::Pref1Execute);
}

QWidget* MainWindow::editTarget() const {
    // The menu bar takes the focus while it is used from the keyboard; the edit commands then
    // still act on the widget that had it.
    QWidget* focus = QApplication::focusWidget();
    return focus && focus == ActionMainMenuBar ? m_editTarget.data() : focus;
}

void MainWindow::updateEditActions() {
    QWidget* focus = editTarget();
    auto* edit = qobject_cast<QLineEdit*>(focus);
    const bool writable = edit && !edit->isReadOnly();
    const bool selection = edit && edit->hasSelectedText();
    const bool inList = ListView && focus == ListView;
    const bool rowsSelected = inList && ListView->selectionModel()->hasSelection();
    const QUndoStack& history = m_history->stack();
    const bool logUndo = inList && history.canUndo();
    const bool logRedo = inList && history.canRedo();
    EditUndo1->setEnabled(writable ? edit->isUndoAvailable() : logUndo);
    EditUndo1->setText(logUndo ? tr("&Undo %1").arg(history.undoText()) : tr("&Undo"));
    EditRedo1->setEnabled(writable ? edit->isRedoAvailable() : logRedo);
    EditRedo1->setText(logRedo ? tr("&Redo %1").arg(history.redoText()) : tr("&Redo"));
    EditCut1->setEnabled(writable && selection);
    EditCopy1->setEnabled(selection || rowsSelected);
    EditPaste1->setEnabled(writable && !QGuiApplication::clipboard()->text().isEmpty());
    DeleteEvent1->setEnabled(rowsSelected);
    EditEvent1->setEnabled(rowsSelected);
}

void MainWindow::createMenus() {
    ActionMainMenuBar = menuBar();
    ActionMainMenuBar->setObjectName(QStringLiteral("ActionMainMenuBar"));

    QMenu* fileMenu = ActionMainMenuBar->addMenu(tr("&File"));
    fileMenu->addAction(New1);
    fileMenu->addAction(FileOpen1);
    fileMenu->addSeparator();
    fileMenu->addAction(Save1);
    fileMenu->addAction(FileSaveAs1);
    fileMenu->addSeparator();
    fileMenu->addAction(Export1);
    fileMenu->addSeparator();
    fileMenu->addAction(FilePrintSetup1);
    fileMenu->addAction(PrintPreview1);
    fileMenu->addAction(PrintDlg1);
    fileMenu->addSeparator();
    fileMenu->addAction(FileExit1);

    QMenu* editMenu = ActionMainMenuBar->addMenu(tr("&Edit"));
    editMenu->addAction(EditUndo1);
    editMenu->addAction(EditRedo1);
    editMenu->addSeparator();
    editMenu->addAction(EditCut1);
    editMenu->addAction(EditCopy1);
    editMenu->addAction(EditPaste1);
    editMenu->addAction(DeleteEvent1);

    QMenu* optionsMenu = ActionMainMenuBar->addMenu(tr("&Options"));
    optionsMenu->addAction(ClearLog1);
    optionsMenu->addSeparator();
    optionsMenu->addAction(Pref1);
    optionsMenu->addSeparator();
    optionsMenu->addAction(CustomizeActionBars1);

    QMenu* helpMenu = ActionMainMenuBar->addMenu(tr("&Help"));
    helpMenu->addAction(HelpContents1);
    helpMenu->addSeparator();
    helpMenu->addAction(About1);
}

void MainWindow::createToolBar() {
    ActionToolBar = addToolBar(tr("Tool Bar"));
    ActionToolBar->setObjectName(QStringLiteral("ActionToolBar"));
    ActionToolBar->setMovable(false);
    ActionToolBar->setFloatable(false);
    ActionToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ActionToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    ActionToolBar->addAction(New1);
    ActionToolBar->addAction(FileOpen1);
    ActionToolBar->addAction(Save1);
    ActionToolBar->addAction(FileSaveAs1);
    ActionToolBar->addAction(PrintDlg1);
    ActionToolBar->addSeparator();
    ActionToolBar->addAction(EditCut1);
    ActionToolBar->addAction(EditCopy1);
    ActionToolBar->addAction(EditPaste1);
    ActionToolBar->addSeparator();
    ActionToolBar->addAction(ClearLog1);
    ActionToolBar->addSeparator();
    ActionToolBar->addAction(HelpContents1);
    // The bar as built is what Reset in the customise dialog brings back; the user's own layout
    // from the last run replaces it.
    m_defaultToolBar = ToolBarArranger::layoutOf(*ActionToolBar);
    if (const auto stored = ToolBarLayoutFile::read(ToolBarLayoutFile::defaultPath()))
        ToolBarArranger::apply(*ActionToolBar, toolBarActions(), *stored);
}

void MainWindow::createCentralArea() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlTop = new QWidget(central);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(scaled(99));
    auto* topLayout = new QHBoxLayout(pnlTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, pnlTop);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(scaled(2) + 2);
    Splitter1->setChildrenCollapsible(false);
    Hints::set(Splitter1, tr("Resize|Resize the panels"));
    topLayout->addWidget(Splitter1);

    // The live display: elapsed time and cost of the event being timed.
    pnlLeft = new QWidget(Splitter1);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlLeft->setMinimumWidth(scaled(140));
    auto* leftLayout = new QVBoxLayout(pnlLeft);
    leftLayout->setContentsMargins(scaled(8), scaled(6), scaled(8), scaled(6));
    leftLayout->setSpacing(scaled(2));
    auto makeLiveLabel = [&](const QString& name, const QString& text, const QString& hint) {
        auto* label = new QLabel(text, pnlLeft);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        Hints::set(label, hint);
        leftLayout->addWidget(label);
        return label;
    };
    lbllblElapsed =
        makeLiveLabel(QStringLiteral("lbllblElapsed"), tr("Elapsed Time:"), tr("Elapsed time"));
    lblElapsed = makeLiveLabel(QStringLiteral("lblElapsed"), QString(), tr("Elapsed time"));
    leftLayout->addSpacing(scaled(6));
    lbllblCost = makeLiveLabel(QStringLiteral("lbllblCost"), tr("Cost:"), tr("Elapsed Cost"));
    lblCost = makeLiveLabel(QStringLiteral("lblCost"), QString(), tr("Elapsed Cost"));
    leftLayout->addStretch(1);

    // The rate box and the Start/Stop button.
    pnlRight = new QWidget(Splitter1);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    auto* rightLayout = new QVBoxLayout(pnlRight);
    rightLayout->setContentsMargins(scaled(24), scaled(6), scaled(8), scaled(6));
    rightLayout->setSpacing(scaled(2));
    lblHourlyRate = new QLabel(tr("Hourly &Rate"), pnlRight);
    lblHourlyRate->setObjectName(QStringLiteral("lblHourlyRate"));
    Hints::set(lblHourlyRate, tr("Hourly Rate|Enter your hourly rate for this event"));
    cbtnHourlyRate = new CalculatorEdit(pnlRight);
    cbtnHourlyRate->setObjectName(QStringLiteral("cbtnHourlyRate"));
    cbtnHourlyRate->setFormatSettings(m_settings);
    cbtnHourlyRate->setFeedback({[this] { m_prompts.beep(); },
                                 [this](const QString& text) { m_prompts.reportError(text); },
                                 [this](const QString& text) {
                                     m_prompts.showMessage(UserPrompts::Icon::Information, text);
                                 }});
    connect(cbtnHourlyRate, &CalculatorEdit::entered, this,
            [this] { runCommand([this] { cbtnHourlyRateEnter(); }); });
    cbtnHourlyRate->setFixedWidth(scaled(142));
    Hints::set(cbtnHourlyRate, tr("Hourly Rate|Enter your hourly rate for this event"));
    lblHourlyRate->setBuddy(cbtnHourlyRate->edit());
    btnStart = new QPushButton(pnlRight);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setFixedWidth(scaled(142));
    btnStart->setMinimumHeight(scaled(25));

    connect(btnStart, &QPushButton::clicked, this,
            [this] { runCommand([this] { btnStartClick(); }); });
    rightLayout->addWidget(lblHourlyRate);
    rightLayout->addWidget(cbtnHourlyRate);
    rightLayout->addSpacing(scaled(10));
    rightLayout->addWidget(btnStart);
    rightLayout->addStretch(1);

    Splitter1->addWidget(pnlLeft);
    Splitter1->addWidget(pnlRight);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({scaled(169), scaled(designWidth - 169)});

    ListView = new QTreeView(central);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setModel(&m_document->model());
    ListView->setRootIsDecorated(false);
    ListView->setItemsExpandable(false);
    ListView->setUniformRowHeights(true);
    ListView->setAllColumnsShowFocus(true);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSortingEnabled(false);
    ListView->header()->setSectionsClickable(false);
    ListView->header()->setSectionsMovable(false);
    ListView->header()->setStretchLastSection(false);
    ListView->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < EventColumn::Count; ++column)
        ListView->setColumnWidth(column, scaled(columnWidths[column]));
    Hints::set(ListView, tr("The Log|The Event Log - Double click to edit the event"));
    connect(ListView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        runCommand([this, row = index.row()] { editRow(row); });
    });
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::updateEditActions);
    ListViewPopup = new QMenu(ListView);
    ListViewPopup->setObjectName(QStringLiteral("ListViewPopup"));
    ListViewPopup->addAction(EditEvent1);
    ListViewPopup->addAction(DeleteEvent1);
    ListViewPopup->addAction(EditCopy1);
    ListViewPopup->setDefaultAction(EditEvent1); // what a double click does
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView, &QWidget::customContextMenuRequested, this, &MainWindow::showListPopup);

    layout->addWidget(pnlTop);
    layout->addWidget(ListView, 1);
    setCentralWidget(central);

    setTabOrder(cbtnHourlyRate->edit(), btnStart);
    cbtnHourlyRate->setFocus(); // the rate is what a user types first
    cbtnHourlyRate->edit()->installEventFilter(this);
    setTabOrder(btnStart, ListView);
}

void MainWindow::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    Hints::set(bar, tr("Status Bar|Displays the hints; the Total Time and Total Cost"));
    lblTotalTime = new QLabel(bar);
    lblTotalTime->setObjectName(QStringLiteral("lblTotalTime"));
    lblTotalTime->setAlignment(Qt::AlignCenter);
    lblTotalTime->setMinimumWidth(scaled(65));
    lblTotalCost = new QLabel(bar);
    lblTotalCost->setObjectName(QStringLiteral("lblTotalCost"));
    lblTotalCost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalCost->setMinimumWidth(scaled(105));
    auto* empty = new QLabel(bar);
    empty->setFixedWidth(scaled(50));
    empty->setFrameShape(QFrame::NoFrame);
    bar->addPermanentWidget(lblTotalTime);
    bar->addPermanentWidget(lblTotalCost);
    bar->addPermanentWidget(empty);
}

void MainWindow::FormCreate() {
    // The window follows the document: its name, its changes and the rate text it holds.
    connect(m_document, &LogDocument::modifiedChanged, Save1, &QAction::setEnabled);
    connect(m_document, &LogDocument::pathChanged, this, [this] { showFileName(); });
    connect(m_document, &LogDocument::rateTextReplaced, this, [this](const QString& text) {
        cbtnHourlyRate->setText(text);
        // A new log's or an opened log's rate is typed over, as when the box is entered.
        if (cbtnHourlyRate->edit()->hasFocus())
            cbtnHourlyRateEnter();
    });
    connect(cbtnHourlyRate->edit(), &QLineEdit::textChanged, m_document, &LogDocument::setRateText);
    HelpKeyFilter::setHelpContext(this, HelpTopic::MainWindow);
    ReadSettings();
    ResetLog();
    Save1->setEnabled(m_document->isModified());
}

// ---------------------------------------------------------------------------------------------
// Conventions: the command boundary and the error report

bool MainWindow::runCommand(const std::function<void()>& command, const QString& caption) {
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        // Nothing the command had not finished is lost; the message names the command.
        QString name = caption.isEmpty() ? tr("the command") : caption;
        name.remove(u'&').remove(QStringLiteral("..."));
        m_prompts.reportError(StringTable::notEnoughMemoryForCommand.arg(name));
    } catch (...) {
        if (const auto message = currentExceptionMessage())
            m_prompts.reportError(*message);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Timing

void MainWindow::setTimingState(bool timing) {
    btnStart->setText(timing ? StringTable::stopCaption : StringTable::startCaption);
    Hints::set(btnStart, timing ? StringTable::stopHint : StringTable::startHint);
    btnStart->setIcon(
        QIcon(timing ? QStringLiteral(":/icons/stop.svg") : QStringLiteral(":/icons/start.svg")));
    cbtnHourlyRate->setEnabled(!timing);
    ActionToolBar->setEnabled(!timing);
    ActionMainMenuBar->setEnabled(!timing);
}

void MainWindow::cbtnHourlyRateEnter() {
    // Coming into the rate box selects its text, so a new rate types over the old one.
    cbtnHourlyRate->edit()->selectAll();
}

void MainWindow::btnStartClick() {
    const QString rateText = cbtnHourlyRate->text();
    if (TextFormats::parseNumber(rateText, m_settings, 0.0) < 0) {
        m_prompts.beep();
        m_prompts.showMessage(UserPrompts::Icon::Error, StringTable::negativeRate);
        return;
    }
    const TDateTime now = m_clock.now();
    if (!isTiming())
        startTiming(TimingSession::started(
            now, Currency::fromDouble(TextFormats::parseNumber(rateText, m_settings, 0.0))));
    else
        stopTimingAt(now);
}

void MainWindow::startTiming(const TimingSession& session) {
    m_session = session;
    m_event = {session.hourlyRate(), session.startTime(), session.startTime()};
    m_timerErrorShown = false;
    // Read afresh: a session started at an earlier moment must not look like a gap to the first
    // tick.
    m_sleepDetector.start(m_clock.now(), m_monotonic->elapsedMs());
    Timer->start();
    setTimingState(true);
    m_journalKeeper->timingStarted(m_session);
}

void MainWindow::stopTimingAt(TDateTime end) {
    m_event.endTime = end;
    m_session = {};
    Timer->stop();
    setTimingState(false);
    // The journal keeps the event until it is in the log or given up in the dialog, so a
    // crash while the dialog is open loses nothing.
    m_journalKeeper->timingStopped();
    struct EndTiming {
        JournalKeeper* keeper;
        ~EndTiming() { keeper->timingEnded(); }
    } endTiming{m_journalKeeper};
    AddEvent();
}

void MainWindow::TimerTimer() {
    // One reading of the clock, so the elapsed time and the cost show the same moment.
    const TDateTime now = m_clock.now();
    noticeGap(now);
    lblElapsed->setText(m_session.elapsedText(now, m_settings));
    try {
        lblCost->setText(m_session.costText(now, decimalPlaces(), m_settings));
    } catch (const TarnbyError&) {
        // Ticks come twice a second: report an amount beyond range once per event, not forever.
        if (m_timerErrorShown)
            return;
        m_timerErrorShown = true;
        throw;
    }
}

void MainWindow::noticeGap(TDateTime now) {
    m_sleepDetector.tick(now, m_monotonic->elapsedMs());
    // The question is asked from the event loop, not from inside this tick, so the timer goes on
    // ticking while it is open. While another dialog is up (the Edit Event dialog of a closing
    // window, say) it waits for a later tick: an answer could not act under that dialog.
    if (!m_sleepDetector.pendingGap() || m_gapQuestionDue || QApplication::activeModalWidget())
        return;
    m_gapQuestionDue = true;
    QMetaObject::invokeMethod(
        this, [this] { runCommand([this] { askAboutGap(); }); }, Qt::QueuedConnection);
}

void MainWindow::askAboutGap() {
    struct Done {
        bool& due;
        ~Done() { due = false; }
    } done{m_gapQuestionDue};
    // Timing may have stopped, or a dialog opened, since the tick that found the gap.
    if (!isTiming() || !m_sleepDetector.pendingGap() || QApplication::activeModalWidget())
        return;
    const TimingGap asked = *m_sleepDetector.pendingGap();
    // Escape keeps the time, the answer that changes nothing.
    const int answer =
        m_prompts.askChoice(UserPrompts::Icon::Question, GapQuestion::text(asked, m_settings),
                            GapQuestion::answers(asked, m_settings), 0);
    // The timer ran on while the question was open: the gap taken now includes any found since.
    const std::optional<TimingGap> gap = m_sleepDetector.takeGap();
    if (!gap || !isTiming())
        return;
    settleGap(GapOutcome::of(GapQuestion::choiceOf(answer), m_session, *gap, m_clock.now()));
}

void MainWindow::settleGap(const GapOutcome& outcome) {
    if (!outcome.eventEnd)
        return; // the time is kept: timing goes on
    // A new event starts whatever becomes of the old one's row (a Cancel in its dialog drops
    // the row, as after Stop): the user has chosen to go on working.
    struct StartAnew {
        MainWindow* form;
        TimingSession session;
        ~StartAnew() {
            if (session.isRunning())
                form->runCommand([this] { form->startTiming(session); });
        }
    } startAnew{this, outcome.session};
    stopTimingAt(*outcome.eventEnd);
}

int MainWindow::ShowEventDialog(const QString& comments, QString& commentsOut) {
    m_editEventForm->setDecimalPlaces(decimalPlaces());
    m_editEventForm->load(m_event, comments);
    const int result = m_prompts.runDialog(*m_editEventForm);
    if (result == QDialog::Accepted) {
        m_event = m_editEventForm->workingEvent();
        commentsOut = m_editEventForm->comments();
    }
    return result;
}

void MainWindow::ListViewDblClick() {
    const QModelIndex current = ListView->currentIndex();
    if (current.isValid() && ListView->selectionModel()->isRowSelected(current.row()))
        editRow(current.row());
    else if (const QList<int> selected = selectedRows(); !selected.isEmpty())
        editRow(selected.first());
}

void MainWindow::editRow(int row) {
    if (isTiming() || row < 0 || row >= log().rowCount())
        return;
    const TDateTime now = m_clock.now();
    m_event = m_document->eventAt(row, now - std::floor(now));
    QString comments;
    if (ShowEventDialog(m_document->commentsAt(row), comments) != QDialog::Accepted)
        return;
    m_history->editEvent(row, m_event, comments);
    m_journalKeeper->keepLogNow();
    CalcStatusPanels();
}

void MainWindow::showHelp(int context) {
    HelpWindow::open(this, context);
}

void MainWindow::HelpContents1Execute() {
    HelpWindow::openContents(this);
}

void MainWindow::About1Execute() {
    AboutBox box(this);
    box.useAsAboutBox();
    m_prompts.runDialog(box);
}

QList<QAction*> MainWindow::toolBarActions() const {
    // Every action with a picture may stand on the bar.
    QList<QAction*> available;
    for (QAction* action : actions())
        if (!action->icon().isNull())
            available << action;
    return available;
}

void MainWindow::CustomizeActionBars1Execute() {
    CustomizeToolBar dialog(toolBarActions(), ToolBarArranger::layoutOf(*ActionToolBar),
                            m_defaultToolBar, this);
    if (m_prompts.runDialog(dialog) == QDialog::Accepted)
        ToolBarArranger::apply(*ActionToolBar, toolBarActions(), dialog.chosenLayout());
}

void MainWindow::AddEvent() {
    // The row is dated when the event ended: at Stop that is now; after an overnight sleep it is
    // the evening the computer was last seen running, not the morning it was asked about.
    const TDateTime date = m_event.endTime;
    QString comments;
    if (ShowEventDialog(QString(), comments) != QDialog::Accepted)
        throw SilentAbort();

    // Whatever happens to the row, the window shows the event's final figures and totals.
    struct Finish {
        MainWindow* form;
        ~Finish() {
            form->runCommand([this] {
                form->m_document->setModified(true);
                form->showLiveFigures(form->m_event.startTime, form->m_event.endTime);
            });
            form->runCommand([this] { form->CalcStatusPanels(); });
        }
    } finish{this};
    m_history->addEvent(m_event, date, comments);
    m_journalKeeper->keepLogNow();
}

void MainWindow::showLiveFigures(TDateTime start, TDateTime end) {
    lblElapsed->setText(TextFormats::formatDuration(end - start, m_settings));
    lblCost->setText(Cost::CalcCostCurrStr(start, end, m_event.hourlyRate.toDouble(),
                                           decimalPlaces(), m_settings));
}

// ---------------------------------------------------------------------------------------------
// The log and its totals

QString MainWindow::fixed(double value) const {
    return TextFormats::formatFixed(value, decimalPlaces(), m_settings);
}

void MainWindow::CalcStatusPanels() {
    // The totals of an empty log take no time: no hourglass then, which at start-up would load
    // the animated cursor and ask the display for it before the window could show.
    std::optional<WaitCursor> wait;
    if (log().rowCount() > 0)
        wait.emplace();
    // Both texts are worked out before either shows: a total too large for a money value is
    // reported, and the panels keep the last totals they could show.
    const LogDocument::Totals totals = m_document->totals();
    const QString time = TotalsTexts::time(totals, m_settings);
    const QString cost = TotalsTexts::cost(totals, decimalPlaces(), m_settings);
    lblTotalTime->setText(time);
    lblTotalCost->setText(cost);
}

void MainWindow::ClearLog1Execute() {
    QuerySaveChanges();
    ResetLog();
}

QList<int> MainWindow::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : ListView->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void MainWindow::selectRows(const QList<int>& rows) {
    QItemSelection selection;
    for (const RowRun& run : rowRunsOf(rows))
        selection.select(log().index(run.first, 0),
                         log().index(run.first + run.count - 1, EventColumn::Count - 1));
    ListView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (rows.isEmpty())
        return;
    const QModelIndex first = log().index(rows.first(), 0);
    ListView->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    ListView->scrollTo(first);
}

void MainWindow::DeleteEvent1Execute() {
    // No question: Undo takes it back.
    selectRows(m_history->deleteRows(selectedRows()));
    CalcStatusPanels();
}

void MainWindow::undoLogChange() {
    selectRows(m_history->undo());
    CalcStatusPanels();
}

void MainWindow::redoLogChange() {
    selectRows(m_history->redo());
    CalcStatusPanels();
}

void MainWindow::copySelectedEvents() {
    if (const QList<int> rows = selectedRows(); !rows.isEmpty())
        QGuiApplication::clipboard()->setText(m_document->tabSeparatedText(rows));
}

void MainWindow::showListPopup(const QPoint& position) {
    // Like the bars, the list's commands rest while an event is timed.
    if (isTiming() || !ListView->indexAt(position).isValid())
        return;
    updateEditActions();
    ListViewPopup->popup(ListView->viewport()->mapToGlobal(position));
}

// ---------------------------------------------------------------------------------------------
// Document state

void MainWindow::showFileName() {
    setWindowTitle(
        StringTable::captionFormat.arg(m_document->displayName(), StringTable::applicationTitle));
}

void MainWindow::QuerySaveChanges() {
    if (!m_document->isModified())
        return;
    switch (
        m_prompts.askYesNoCancel(UserPrompts::Icon::Question,
                                 StringTable::saveChangesQuestion.arg(m_document->displayName()))) {
    case UserPrompts::Answer::Cancel:
        throw SilentAbort();
    case UserPrompts::Answer::Yes:
        // A save the user then cancels (or a file not to be overwritten) cancels the caller too:
        // changes are dropped only after an explicit No.
        Save1Execute();
        return;
    case UserPrompts::Answer::No:
        return;
    }
}

void MainWindow::ResetLog() {
    m_document->reset();
    resetTimingDisplay();
    CalcStatusPanels();
}

void MainWindow::resetTimingDisplay() {
    cbtnHourlyRate->setEnabled(true);
    const QString zeroDuration = TextFormats::formatDuration(0, m_settings);
    const QString zeroCost = TextFormats::formatCurrency(Currency(), decimalPlaces(), m_settings);
    lblElapsed->setText(zeroDuration);
    lblCost->setText(zeroCost);
    m_session = {};
    Timer->stop();
    setTimingState(false);
    m_journalKeeper->timingEnded();
}

void MainWindow::New1Execute() {
    QuerySaveChanges();
    ResetLog();
}

FileDialogSetup MainWindow::dataFileDialog(bool forSaving) const {
    FileDialogSetup setup;
    setup.directory = startFolder();
    setup.filter = StringTable::dataFileFilter;
    setup.defaultSuffix = StringTable::dataFileExtension;
    setup.forSaving = forSaving;
    setup.helpContext = forSaving ? 6 : 7;
    return setup;
}

void MainWindow::FileOpen1Execute() {
    const QString name = m_prompts.chooseFile(dataFileDialog(false));
    if (!name.isEmpty())
        FileOpen1Accept(name);
}

void MainWindow::FileOpen1Accept(const QString& name) {
    if (!QFileInfo::exists(name))
        return; // it vanished after the dialog: nothing to open
    QuerySaveChanges();
    rememberFolderOf(name);
    LoadLogFile(name);
}

void MainWindow::Save1Execute() {
    if (m_document->isUntitled()) {
        FileSaveAs1Execute();
        return;
    }
    WaitCursor wait;
    m_document->save();
}

void MainWindow::FileSaveAs1Execute() {
    const QString name = m_prompts.chooseFile(dataFileDialog(true));
    if (name.isEmpty())
        throw SilentAbort();
    FileSaveAs1Accept(name);
}

bool MainWindow::mayOverwrite(const QString& name) {
    return !QFileInfo::exists(name) ||
           m_prompts.askYesNoCancel(UserPrompts::Icon::Question,
                                    StringTable::overwriteQuestion.arg(name)) ==
               UserPrompts::Answer::Yes;
}

QString MainWindow::startFolder() const {
    if (!m_lastFolder.isEmpty())
        return m_lastFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void MainWindow::rememberFolderOf(const QString& name) {
    m_lastFolder = QFileInfo(name).absolutePath();
}

void MainWindow::FileSaveAs1Accept(const QString& name) {
    if (!mayOverwrite(name))
        throw SilentAbort();
    rememberFolderOf(name);
    WaitCursor wait;
    m_document->saveAs(name);
}

void MainWindow::LoadLogFile(const QString& name) {
    // In the end the totals match what the log holds, also after a failure. The rows arrive in
    // one reset of the list, which meanwhile stays painted as it was.
    struct Finish {
        MainWindow* form;
        ~Finish() {
            form->runCommand([this] { form->CalcStatusPanels(); });
        }
    } finish{this};
    try {
        {
            // The hourglass covers the reading only: every message shows with the normal cursor.
            WaitCursor wait;
            m_document->open(name);
        }
        resetTimingDisplay(); // the opened log starts afresh: no timing, no live figures
    } catch (const NotALogFileError& error) {
        m_prompts.beep();
        m_prompts.showMessage(UserPrompts::Icon::Error, error.message());
    } catch (const LogFileReadError&) {
        resetTimingDisplay();
        throw;
    }
}

static bool isSameFile(const QString& one, const QString& other) {
    return !one.isEmpty() && !other.isEmpty() &&
           QFileInfo(one).canonicalFilePath() == QFileInfo(other).canonicalFilePath();
}

void MainWindow::openCommandLineFile(const QString& name) {
    // A missing file starts an untitled log; anything else that is not a log (a folder, a pipe)
    // is refused with a message naming it.
    if (name.isEmpty() || !QFileInfo::exists(name))
        return;
    // A recovery offer may have put this very log back already, or resumed timing an event in
    // another log, which opening a file would end.
    if (isSameFile(name, m_document->path()) || isTiming())
        return;
    QuerySaveChanges(); // changes restored from the journal are not dropped unasked
    LoadLogFile(name);
}

void MainWindow::openDroppedFile(const QString& name) {
    if (name.isEmpty())
        return;
    QuerySaveChanges();
    LoadLogFile(name);
}

void MainWindow::Export1Execute() {
    FileDialogSetup setup;
    setup.title = tr("Export");
    setup.directory = startFolder();
    setup.filter = StringTable::exportFilter;
    setup.defaultSuffix = StringTable::exportExtension;
    setup.forSaving = true;
    setup.helpContext = 9;
    const QString name = m_prompts.chooseFile(setup);
    if (name.isEmpty() || !mayOverwrite(name))
        return;
    rememberFolderOf(name);
    WaitCursor wait;
    m_document->exportTo(name);
}

// ---------------------------------------------------------------------------------------------
// The printed report

QPrinter* MainWindow::printer() {
    // One printer for the window's life, so the set-up chosen holds for the next report.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

std::unique_ptr<QTextDocument> MainWindow::buildReport() const {
    return ReportBuilder(m_settings)
        .build(ReportContent::of(*m_document, m_preferences.yourName, m_clock.now()));
}

void MainWindow::FilePrintSetup1Execute() {
    QPageSetupDialog dialog(printer(), this);
    QtUserPrompts::offerHelp(dialog, HelpTopics::context(HelpTopic::Print),
                             [this](int context) { showHelp(context); });
    m_prompts.runDialog(dialog);
}

void MainWindow::PrintDlg1Execute() {
    QPrintDialog dialog(printer(), this);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    QtUserPrompts::offerHelp(dialog, HelpTopics::context(HelpTopic::Print),
                             [this](int context) { showHelp(context); });
    if (m_prompts.runDialog(dialog) == QDialog::Accepted)
        PrintDlg1Accept();
}

void MainWindow::PrintDlg1Accept() {
    WaitCursor wait;
    const std::unique_ptr<QTextDocument> report = buildReport();
    ReportPrinter::print(*report, printer(), ReportBuilder::jobTitle(m_document->path()));
}

void MainWindow::PrintPreview1Execute() {
    const std::unique_ptr<QTextDocument> report = buildReport();
    const QString title = ReportBuilder::jobTitle(m_document->path());
    QPrintPreviewDialog dialog(printer(), this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
        runCommand([&] {
            WaitCursor wait;
            ReportPrinter::printJob(*report, target, title);
        });
    });
    m_prompts.runDialog(dialog);
}

// ---------------------------------------------------------------------------------------------
// Window events

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    setAcceptDrops(true);
    // Asked once the window is on the screen, so the questions and any message about the file
    // stand over it; what a crash left is offered first, as the file may be the same log.
    QTimer::singleShot(0, this, [this] {
        runCommand([this] { offerRecovery(); });
        runCommand([this] { openCommandLineFile(m_startupFile); });
    });
}

static QString firstLocalFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A file dropped on an edit opens it, as anywhere else on the window: the edit would paste
    // its path as text.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (!firstLocalFile(static_cast<QDropEvent*>(event)->mimeData()).isEmpty()) {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        }
        break;
    case QEvent::Drop:
        if (!firstLocalFile(static_cast<QDropEvent*>(event)->mimeData()).isEmpty()) {
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!firstLocalFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString name = firstLocalFile(event->mimeData());
    if (name.isEmpty())
        return;
    event->acceptProposedAction();
    runCommand([this, name] { openDroppedFile(name); });
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter anywhere in the window presses the Start/Stop button, as a default button would.
    // The number pad's Enter is the same key as Return.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        runCommand([this] { btnStartClick(); });
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const int designOuterWidth = static_cast<int>(frameGeometry().width() / m_scale + 0.5);
    const ResizeWidths widths = FormResizeWidths(designOuterWidth);
    ListView->setColumnWidth(EventColumn::Comments, scaled(widths.commentsColumn));
}

void MainWindow::FormClose() {
    if (isTiming()) {
        m_event.endTime = m_clock.now();
        AddEvent();
        // The event is in the log now: the window is Idle, so a later Stop cannot log it twice.
        m_session = {};
        Timer->stop();
        setTimingState(false);
        m_journalKeeper->timingEnded();
    }
    QuerySaveChanges();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!runCommand([this] { FormClose(); })) {
        event->ignore();
        return;
    }
    // Everything is settled: a normal end leaves nothing to offer back.
    m_journalKeeper->clearAll();
    // The log is saved or given up by now: settings that cannot be written are reported, and
    // the window closes all the same, or the user could never quit.
    runCommand([this] { WriteSettings(); });
    // A layout file that cannot be written is no reason to keep the program open.
    ToolBarLayoutFile::write(ToolBarLayoutFile::defaultPath(),
                             ToolBarArranger::layoutOf(*ActionToolBar));
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// Settings and preferences

void MainWindow::ReadSettings() {
    const SettingsStore::ReadResult read = SettingsStore::read();
    applyPreferences(read.settings.preferences);
    WindowPlacing::apply(*this, read.settings.window);
}

void MainWindow::WriteSettings() {
    SettingsStore::write({WindowPlacing::of(*this), m_preferences});
}

void MainWindow::applyPreferences(const Preferences& preferences) {
    m_preferences = preferences;
    ToolTipSwitch::setEnabled(preferences.showHints);
    m_document->setDefaultHourlyRate(preferences.defaultHourlyRate);
    m_document->setDecimalPlaces(preferences.decimalPlaces);
}

void MainWindow::Pref1Execute() {
    PreferencesDialog form(m_settings, m_preferences, m_prompts, this);
    connect(&form, &PreferencesDialog::helpRequested, this, &MainWindow::showHelp);
    if (m_prompts.runDialog(form) != QDialog::Accepted)
        return;
    WaitCursor wait;
    const PreferencesChange change(m_preferences, form.preferences());
    // Every row is re-formatted as reading a data file does, only when the places changed: a
    // new name alone must not re-price the log.
    applyPreferences(change.accepted());
    const PreferencesChange::PanelTexts texts = change.panelTexts(m_event, m_settings);
    cbtnHourlyRate->setText(texts.rateBox);
    lblElapsed->setText(texts.elapsed);
    lblCost->setText(texts.cost);
    CalcStatusPanels();
}

// ---------------------------------------------------------------------------------------------
// Recovery after the program ended without closing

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
    if (!runCommand([this] { FormClose(); }))
        return false;
    // Saved, or given up by the user: the close that ends the session must not ask again.
    m_document->setModified(false);
    return true;
}

void MainWindow::offerRecovery() {
    RecoveryJournal* journal = m_journalKeeper->journal();
    if (!journal)
        return;
    for (LeftoverJournal& leftover : journal->takeLeftovers()) {
        // An event resumed runs in its own log: anything further waits for the next start.
        if (isTiming())
            return;
        // The log first: the event belongs to it, and logging the event adds to it.
        if (leftover.unsavedLog())
            runCommand([&] { offerUnsavedLog(leftover); });
        if (leftover.runningEvent())
            runCommand([&] { offerRunningEvent(leftover); });
    }
}

static QString momentText(TDateTime moment, const FormatSettings& settings) {
    return TextFormats::formatShortDate(moment, settings) + u' ' +
           TextFormats::formatLongTime(moment, settings);
}

void MainWindow::offerUnsavedLog(LeftoverJournal& leftover) {
    const UnsavedLogRecord& record = *leftover.unsavedLog();
    const QString name =
        record.fileName.isEmpty() ? StringTable::untitled : QFileInfo(record.fileName).fileName();
    // The time alone reads best for changes kept today.
    const bool today = std::floor(record.writtenAt) == std::floor(m_clock.now());
    const QString when = today ? TextFormats::formatLongTime(record.writtenAt, m_settings)
                               : momentText(record.writtenAt, m_settings);
    switch (m_prompts.askYesNoCancel(UserPrompts::Icon::Question,
                                     StringTable::restoreChangesQuestion.arg(name, when))) {
    case UserPrompts::Answer::Cancel:
        return; // offered again at the next start
    case UserPrompts::Answer::Yes:
        restoreLog(record, leftover.unsavedLogPath());
        break;
    case UserPrompts::Answer::No:
        break;
    }
    // This run's journal holds the restored log before the old one goes.
    m_journalKeeper->journal()->flush();
    leftover.discardUnsavedLog();
}

void MainWindow::restoreLog(const UnsavedLogRecord& record, const QString& sourceName) {
    QuerySaveChanges();
    try {
        m_document->restore(record.logBytes, record.fileName, sourceName);
    } catch (const TarnbyError&) {
        CalcStatusPanels(); // the totals of whatever the log holds now
        throw;
    }
    m_journalKeeper->keepLogNow();
    CalcStatusPanels();
}

void MainWindow::switchToLogOf(const QString& path) {
    if (path.isEmpty() || isSameFile(path, m_document->path()) || !QFileInfo(path).isFile())
        return;
    QuerySaveChanges();
    LoadLogFile(path);
}

void MainWindow::offerRunningEvent(LeftoverJournal& leftover) {
    const RunningEventRecord record = *leftover.runningEvent();
    const QString question = StringTable::recoveredEventQuestion.arg(
        momentText(record.start, m_settings), momentText(record.lastSeen, m_settings),
        TextFormats::formatCurrency(record.hourlyRate, decimalPlaces(), m_settings));
    enum Choice { LogIt, Resume, Discard };
    const QStringList buttons = {StringTable::logItCaption, StringTable::resumeCaption,
                                 StringTable::discardCaption};
    for (bool settled = false; !settled;) {
        // Each answer changes something: Escape does not choose for the user.
        const int choice = m_prompts.askChoice(UserPrompts::Icon::Question, question, buttons,
                                               UserPrompts::mustChoose);
        switch (choice) {
        case LogIt:
            switchToLogOf(record.fileName);
            // The last moment it was seen running is the best guess of its end; the dialog
            // lets the user correct both times.
            m_event = {record.hourlyRate, record.start, record.lastSeen};
            try {
                AddEvent(); // dated by its end, as a Stop at that moment would have been
                settled = true;
            } catch (const SilentAbort&) {
                // Cancel in the dialog goes back to the question: the event is not lost by it.
            }
            break;
        case Resume:
            switchToLogOf(record.fileName);
            cbtnHourlyRate->setText(fixed(record.hourlyRate.toDouble()));
            startTiming(TimingSession::started(record.start, record.hourlyRate));
            TimerTimer();
            settled = true;
            break;
        case Discard:
            settled = true;
            break;
        default:
            return; // closed without a choice: offered again at the next start
        }
    }
    m_journalKeeper->journal()->flush();
    leftover.discardRunningEvent();
}
