#include "TestDoubles.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "app/DesktopPresence.h"
#include "app/EventEditor.h"
#include "app/MainWindow.h"
#include "app/RecoveryOffers.h"
#include "app/TrayIcon.h"
#include "controls/CalculatorEdit.h"
#include "controls/DesignMetrics.h"
#include "controls/NumericEdit.h"
#include "controls/ToolTipSwitch.h"
#include "core/EventLogModel.h"
#include "core/LogDocument.h"
#include "core/LogFile.h"
#include "core/LogFileReadAhead.h"
#include "core/RecoveryJournal.h"
#include "core/SettingsStore.h"
#include "core/StringTable.h"
#include "core/TimingController.h"
#include "core/TimingSession.h"
#include "dialogs/EditEventDialog.h"
#include "summary/SummaryWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <limits>
#include <memory>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<MainWindow> form;

    QLineEdit* rateBox() const {
        return form->findChild<CalculatorEdit*>(QStringLiteral("rateBox"))->edit();
    }
    template <typename T> T* child(const QString& name) const {
        T* found = form->findChild<T*>(name);
        if (!found)
            qFatal("no child named %s", qPrintable(name));
        return found;
    }
    template <typename T> T& child() const {
        T* found = form->findChild<T*>();
        if (!found)
            qFatal("no such unit in the window");
        return *found;
    }
    QPushButton* startButton() const { return child<QPushButton>(u"startStopButton"_s); }
    QAction* action(const QString& name) const { return child<QAction>(name); }
    QTableView* listView() const { return child<QTableView>(u"eventList"_s); }
    TimingController& controller() const { return child<TimingController>(); }
    EventEditor& editor() const { return child<EventEditor>(); }
    RecoveryOffers& recovery() const { return child<RecoveryOffers>(); }
    const EventLogModel& log() const { return form->document().model(); }
    QString label(const QString& name) const { return child<QLabel>(name)->text(); }
    QString elapsedLabel() const { return label(u"elapsedLabel"_s); }
    QString costLabel() const { return label(u"costLabel"_s); }
    QString totalTime() const { return label(u"totalTimeLabel"_s); }
    QString totalCost() const { return label(u"totalCostLabel"_s); }
    /// Gives the log these rows, as a user would: from a data file.
    void loadRows(const EventRows& rows) {
        writeAll(path(u"rows.dat"_s), LogFile::toBytes(u"0.00"_s, rows));
        openLog(path(u"rows.dat"_s));
        QCOMPARE(log().rowCount(), rows.size());
    }
    /// Four one-hour rows named A to D by their comments, costing 1, 2, 4 and 8.
    void loadFourRows() {
        EventRows rows;
        for (int i = 0; i < 4; ++i) {
            const QString cost = u"%1.00"_s.arg(1 << i);
            rows.append({u"12/03/2004"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, cost, cost,
                         QString(QChar(u'A' + i))});
        }
        loadRows(rows);
    }
    /// The comments of the rows, one after the other.
    QString rowNames() const {
        QString names;
        for (const EventRow& row : log().rows())
            names += row.at(EventColumn::Comments);
        return names;
    }
    QList<int> selectedRows() const {
        QList<int> rows;
        for (const QModelIndex& index : listView()->selectionModel()->selectedRows())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QPoint rowCentre(int row) const {
        return listView()->visualRect(listView()->model()->index(row, 0)).center();
    }
    /// Clicks the rows, holding Ctrl from the second on, as a user picks rows apart.
    void clickRows(const QList<int>& rows) {
        for (const int row : rows)
            QTest::mouseClick(listView()->viewport(), Qt::LeftButton,
                              row == rows.first() ? Qt::NoModifier : Qt::ControlModifier,
                              rowCentre(row));
    }
    /// Shows the window and lets it do what it does once it is on the screen.
    void showAndSettle() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
    void showWithTheListFocused() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        listView()->setFocus();
        QCoreApplication::processEvents();
    }
    void selectRow(int row) {
        listView()->selectionModel()->select(listView()->model()->index(row, 0),
                                             QItemSelectionModel::Select |
                                                 QItemSelectionModel::Rows);
    }

    void startAt(const QDateTime& when, const QString& rate) {
        rateBox()->setText(rate);
        clock->set(when);
        startButton()->click();
    }
    /// Plays the user's part in the next Edit Event dialog: edits it, then presses OK or Cancel.
    void answerEventDialog(bool ok, std::function<void(EditEventDialog&)> edit = {}) {
        prompts->dialogScript.enqueue([ok, edit](QDialog& dialog) {
            auto& eventDialog = static_cast<EditEventDialog&>(dialog);
            if (edit)
                edit(eventDialog);
            ok ? eventDialog.accept() : eventDialog.reject();
            return eventDialog.result();
        });
    }
    void stopAt(const QDateTime& when, bool ok = true) {
        answerEventDialog(ok);
        clock->set(when);
        startButton()->click();
    }

    QTemporaryDir dir;
    std::unique_ptr<QTemporaryDir> settingsFolder;

    QString path(const QString& name) const { return dir.filePath(name); }
    static QByteArray readAll(const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeAll(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray dataFile(const QList<QByteArray>& lines) {
        QByteArray bytes = "Tarnby Data File - Play with this file at your PERIL\r\n";
        for (const QByteArray& line : lines)
            bytes += line + "\r\n";
        return bytes;
    }
    static QByteArray exampleFile() {
        return dataFile({"40.00", "12/03/2004", "\t09:00:00", "\t10:30:00", "\t01:30:00", "\t25.00",
                         "\t37.50", "\tDesign review", "12/03/2004", "\t11:15:00", "\t11:45:30",
                         "\t00:30:30", "\t40.00", "\t20.33", "\tPhone call"});
    }
    /// Logs one event, leaving the log modified.
    void logOneEvent() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));
        QVERIFY(form->document().isModified());
    }
    /// File Open, cancelled in its dialog, for where the dialog starts.
    void cancelOpenDialog() {
        prompts->fileChoices.enqueue(QString());
        run(u"FileOpen1"_s);
        prompts->unexpected.clear(); // the dialog was cancelled on purpose
    }
    QMenu* fileMenu() const { return form->menuBar()->actions().at(0)->menu(); }
    /// The File menu's item of that object name, brought up to date as the menu opens.
    QAction* fileMenuAction(const QString& name) const {
        emit fileMenu()->aboutToShow();
        for (QAction* item : fileMenu()->actions())
            if (item->objectName() == name)
                return item;
        return nullptr;
    }
    QList<QAction*> recentLogActions() const {
        emit fileMenu()->aboutToShow();
        QList<QAction*> items;
        for (QAction* item : fileMenu()->actions())
            if (item->objectName() == u"recentLog"_s)
                items << item;
        return items;
    }
    QAction* recentLogAction(int index) const { return recentLogActions().value(index); }
    QStringList recentLogItems() const {
        QStringList texts;
        for (const QAction* item : recentLogActions())
            texts << item->text();
        return texts;
    }
    /// Runs a command as the user would: through its action.
    void run(const QString& actionName) { action(actionName)->trigger(); }
    /// Opens a data file as the user would: File Open, the file chosen in the dialog.
    void openLog(const QString& name) {
        prompts->fileChoices.enqueue(name);
        run(u"FileOpen1"_s);
    }
    void saveLogAs(const QString& name) {
        prompts->fileChoices.enqueue(name);
        run(u"FileSaveAs1"_s);
    }
    /// Drops a file from a file manager on the window, which takes drops once it is shown.
    void dropFile(const QString& name) {
        if (!form->isVisible())
            showAndSettle();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(name)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &drop);
    }

    // Recovery: a journal in a folder of the test's own, and a program that dies.
    std::unique_ptr<QTemporaryDir> recoveryFolder;
    std::unique_ptr<RecoveryJournal> journal;

    void keepAJournal() {
        recoveryFolder = std::make_unique<QTemporaryDir>();
        journal = std::make_unique<RecoveryJournal>(recoveryFolder->path(), *clock);
        form->setRecoveryJournal(journal.get());
    }
    /// The window goes without closing, as in a crash, and its journal's owner with it; a new
    /// run starts with a journal of its own in the same folder.
    void dieAndStartAgain() {
        form.reset();
        journal.reset(); // its lock goes, as when the process ends; the records stay
        journal = std::make_unique<RecoveryJournal>(recoveryFolder->path(), *clock);
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        form->setRecoveryJournal(journal.get());
        prompts->questions.clear();
    }
    static TDateTime at(int hour, int minute) {
        return DateTimeConversion::fromQDateTime(
            QDateTime(QDate(2004, 3, 12), QTime(hour, minute)));
    }
    static const QStringList& eventChoices() {
        static const QStringList choices = {u"&Log It"_s, u"&Resume"_s, u"&Discard"_s};
        return choices;
    }
    /// Times an event in the example log, saved as work.dat, from 09:00 at 40 an hour; the
    /// program was last seen running it at 10:15 and dies, and starts again at 10:20.
    void dieWhileTimingInWorkDat() {
        keepAJournal();
        writeAll(path(u"work.dat"_s), exampleFile());
        openLog(path(u"work.dat"_s));
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"40.00"_s); // the log's own rate
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 15)));
        form->keepForRecovery(); // as the last guard does
        dieAndStartAgain();
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 20)));
    }

    /// Runs that died, each leaving unsaved changes to a log of its own; the first was also
    /// timing an event.
    void leaveRunsThatDied(int runs) {
        for (int run = 0; run < runs; ++run) {
            RecoveryJournal ended(recoveryFolder->path(), *clock);
            ended.recordUnsavedLog(u"40.00"_s, {}, path(u"run%1.dat"_s.arg(run)));
            if (run == 0)
                ended.recordRunningEvent(TimingSession::started(at(9, 0), Currency::fromDouble(40)),
                                         {});
        } // its lock goes, its records stay
    }
    /// The one file of this run's journal that keeps the unsaved log.
    QString keptLogPath() const {
        const QStringList kept =
            QDir(recoveryFolder->path()).entryList({u"*.unsaved"_s}, QDir::Files);
        return kept.size() == 1 ? QDir(recoveryFolder->path()).filePath(kept.front()) : QString();
    }

    void sleepFrom1210To1340() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(12, 0)), u"40"_s);
        clock->advanceSeconds(10 * 60);
        controller().tick();
        clock->moveWallClockSeconds(90 * 60);
        controller().tick();
    }

    void tick(double seconds = 0.5) {
        clock->advanceSeconds(seconds);
        controller().tick();
        QCoreApplication::processEvents();
    }

    void answerPreferences(bool ok, std::function<void(QDialog&)> edit) {
        prompts->dialogScript.enqueue([ok, edit](QDialog& dialog) {
            edit(dialog);
            ok ? dialog.accept() : dialog.reject();
            return dialog.result();
        });
        run(u"Pref1"_s);
    }

    static void setPlaces(QDialog& dialog, int places) {
        dialog.findChild<QSpinBox*>(u"UpDown"_s)->setValue(places);
    }

private slots:
    void init() {
        // Every test starts as a first start: settings of its own, in a folder of its own.
        settingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        clock = std::make_unique<ManualClock>();
        prompts = std::make_unique<ScriptedPrompts>();
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        controller().setMonotonicClock(*clock);
    }
    void cleanup() {
        QVERIFY2(!prompts || prompts->unexpected.isEmpty(),
                 qPrintable(prompts->unexpected.join(u"; "_s)));
        form.reset();
        journal.reset();
        prompts.reset();
        clock.reset();
    }

    void startsIdleAndUntitled() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QCOMPARE(startButton()->text(), StringTable::startCaption());
        QCOMPARE(rateBox()->text(), QStringLiteral("0.00"));
        QCOMPARE(elapsedLabel(), QStringLiteral("00:00:00"));
        QCOMPARE(costLabel(), QStringLiteral("£0.00"));
        QCOMPARE(totalTime(), QStringLiteral("00:00:00"));
        QCOMPARE(totalCost(), QStringLiteral("£0.00"));
        QCOMPARE(log().headerData(4, Qt::Horizontal).toString(), QStringLiteral("Hourly Rate £"));
        QCOMPARE(log().headerData(5, Qt::Horizontal).toString(), QStringLiteral("Cost £"));
        QVERIFY(!form->document().isModified());
        // A hint with a bar: the short part is the tool tip, the long part the status tip.
        QCOMPARE(action(u"New1"_s)->toolTip(), QStringLiteral("New"));
        QCOMPARE(action(u"New1"_s)->statusTip(), QStringLiteral("Creates a new Event Log"));
        QCOMPARE(action(u"Export1"_s)->toolTip(), QStringLiteral("Export the Event Log"));
        QCOMPARE(action(u"Export1"_s)->statusTip(), QStringLiteral("Export the Event Log"));
        QCOMPARE(action(u"New1"_s)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        QVERIFY(action(u"Export1"_s)->isEnabled());
        QCOMPARE(action(u"CustomizeActionBars1"_s)->text(), u"C&ustomize..."_s);
        // The tool bar as it first shows, with the separators (empty names) between groups.
        QStringList items;
        for (const QAction* item : child<QToolBar>(u"ActionToolBar"_s)->actions())
            items << item->objectName();
        QCOMPARE(items, (QStringList{u"New1"_s, u"FileOpen1"_s, u"Save1"_s, u"FileSaveAs1"_s,
                                     QString(), u"PrintDlg1"_s, u"FilePrintSetup1"_s, QString(),
                                     u"EditCut1"_s, u"EditCopy1"_s, u"EditPaste1"_s, QString(),
                                     u"ClearLog1"_s, QString(), u"HelpContents1"_s}));
    }

    void theFirstStartOpensAtTheDesignSizeWithNoHeadingCut() {
        showAndSettle();
        const double scale = DesignMetrics::scale(*form);
        QCOMPARE(form->size(),
                 QSize(DesignMetrics::scaled(scale, 600), DesignMetrics::scaled(scale, 384)));
        for (int column = 0; column < EventColumn::Count; ++column)
            QVERIFY2(listView()->columnWidth(column) >=
                         listView()->horizontalHeader()->sectionSizeHint(column),
                     qPrintable(log().headerData(column, Qt::Horizontal).toString()));
    }

    void startDisablesTheBarsAndStopReturnsToIdle() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("25"));
        QVERIFY(form->isTiming());
        QCOMPARE(startButton()->toolTip(), StringTable::stopHint());
        QVERIFY(controller().isTicking());
        QVERIFY(!rateBox()->isEnabled());
        QVERIFY(!form->menuBar()->isEnabled());
        QVERIFY(!child<QToolBar>(u"ActionToolBar"_s)->isEnabled());
        QVERIFY(action(u"New1"_s)->isEnabled()); // the actions themselves stay enabled

        clock->advanceSeconds(90 * 60);
        controller().tick();
        QCOMPARE(elapsedLabel(), QStringLiteral("01:30:00"));
        QCOMPARE(costLabel(), QStringLiteral("£37.50"));

        stopAt(QDateTime(QDate(2004, 3, 12), QTime(10, 30)));
        QVERIFY(!form->isTiming());
        QVERIFY(!controller().isTicking());
        QVERIFY(rateBox()->isEnabled());
        QVERIFY(form->menuBar()->isEnabled());
        QCOMPARE(startButton()->toolTip(), StringTable::startHint());
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(log().row(0), EventRow({u"12/03/2004"_s, u"09:00:00"_s, u"10:30:00"_s,
                                         u"01:30:00"_s, u"25.00"_s, u"37.50"_s, u""_s}));
        QCOMPARE(totalTime(), QStringLiteral("01:30:00"));
        QCOMPARE(totalCost(), QStringLiteral("£37.50"));
        QVERIFY(form->document().isModified());
    }

    void stopThenCancelAddsNothing() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        clock->advanceSeconds(30);
        controller().tick();
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(10, 0)), false);
        QCOMPARE(prompts->dialogsShown, 1);
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 0);
        QCOMPARE(elapsedLabel(), QStringLiteral("00:00:30")); // the last tick's values stay
        QCOMPARE(costLabel(), QStringLiteral("£0.08"));
        QVERIFY(!form->document().rowsModified()); // only the rate typed has changed
        QVERIFY(prompts->errors.isEmpty());
    }

    void theDialogsValuesMakeTheRow() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        answerEventDialog(true, [](EditEventDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("edtComments"))
                ->setText(QStringLiteral("Design review"));
            dialog.findChild<QLineEdit*>(QStringLiteral("reHourlyRate"))
                ->setText(QStringLiteral("25"));
        });
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 30)));
        startButton()->click();
        QCOMPARE(log().row(0),
                 EventRow({u"12/03/2004"_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s, u"25.00"_s,
                           u"37.50"_s, u"Design review"_s}));
        QCOMPARE(costLabel(), QStringLiteral("£37.50")); // the live display shows the final figures
        QCOMPARE(totalCost(), QStringLiteral("£37.50"));
    }

    void doubleClickEditsTheSelectedRowAndKeepsItsDate() {
        loadRows({{u"01/02/2003"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"25.14"_s,
                   u"25.14"_s, u"old"_s}});
        selectRow(0);
        QString shownRate;
        answerEventDialog(true, [&shownRate](EditEventDialog& dialog) {
            shownRate = dialog.findChild<QLineEdit*>(QStringLiteral("reHourlyRate"))->text();
            dialog.findChild<QLineEdit*>(QStringLiteral("edtComments"))
                ->setText(QStringLiteral("new"));
        });
        run(u"EditEvent1"_s);
        QCOMPARE(shownRate, QStringLiteral("25.14"));
        QCOMPARE(log().row(0), EventRow({u"01/02/2003"_s, u"09:00:00"_s, u"10:00:00"_s,
                                         u"01:00:00"_s, u"25.14"_s, u"25.14"_s, u"new"_s}));
        QCOMPARE(totalCost(), QStringLiteral("£25.14"));
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
    }

    void doubleClickAcrossMidnightKeepsTheEventsTrueSpan() {
        loadRows({{u"01/02/2003"_s, u"23:00:00"_s, u"01:00:00"_s, u"02:00:00"_s, u"10.00"_s,
                   u"20.00"_s, u""_s}});
        selectRow(0);
        answerEventDialog(true);
        run(u"EditEvent1"_s);
        QCOMPARE(log().row(0).at(EventColumn::ElapsedTime), QStringLiteral("02:00:00"));
        QCOMPARE(log().row(0).at(EventColumn::Cost), QStringLiteral("20.00"));
    }

    void doubleClickReadsAnUnreadableTimeAsTheTimeOfDayNow() {
        loadRows({{u"01/02/2003"_s, u"n/a"_s, u"10:00:00"_s, u"01:00:00"_s, u"10.00"_s, u"10.00"_s,
                   u""_s}});
        selectRow(0);
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(9, 0)));
        answerEventDialog(true);
        run(u"EditEvent1"_s);
        QCOMPARE(log().row(0), EventRow({u"01/02/2003"_s, u"09:00:00"_s, u"10:00:00"_s,
                                         u"01:00:00"_s, u"10.00"_s, u"10.00"_s, u""_s}));
    }

    void doubleClickDoesNothingWhileTimingOrWithoutASelection() {
        loadRows({{u"01/02/2003"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"25.00"_s,
                   u"25.00"_s, u""_s}});
        run(u"EditEvent1"_s); // nothing selected
        selectRow(0);
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        run(u"EditEvent1"_s); // timing
        QCOMPARE(prompts->dialogsShown, 0);
    }

    void addEventLogsAnEventThatWasNeverTimedAsStopWouldHave() {
        // Timed on 12 March from 09:00 to 10:30 at 25 an hour...
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"25"_s);
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(10, 30)));
        const EventRow timed = log().row(0);
        // ...and the same event added the next afternoon, from the list's context.
        clock->set(QDateTime(QDate(2004, 3, 13), QTime(16, 47, 30)));
        showWithTheListFocused();
        QStringList shown;
        answerEventDialog(true, [&shown](EditEventDialog& dialog) {
            auto* date = dialog.findChild<QDateEdit*>(u"deDate"_s);
            auto* start = dialog.findChild<QLineEdit*>(u"meStartTime"_s);
            auto* end = dialog.findChild<QLineEdit*>(u"meEndTime"_s);
            shown << date->text() << start->text() << end->text()
                  << dialog.findChild<QLineEdit*>(u"reHourlyRate"_s)->text();
            date->setDate(QDate(2004, 3, 12));
            start->setText(u"09:00:00"_s);
            end->setText(u"10:30:00"_s);
        });
        QTest::keyClick(listView(), Qt::Key_Insert);
        // Dated today, now to the minute, at the rate box's rate.
        QCOMPARE(shown, (QStringList{u"13/03/2004"_s, u"16:47:00"_s, u"16:47:00"_s, u"25.00"_s}));
        QCOMPARE(log().rowCount(), 2);
        QCOMPARE(log().row(1), timed);
        QCOMPARE(selectedRows(), QList<int>{1});
        QCOMPARE(totalCost(), u"£75.00"_s);

        // One step, which Undo takes back.
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo Add Event"_s);
        run(u"EditUndo1"_s);
        QCOMPARE(log().rowCount(), 1);

        // Cancel adds nothing and leaves the selection.
        selectRow(0);
        answerEventDialog(false);
        run(u"AddEvent1"_s);
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(selectedRows(), QList<int>{0});
    }

    void addEventRefusesARateThatDoesNotReadAndRestsWhileTiming() {
        rateBox()->setText(u"$45"_s);
        run(u"AddEvent1"_s);
        QCOMPARE(prompts->dialogsShown, 0);
        QCOMPARE(prompts->errors.size(), 1);
        QVERIFY2(prompts->errors.front().contains(u"\"$45\""_s),
                 qPrintable(prompts->errors.front()));

        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"10"_s);
        run(u"AddEvent1"_s);
        QCOMPARE(prompts->dialogsShown, 0);
        QCOMPARE(log().rowCount(), 0);
    }

    void editEventRewritesTheDateOnlyWhenTheUserChangesIt_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("change"); // what the user does with the date
        QTest::addColumn<QString>("shown");  // in the Date field as the dialog opens
        QTest::addColumn<QString>("after");
        QTest::newRow("a date left alone")
            << u"01/02/2003"_s << u""_s << u"01/02/2003"_s << u"01/02/2003"_s;
        QTest::newRow("a date changed")
            << u"01/02/2003"_s << u"pick 2003-02-05"_s << u"01/02/2003"_s << u"05/02/2003"_s;
        // Offered as today, but kept as written unless the user says otherwise.
        QTest::newRow("no date, left alone")
            << u"last Tuesday"_s << u""_s << u"12/03/2004"_s << u"last Tuesday"_s;
        QTest::newRow("no date, unticked")
            << u"last Tuesday"_s << u"untick"_s << u"12/03/2004"_s << u"12/03/2004"_s;
        QTest::newRow("another locale's date, left alone")
            << u"2/13/2003"_s << u""_s << u"12/03/2004"_s << u"2/13/2003"_s;
    }
    void editEventRewritesTheDateOnlyWhenTheUserChangesIt() {
        QFETCH(QString, written);
        QFETCH(QString, change);
        loadRows({{written, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"10.00"_s, u"10.00"_s,
                   u"old"_s}});
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(9, 0)));
        showWithTheListFocused();
        selectRow(0);
        QString shown;
        answerEventDialog(true, [&](EditEventDialog& dialog) {
            auto* date = dialog.findChild<QDateEdit*>(u"deDate"_s);
            shown = date->text();
            if (change == u"untick"_s)
                dialog.findChild<QCheckBox*>(u"cbKeepDate"_s)->setChecked(false);
            else if (!change.isEmpty())
                date->setDate(QDate::fromString(change.mid(5), Qt::ISODate));
            dialog.findChild<QLineEdit*>(u"edtComments"_s)->setText(u"new"_s);
        });
        run(u"EditEvent1"_s);
        QTEST(shown, "shown");
        QTEST(log().row(0).at(EventColumn::Date), "after");
        QCOMPARE(log().row(0).at(EventColumn::Comments), u"new"_s);
        run(u"EditUndo1"_s);
        QCOMPARE(log().row(0).at(EventColumn::Date), written);
    }

    void f2AndEnterOnARowEditItAndEnterElsewhereStartsAndStops() {
        QCOMPARE(action(u"EditEvent1"_s)->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(action(u"AddEvent1"_s)->shortcut(), QKeySequence(Qt::Key_Insert));
        QCOMPARE(action(u"FileExit1"_s)->shortcut(), QKeySequence(u"Ctrl+Q"_s));
        const QList<QAction*> editMenu = form->menuBar()->actions().at(1)->menu()->actions();
        QVERIFY(editMenu.contains(action(u"AddEvent1"_s)));
        QVERIFY(editMenu.contains(action(u"EditEvent1"_s)));

        loadFourRows();
        showWithTheListFocused();
        clickRows({2});
        const auto commentWith = [this](const QString& comment) {
            answerEventDialog(true, [comment](EditEventDialog& dialog) {
                dialog.findChild<QLineEdit*>(u"edtComments"_s)->setText(comment);
            });
        };
        commentWith(u"f"_s);
        QTest::keyClick(listView(), Qt::Key_F2);
        QCOMPARE(rowNames(), u"ABfD"_s);
        commentWith(u"r"_s);
        QTest::keyClick(listView(), Qt::Key_Return);
        QCOMPARE(rowNames(), u"ABrD"_s);
        commentWith(u"k"_s);
        QTest::keyClick(listView(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(rowNames(), u"ABkD"_s);
        QVERIFY(!form->isTiming());
        QCOMPARE(prompts->dialogsShown, 3);

        // No row selected: Enter in the list starts the timer, and stops it even on a row.
        listView()->clearSelection();
        QTest::keyClick(listView(), Qt::Key_Return);
        QVERIFY(form->isTiming());
        clickRows({1});
        answerEventDialog(true);
        QTest::keyClick(listView(), Qt::Key_Return);
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 5);
    }

    void closingWhileTimingEndsTheEventThroughTheDialog() {
        form->show();
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));

        answerEventDialog(false);
        QVERIFY(!form->close()); // Cancel in the dialog keeps the window open, still timing
        QVERIFY(form->isTiming());
        QCOMPARE(log().rowCount(), 0);

        answerEventDialog(true);
        prompts->answers.enqueue(UserPrompts::Answer::Cancel); // then Cancel in "Save changes?"
        QVERIFY(!form->close());
        QCOMPARE(log().rowCount(), 1);
        QVERIFY(!form->isTiming()); // logged once: a later Stop cannot add it again
        QVERIFY(!controller().isTicking());

        prompts->answers.enqueue(UserPrompts::Answer::No);
        QVERIFY(form->close());
        QCOMPARE(prompts->dialogsShown, 2);
    }

    void anEventTimedWhenTheProgramDiedIsLoggedFromItsStartToLastSeen() {
        dieWhileTimingInWorkDat();
        // Cancel in the dialog goes back to the question; the second time it is logged.
        prompts->choices << 0 << 0;
        answerEventDialog(false);
        WorkingEvent offered;
        answerEventDialog(true, [&](EditEventDialog& dialog) { offered = dialog.workingEvent(); });
        recovery().offer();

        QCOMPARE(prompts->choiceButtons.size(), 2);
        QCOMPARE(prompts->choiceButtons.front(), eventChoices());
        QCOMPARE(prompts->escapeChoices.front(), UserPrompts::mustChoose); // Escape would lose it
        const QString question = prompts->questions.front();
        QVERIFY2(question.contains(u"Started: 12/03/2004 09:00:00\nLast seen running: 12/03/2004 "
                                   u"10:15:00\nHourly rate: £40.00"),
                 qPrintable(question));
        QCOMPARE(offered.startTime, at(9, 0));
        QCOMPARE(offered.endTime, at(10, 15));
        QCOMPARE(offered.hourlyRate, Currency::fromDouble(40));
        // Into the log it was timed for, which the window opens again.
        QCOMPARE(form->document().path(), path(u"work.dat"_s));
        QCOMPARE(log().rowCount(), 3);
        QCOMPARE(log().row(2), EventRow({u"12/03/2004"_s, u"09:00:00"_s, u"10:15:00"_s,
                                         u"01:15:00"_s, u"40.00"_s, u"50.00"_s, u""_s}));
        QVERIFY(form->document().isModified());
        QVERIFY(!form->isTiming());
        QVERIFY(prompts->errors.isEmpty());

        // Logged, the event is not offered again: only the changes it made to the log are.
        dieAndStartAgain();
        prompts->answers << UserPrompts::Answer::No;
        recovery().offer();
        QCOMPARE(prompts->questions,
                 QStringList{u"Restore unsaved changes to work.dat from 10:20:00?"_s});
    }

    /// The user had left at 10:05, and the dying run's journal kept it: Log It ends the event
    /// then; Resume times it on and asks about the time away at once.
    /// The tray's Start/Stop is the window's: Stop brings Edit Event, and the tool tip follows.
    void theTrayMenuStartsAndStopsAsTheWindowDoes() {
        auto* presence = form->findChild<DesktopPresence*>();
        QVERIFY(presence);
        TrayIcon& tray = presence->trayIcon();
        QAction* startStop = tray.menu().actions().value(0);
        QVERIFY(startStop);
        QCOMPARE(startStop->text(), u"&Start"_s);

        rateBox()->setText(u"10"_s);
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(9, 0)));
        startStop->trigger();
        QVERIFY(form->isTiming());
        QCOMPARE(startStop->text(), u"S&top"_s);
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(9, 30)));
        controller().tick();
        QVERIFY2(tray.toolTip().endsWith(u"\nTiming: 00:30:00  £5.00"_s),
                 qPrintable(tray.toolTip()));

        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));
        answerEventDialog(true);
        startStop->trigger();
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(log().row(0).at(2), u"10:00:00"_s);
        QCOMPARE(startStop->text(), u"&Start"_s);
        QVERIFY(!tray.toolTip().contains(u"Timing"_s));
    }

    void anAbsenceWhenTheProgramDiedIsOfferedWithItsEvent_data() {
        QTest::addColumn<int>("choice");
        QTest::newRow("logged") << 0;
        QTest::newRow("resumed") << 1;
    }
    void anAbsenceWhenTheProgramDiedIsOfferedWithItsEvent() {
        QFETCH(int, choice);
        dieWhileTimingInWorkDat();
        const QDir folder(recoveryFolder->path());
        const QString running =
            folder.filePath(folder.entryList({u"*.running"_s}, QDir::Files).value(0));
        RunningEventRecord record = RecoveryRecords::runningEventFrom(readAll(running)).value();
        record.awaySince = at(10, 5);
        writeAll(running, RecoveryRecords::toBytes(record));

        prompts->choices << choice;
        WorkingEvent offered;
        const auto keepOffered = [&](EditEventDialog& dialog) { offered = dialog.workingEvent(); };
        if (choice == 0)
            answerEventDialog(true, keepOffered);
        recovery().offer();
        QVERIFY2(prompts->questions.value(0).contains(
                     u"Started: 12/03/2004 09:00:00\nAway from the computer since: 12/03/2004 "
                     u"10:05:00\nLast seen running: 12/03/2004 10:15:00"),
                 qPrintable(prompts->questions.value(0)));
        if (choice == 1) {
            QVERIFY(form->isTiming());
            prompts->choices << 1; // End the event at 10:05
            answerEventDialog(true, keepOffered);
            tick();
            QTRY_COMPARE(prompts->questions.size(), 2);
            QCOMPARE(
                prompts->questions[1],
                u"You were away from the computer from 10:05 to 10:20 while you were timing."_s);
            QTRY_VERIFY(!form->isTiming());
        }
        QCOMPARE(offered.endTime, at(10, 5));
        QCOMPARE(log().row(2).at(2), u"10:05:00"_s);
    }

    void anEventTimedWhenTheProgramDiedCanBeResumedOrDiscarded_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("timing");
        QTest::newRow("resumed") << 1 << true;
        QTest::newRow("discarded") << 2 << false;
    }
    void anEventTimedWhenTheProgramDiedCanBeResumedOrDiscarded() {
        QFETCH(int, choice);
        QFETCH(bool, timing);
        dieWhileTimingInWorkDat();
        prompts->choices << choice;
        recovery().offer();
        QCOMPARE(form->isTiming(), timing);
        QVERIFY(!form->document().isModified());
        if (timing) { // from its first start, at its rate, in its log
            QCOMPARE(controller().session().startTime(), at(9, 0));
            QCOMPARE(controller().session().hourlyRate(), Currency::fromDouble(40));
            QCOMPARE(rateBox()->text(), u"40.00"_s);
            QCOMPARE(elapsedLabel(), u"01:20:00"_s);
            QCOMPARE(form->document().path(), path(u"work.dat"_s));
        } else {
            QCOMPARE(form->windowTitle(), u"Untitled - Tarnby"_s);
        }

        // Either way the old record is gone: only a resumed event is offered again, by the run
        // that resumed it.
        dieAndStartAgain();
        if (timing)
            prompts->choices << 2;
        recovery().offer();
        QCOMPARE(prompts->questions.size(), timing ? 1 : 0);
    }

    void unsavedChangesLeftWhenTheProgramDiedCanBeRestored_data() {
        QTest::addColumn<UserPrompts::Answer>("answer");
        QTest::newRow("restored") << UserPrompts::Answer::Yes;
        QTest::newRow("given up") << UserPrompts::Answer::No;
        QTest::newRow("left for later") << UserPrompts::Answer::Cancel;
    }
    void unsavedChangesLeftWhenTheProgramDiedCanBeRestored() {
        QFETCH(UserPrompts::Answer, answer);
        keepAJournal();
        writeAll(path(u"work.dat"_s), exampleFile());
        openLog(path(u"work.dat"_s));
        logOneEvent(); // OK in the dialog keeps the log at once
        const QByteArray typed = LogFile::toBytes(form->document().rateText(), log().rows());
        dieAndStartAgain();

        prompts->answers << answer;
        recovery().offer();
        QCOMPARE(prompts->questions,
                 QStringList{u"Restore unsaved changes to work.dat from 10:00:00?"_s});
        if (answer == UserPrompts::Answer::Yes) {
            QCOMPARE(form->windowTitle(), u"work.dat - Tarnby"_s);
            QVERIFY(form->document().isModified());
            QCOMPARE(log().rowCount(), 3);
            QCOMPARE(totalTime(), u"03:00:30"_s);
            run(u"Save1"_s); // where it belongs, with no dialog
            QCOMPARE(readAll(path(u"work.dat"_s)), typed);
            QVERIFY(!form->document().isModified());
        } else {
            QCOMPARE(form->windowTitle(), u"Untitled - Tarnby"_s);
            QCOMPARE(log().rowCount(), 0);
        }

        // Left for later, it is offered at the next start; otherwise it is gone.
        dieAndStartAgain();
        const bool offeredAgain = answer == UserPrompts::Answer::Cancel;
        if (offeredAgain)
            prompts->answers << UserPrompts::Answer::No;
        recovery().offer();
        QCOMPARE(prompts->questions.size(), offeredAgain ? 1 : 0);
        QVERIFY(prompts->errors.isEmpty());
    }

    void theCommandLineFileOpensOnceTheOffersAreAnswered() {
        keepAJournal();
        writeAll(path(u"work.dat"_s), exampleFile());
        writeAll(path(u"other.dat"_s), dataFile({"10.00"}));
        openLog(path(u"work.dat"_s));
        logOneEvent();
        dieAndStartAgain();

        // Another file: the restored changes are not dropped unasked.
        form->setStartupFile(path(u"other.dat"_s));
        prompts->answers << UserPrompts::Answer::Yes << UserPrompts::Answer::No;
        form->show();
        QTRY_COMPARE(form->windowTitle(), u"other.dat - Tarnby"_s);
        QCOMPARE(prompts->questions,
                 QStringList({u"Restore unsaved changes to work.dat from 10:00:00?"_s,
                              u"Save changes to work.dat?"_s}));

        // The restored log itself: it is not read again over its changes.
        openLog(path(u"work.dat"_s));
        logOneEvent();
        dieAndStartAgain();
        form->setStartupFile(path(u"work.dat"_s));
        prompts->answers << UserPrompts::Answer::Yes;
        form->show();
        QTRY_COMPARE(prompts->questions.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(form->windowTitle(), u"work.dat - Tarnby"_s);
        QCOMPARE(log().rowCount(), 3);
        QVERIFY(form->document().isModified());
    }

    // Each way of ending the timing and the changes leaves nothing for a later start to offer.
    void nothingIsOfferedAfterWorkEndsNormally_data() {
        QTest::addColumn<QString>("ending");
        for (const char* ending :
             {"Stop, OK, Save", "Stop, Cancel", "New, OK, No", "Open, OK, No", "close, OK, No"})
            QTest::newRow(ending) << QString::fromUtf8(ending);
    }
    void nothingIsOfferedAfterWorkEndsNormally() {
        QFETCH(QString, ending);
        keepAJournal();
        writeAll(path(u"other.dat"_s), exampleFile());
        logOneEvent();
        startAt(QDateTime(QDate(2004, 3, 12), QTime(11, 0)), u"10"_s);
        if (ending == u"Stop, OK, Save") {
            stopAt(QDateTime(QDate(2004, 3, 12), QTime(12, 0)));
            prompts->fileChoices << path(u"saved.dat"_s);
            run(u"Save1"_s);
        } else if (ending == u"Stop, Cancel") {
            // While the dialog is open the event is still kept, its end as "last seen".
            bool keptMeanwhile = false;
            prompts->dialogScript.enqueue([&](QDialog& dialog) {
                journal->flush();
                keptMeanwhile = !QDir(recoveryFolder->path())
                                     .entryList({u"*.running"_s}, QDir::Files)
                                     .isEmpty();
                dialog.reject();
                return int(QDialog::Rejected);
            });
            clock->set(QDateTime(QDate(2004, 3, 12), QTime(12, 0)));
            startButton()->click();
            journal->flush();
            QVERIFY(keptMeanwhile);
            prompts->answers << UserPrompts::Answer::No; // the first event is still unsaved
            run(u"New1"_s);
        } else {
            // The event is offered in Edit Event first, then the changes.
            answerEventDialog(true);
            prompts->answers << UserPrompts::Answer::No;
            if (ending == u"New, OK, No")
                run(u"New1"_s);
            else if (ending == u"Open, OK, No")
                openLog(path(u"other.dat"_s));
            else
                QVERIFY(form->close());
        }
        QVERIFY(!form->isTiming());
        dieAndStartAgain();
        recovery().offer();
        QCOMPARE(prompts->questions, QStringList());
    }

    // Forty runs that died are one question, not forty: go through their work, discard it all,
    // or leave it all for the next start.
    void theWorkOfSeveralRunsIsOneQuestion_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("offeredAgain");
        QTest::newRow("one by one") << 0 << 1 + 12 + 1 << false;
        QTest::newRow("discard all") << 1 << 1 << false;
        QTest::newRow("later") << 2 << 1 << true;
    }
    void theWorkOfSeveralRunsIsOneQuestion() {
        QFETCH(int, choice);
        QFETCH(int, questions);
        QFETCH(bool, offeredAgain);
        keepAJournal();
        leaveRunsThatDied(12);
        prompts->choices << choice;
        if (choice == 0) {
            for (int run = 0; run < 12; ++run)
                prompts->answers << UserPrompts::Answer::No;
            prompts->choices << 2; // the event: Discard
        }
        recovery().offer();

        QCOMPARE(prompts->questions.size(), questions);
        const QString question = prompts->questions.front();
        QVERIFY2(question.startsWith(u"12 runs of Tarnby ended without closing and left this "
                                     u"work behind:\n\nUnsaved changes to run"_s) &&
                     question.contains(u"\nand 4 more\n\nGo through it one piece at a time to "
                                       u"restore or discard each, or discard it all?"_s),
                 qPrintable(question));
        QCOMPARE(prompts->choiceButtons.front(),
                 QStringList({u"&One by One"_s, u"Discard &All"_s, u"&Later"_s}));
        QCOMPARE(prompts->escapeChoices.front(), 2); // Escape leaves it all as it is
        QVERIFY(prompts->errors.isEmpty());

        dieAndStartAgain();
        prompts->choices << 2;
        recovery().offer();
        QCOMPARE(prompts->questions.size(), offeredAgain ? 1 : 0);
    }

    void journalFilesThatDoNotReadAreMovedAsideAndTold() {
        keepAJournal();
        const QString pipe = QDir(recoveryFolder->path()).filePath(u"1-gone.running"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        recovery().offer(); // would wait for a writer, were the pipe opened
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].icon, UserPrompts::Icon::Warning);
        QCOMPARE(prompts->messages[0].text,
                 u"Tarnby could not read some of what it keeps in case it ends unexpectedly, and "
                 u"has moved it aside:\n\n\"%1\": It is not an ordinary file but a device, pipe "
                 u"or socket. It is now \"%1.damaged\"."_s.arg(pipe));
        QVERIFY(prompts->questions.isEmpty());

        dieAndStartAgain();
        recovery().offer();
        QCOMPARE(prompts->messages.size(), 1);
    }

    void aRestoredLogThatWasCutShortSaysSo() {
        keepAJournal();
        writeAll(path(u"work.dat"_s), exampleFile());
        openLog(path(u"work.dat"_s));
        logOneEvent();
        journal->flush();
        const QString kept = keptLogPath();
        dieAndStartAgain();
        QVERIFY(QFile::resize(kept, QFileInfo(kept).size() - 2)); // its last line end

        prompts->answers << UserPrompts::Answer::Yes;
        recovery().offer();
        QCOMPARE(log().rowCount(), 3);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text,
                 u"The unsaved changes to work.dat were cut short when they were kept: the last "
                 u"event may be incomplete, and any after it are missing. Please check the log "
                 u"before saving it."_s);
    }

    void aLogoutAsksAsACloseDoesAndTheJournalCoversTheRest() {
        keepAJournal();
        logOneEvent();
        prompts->answers << UserPrompts::Answer::Cancel;
        QVERIFY(!form->prepareForSessionEnd(true)); // Cancel cancels the logout
        QVERIFY(form->document().isModified());

        // Not allowed to ask: nothing is asked, and the journal holds the changes.
        QVERIFY(form->prepareForSessionEnd(false));
        QCOMPARE(prompts->questions.size(), 1);
        dieAndStartAgain();
        prompts->answers << UserPrompts::Answer::Yes;
        recovery().offer();
        QCOMPARE(log().rowCount(), 1);

        // No to saving: the changes are given up, and the close that follows asks nothing.
        prompts->answers << UserPrompts::Answer::No;
        QVERIFY(form->prepareForSessionEnd(true));
        QVERIFY(!form->document().isModified());
        QVERIFY(form->close());
        QCOMPARE(prompts->questions.size(), 2);
        dieAndStartAgain();
        recovery().offer();
        QCOMPARE(prompts->questions, QStringList());
    }

    void rateIsReadAtStart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("nothing typed is no rate") << "" << qint64(0);
        QTest::newRow("rounded to four decimals") << "2.00006" << qint64(20001);
        QTest::newRow("spaces allowed") << " 40.5 " << qint64(405000);
    }
    void rateIsReadAtStart() {
        QFETCH(QString, text);
        QFETCH(qint64, raw);
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), text);
        QVERIFY(form->isTiming());
        QCOMPARE(controller().session().hourlyRate().raw(), raw);
        QVERIFY(prompts->messages.isEmpty());
    }

    void negativeRateIsRefusedWithoutChangingState() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("-1"));
        QVERIFY(!form->isTiming());
        QCOMPARE(prompts->beeps, 1);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text, StringTable::negativeRate());
        QCOMPARE(prompts->messages[0].icon, UserPrompts::Icon::Error);
        QCOMPARE(log().rowCount(), 0);
    }

    void aRateThatIsNotANumberIsRefusedNamingIt() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"$45"_s);
        QVERIFY(!form->isTiming());
        QCOMPARE(prompts->errors.size(), 1);
        QVERIFY2(prompts->errors[0].startsWith(u"\"$45\" is not an hourly rate."_s),
                 qPrintable(prompts->errors[0]));
        QCOMPARE(rateBox()->text(), u"$45"_s); // left for the user to put right
    }

    void aRateOfAnyLengthNoMoneyValueHoldsIsRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("31 digits") << QString(31, u'9');
        QTest::newRow("400 digits") << u"1"_s + QString(399, u'0');
    }
    void aRateOfAnyLengthNoMoneyValueHoldsIsRefused() {
        QFETCH(QString, text);
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), text);
        QVERIFY(!form->isTiming());
        QCOMPARE(prompts->errors.size(), 1);
        QVERIFY2(prompts->errors[0].endsWith(u" is too large for a money value."_s),
                 qPrintable(prompts->errors[0]));
        QCOMPARE(rateBox()->text(), text);
    }

    void aRateTypedMarksTheLogChangedUntilItIsTypedBack() {
        rateBox()->setText(u"45"_s);
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
        rateBox()->setText(u"0.00"_s);
        QVERIFY(!form->document().isModified());
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        // With an event logged, typing the rate back leaves the log changed.
        logOneEvent();
        prompts->fileChoices << path(u"rate.dat"_s);
        run(u"Save1"_s);
        rateBox()->setText(u"12"_s);
        rateBox()->setText(u"10"_s);
        QVERIFY(!form->document().isModified());
        // Exit asks about a changed rate.
        rateBox()->setText(u"12"_s);
        prompts->answers << UserPrompts::Answer::Cancel;
        QVERIFY(!form->close());
        QCOMPARE(prompts->questions, QStringList{u"Save changes to rate.dat?"_s});
    }

    void preferencesKeepTheRateShownOrGiveAnUntouchedLogTheNewDefault() {
        answerPreferences(true, [](QDialog& dialog) {
            dialog.findChild<CalculatorEdit*>(u"cbtnDefaultHourlyRate"_s)->setText(u"45"_s);
        });
        QCOMPARE(rateBox()->text(), u"45.00"_s); // an untouched new log
        QVERIFY(!form->document().isModified());
        rateBox()->setText(u"30"_s);
        answerPreferences(true, [](QDialog& dialog) { setPlaces(dialog, 3); });
        QCOMPARE(rateBox()->text(), u"30.000"_s); // kept, at the new places
    }

    void rateTooLargeIsReportedAndWindowStaysIdle() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("1e16"));
        QVERIFY(!form->isTiming());
        QVERIFY(!controller().isTicking());
        QCOMPARE(prompts->errors.size(), 1);
        QVERIFY(prompts->errors[0].endsWith(u'.'));
    }

    void rowDateIsTheDateAtStopAndTheLiveDisplayCrossesMidnight() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(23, 0)), QStringLiteral("10"));
        clock->set(QDateTime(QDate(2004, 3, 13), QTime(1, 0)));
        controller().tick();
        QCOMPARE(elapsedLabel(), QStringLiteral("02:00:00"));
        QCOMPARE(costLabel(), QStringLiteral("£20.00"));
        stopAt(QDateTime(QDate(2004, 3, 13), QTime(1, 0)));
        QCOMPARE(log().row(0).at(EventColumn::Date), QStringLiteral("13/03/2004"));
        QCOMPARE(log().row(0).at(EventColumn::ElapsedTime), QStringLiteral("02:00:00"));
        QCOMPARE(log().row(0).at(EventColumn::Cost), QStringLiteral("20.00"));
    }

    void longEventsCountEveryHour() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("1"));
        clock->advanceSeconds(25 * 3600);
        controller().tick();
        QCOMPARE(elapsedLabel(), QStringLiteral("25:00:00"));
        QCOMPARE(costLabel(), QStringLiteral("£25.00"));
    }

    /// Timing from 12:00 at 40 an hour; the computer sleeps from 12:10 to 13:40 and the next tick
    /// notices.

    void aSleepIsAskedAboutOnceWhileTheTimerRunsOn() {
        sleepFrom1210To1340();
        QVERIFY(prompts->questions.isEmpty()); // not from inside the tick
        QCOMPARE(elapsedLabel(), u"01:40:00"_s);

        prompts->choices.enqueue(0);
        prompts->whileChoiceOpen = [this] {
            // The labels go on moving, and a second sleep joins the gap asked about.
            tick(1);
            QCOMPARE(elapsedLabel(), u"01:40:01"_s);
            clock->moveWallClockSeconds(30 * 60);
            tick();
        };
        QTRY_COMPARE(prompts->questions.size(), 1);
        QCOMPARE(prompts->questions[0],
                 u"The computer was not running from 12:10 to 13:40 while you were timing."_s);
        QCOMPARE(prompts->choiceButtons[0],
                 (QStringList{u"&Keep the time"_s, u"&End the event at 12:10"_s,
                              u"End at 12:10 and &start anew"_s}));
        QCOMPARE(prompts->escapeChoices[0], 0); // Escape keeps the time

        // Kept, the second sleep with it: no second question, and the time counts on.
        tick();
        QCOMPARE(prompts->questions.size(), 1);
        QVERIFY(form->isTiming());
        QVERIFY(controller().isTicking());
        QCOMPARE(log().rowCount(), 0);
        QCOMPARE(elapsedLabel(), u"02:10:02"_s);

        // A later sleep is a new question.
        prompts->choices.enqueue(0);
        clock->moveWallClockSeconds(3 * 60);
        tick();
        QCOMPARE(prompts->questions.size(), 2);
    }

    void eachAnswerToTheSleepQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("dialogOk");
        QTest::addColumn<EventRows>("rows");
        QTest::addColumn<bool>("timing");
        QTest::addColumn<QTime>("newStart");
        const EventRows endedAt1210 = {{u"12/03/2004"_s, u"12:00:00"_s, u"12:10:00"_s,
                                        u"00:10:00"_s, u"40.00"_s, u"6.67"_s, u""_s}};
        QTest::newRow("keep the time") << 0 << false << EventRows() << true << QTime(12, 0);
        QTest::newRow("end the event") << 1 << true << endedAt1210 << false << QTime();
        QTest::newRow("end it and start anew") << 2 << true << endedAt1210 << true << QTime(13, 41);
        // Cancel drops the row, as after Stop; the new event starts all the same.
        QTest::newRow("start anew and cancel the row")
            << 2 << false << EventRows() << true << QTime(13, 41);
    }
    void eachAnswerToTheSleepQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, dialogOk);
        QFETCH(EventRows, rows);
        QFETCH(bool, timing);
        QFETCH(QTime, newStart);

        sleepFrom1210To1340();
        clock->advanceSeconds(60); // the user answers a minute later
        prompts->choices.enqueue(answer);
        TDateTime endShown = 0;
        if (answer != 0)
            answerEventDialog(dialogOk, [this, &endShown](EditEventDialog& dialog) {
                endShown = dialog.workingEvent().endTime;
                clock->advanceSeconds(5 * 60); // the user takes a while over the dialog
            });
        QTRY_COMPARE(prompts->questions.size(), 1);
        QCOMPARE(prompts->dialogsShown, answer == 0 ? 0 : 1);
        if (answer != 0) // the dialog shows the event ending when the computer went to sleep
            QCOMPARE(endShown, DateTimeConversion::fromQDateTime(
                                   QDateTime(QDate(2004, 3, 12), QTime(12, 10))));

        QCOMPARE(log().rowCount(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(log().row(int(i)), rows[i]);
        QCOMPARE(form->isTiming(), timing);
        QCOMPARE(controller().isTicking(), timing);
        QCOMPARE(startButton()->text(),
                 timing ? StringTable::stopCaption() : StringTable::startCaption());
        QCOMPARE(rateBox()->isEnabled(), !timing);
        if (!timing)
            return;
        const TimingSession expected = TimingSession::started(
            DateTimeConversion::fromQDateTime(QDateTime(QDate(2004, 3, 12), newStart)),
            Currency::fromDouble(40));
        QCOMPARE(controller().session(), expected);
        // Timing goes on without a further question.
        tick(60);
        QCOMPARE(elapsedLabel(), newStart == QTime(12, 0) ? u"01:42:00"_s : u"00:06:00"_s);
        QCOMPARE(prompts->questions.size(), 1);
    }

    void anEventEndedBeforeANightAsleepIsDatedTheDayItEnded() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(17, 0)), u"40"_s);
        tick(70 * 60);
        clock->moveWallClockSeconds(15 * 3600); // closed at 18:10, opened at 9:10 the next day
        prompts->choices.enqueue(1);
        answerEventDialog(true);
        tick();
        QCOMPARE(prompts->questions.value(0),
                 u"The computer was not running from 12/03/2004 18:10 to 13/03/2004 09:10 while "
                 u"you were timing."_s);
        QCOMPARE(log().row(0), EventRow({u"12/03/2004"_s, u"17:00:00"_s, u"18:10:00"_s,
                                         u"01:10:00"_s, u"40.00"_s, u"46.67"_s, u""_s}));
    }

    void theSleepQuestionWaitsForAnOpenDialogAndGivesWayToStop() {
        sleepFrom1210To1340();
        {
            // Another dialog is up: the question waits until it is closed.
            QDialog other(form.get());
            other.setModal(true);
            other.show();
            tick();
            tick();
            QVERIFY(prompts->questions.isEmpty());
        }
        prompts->choices.enqueue(0);
        tick();
        QCOMPARE(prompts->questions.size(), 1);

        // Stop comes first: the question about a stopped event is never asked.
        clock->moveWallClockSeconds(60 * 60);
        controller().tick();
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(14, 45)));
        QCoreApplication::processEvents();
        QCOMPARE(prompts->questions.size(), 1);
        QCOMPARE(log().rowCount(), 1);
    }

    void enterStartsAndStopsFromTheRateBoxAndTheList() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        rateBox()->setFocus();
        QTest::keyClick(rateBox(), Qt::Key_Return);
        QVERIFY(form->isTiming());
        listView()->setFocus();
        answerEventDialog(true);
        QTest::keyClick(listView(), Qt::Key_Enter);
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(rateBox()->text(), QStringLiteral("0.00")); // Enter never entered the text
    }

    void aNewRateIsTypedOverWhereTheFocusIs() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(rateBox()->hasFocus()); // the rate is what a user types first
        run(u"New1"_s);                 // as the start does: the log's rate replaces the text
        QCOMPARE(rateBox()->selectedText(), QStringLiteral("0.00"));
        QTest::keyClicks(rateBox(), QStringLiteral("40"));
        QCOMPARE(rateBox()->text(), QStringLiteral("40"));
    }

    void shortcutsWorkWhileTheBarsAreDisabled() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        QVERIFY(form->isTiming());
        listView()->setFocus();
        answerEventDialog(true); // New offers the event first
        prompts->answers << UserPrompts::Answer::No;
        QTest::keyClick(listView(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 0);
        QVERIFY(form->menuBar()->isEnabled());
    }

    void totalsSumTheRowTexts() {
        // Rows whose start time does not read keep the cost they were saved with, so the
        // totals add exactly these texts.
        loadRows(
            {{u"12/03/2004"_s, u"n/a"_s, u"10:00:00"_s, u"20:00:00"_s, u"1.00"_s, u"10.50"_s,
              u""_s},
             {u"12/03/2004"_s, u"n/a"_s, u"10:00:00"_s, u"05:00:00"_s, u"1.00"_s, u"n/a"_s, u""_s},
             {u"12/03/2004"_s, u"n/a"_s, u"10:00:00"_s, u"bad"_s, u"-1.00"_s, u"-0.25"_s, u""_s}});
        QCOMPARE(totalTime(), QStringLiteral("25:00:00"));
        QCOMPARE(totalCost(), QStringLiteral("£10.25"));
    }

    void clearLogIsOneStepThatUndoTakesBack() {
        writeAll(path(u"example.dat"_s), exampleFile());
        openLog(path(u"example.dat"_s));
        showWithTheListFocused();
        run(u"ClearLog1"_s);
        QVERIFY(prompts->questions.isEmpty()); // no question: Undo takes it back
        QCOMPARE(log().rowCount(), 0);
        QCOMPARE(totalCost(), u"£0.00"_s);
        QVERIFY(form->document().isModified());
        QCOMPARE(form->windowTitle(), u"example.dat - Tarnby"_s); // the log keeps its file
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo Clear Log"_s);
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(log().rowCount(), 2);
        QVERIFY(!form->document().isModified());
    }

    void saveAsNamesTheLogAndSaveThenWritesInPlace() {
        logOneEvent();
        prompts->fileChoices.enqueue(path(QStringLiteral("week.dat")));
        run(u"Save1"_s); // untitled: goes through Save As
        QCOMPARE(prompts->fileDialogs.size(), 1);
        QVERIFY(prompts->fileDialogs[0].forSaving);
        QCOMPARE(prompts->fileDialogs[0].defaultSuffix, QStringLiteral("dat"));
        QCOMPARE(form->windowTitle(), QStringLiteral("week.dat - Tarnby"));
        QCOMPARE(form->document().path(), path(QStringLiteral("week.dat")));
        QVERIFY(!form->document().isModified());
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        const QByteArray expected = dataFile({"10", "12/03/2004", "\t09:00:00", "\t10:00:00",
                                              "\t01:00:00", "\t10.00", "\t10.00", "\t"});
        QCOMPARE(readAll(path(QStringLiteral("week.dat"))), expected);

        logOneEvent();
        run(u"Save1"_s);
        QCOMPARE(prompts->fileDialogs.size(), 1); // no second dialog
        QVERIFY(!form->document().isModified());
        QVERIFY(readAll(path(QStringLiteral("week.dat"))).size() > expected.size());
        QVERIFY(prompts->errors.isEmpty());
    }

    void openReadsTheFileAndNamesTheWindow() {
        writeAll(path(QStringLiteral("example.dat")), exampleFile());
        prompts->fileChoices.enqueue(path(QStringLiteral("example.dat")));
        run(u"FileOpen1"_s);
        QVERIFY(prompts->questions.isEmpty()); // nothing unsaved: no question
        QCOMPARE(form->windowTitle(), QStringLiteral("example.dat - Tarnby"));
        QCOMPARE(log().rowCount(), 2);
        QCOMPARE(rateBox()->text(), QStringLiteral("40.00"));
        QCOMPARE(totalTime(), QStringLiteral("02:00:30"));
        QCOMPARE(totalCost(), QStringLiteral("£57.83"));
        QVERIFY(!form->document().isModified());
        QVERIFY(!action(u"Save1"_s)->isEnabled());

        // Saved again unchanged, it is the same file byte for byte.
        prompts->answers.enqueue(UserPrompts::Answer::Yes);
        saveLogAs(path(QStringLiteral("again.dat")));
        QCOMPARE(readAll(path(QStringLiteral("again.dat"))), exampleFile());
    }

    void anInvalidFileChangesNothing() {
        logOneEvent();
        writeAll(path(QStringLiteral("other.txt")),
                 "tarnby data file - play with this file at your peril\r\n");
        prompts->answers.enqueue(UserPrompts::Answer::No);
        openLog(path(QStringLiteral("other.txt")));
        QCOMPARE(prompts->beeps, 1);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text,
                 QStringLiteral("The file \"%1\" does not seem to be a valid Tarnby file")
                     .arg(path(QStringLiteral("other.txt"))));
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QVERIFY(form->document().isModified());
    }

    void readFailuresLeaveWhatWasReadAndAnUntitledLog_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("rate");
        QTest::newRow("header only") << dataFile({}) << 0 << "0.00";
        QTest::newRow("empty line among rows")
            << dataFile({"40.00", "12/03/2004", "\t09:00:00", "\t10:30:00", "\t01:30:00", "\t25.0",
                         "\t37.5", "\tx", "", "12/03/2004"})
            << 1 << "40.00";
        QTest::newRow("row without rate and cost")
            << dataFile({"40.00", "12/03/2004", "\t09:00:00", "\t10:30:00"}) << 1 << "40.00";
    }
    void readFailuresLeaveWhatWasReadAndAnUntitledLog() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rows);
        QFETCH(QString, rate);
        logOneEvent();
        writeAll(path(QStringLiteral("broken.dat")), bytes);
        prompts->answers.enqueue(UserPrompts::Answer::No);
        openLog(path(QStringLiteral("broken.dat")));
        QCOMPARE(prompts->errors.size(), 1);
        QVERIFY(prompts->errors[0].contains(path(QStringLiteral("broken.dat"))));
        QCOMPARE(log().rowCount(), rows);
        QCOMPARE(rateBox()->text(), rate);
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QVERIFY(!form->document().isModified());
    }

    void yesMeansSave_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("reset");
        QTest::newRow("save dialog cancelled") << QString() << false << false;
        QTest::newRow("overwrite declined") << QStringLiteral("existing.dat") << false << false;
        QTest::newRow("overwrite accepted") << QStringLiteral("existing.dat") << true << true;
        QTest::newRow("new file") << QStringLiteral("fresh.dat") << false << true;
    }
    void yesMeansSave() {
        QFETCH(QString, choice);
        QFETCH(bool, overwrite);
        QFETCH(bool, reset);
        writeAll(path(QStringLiteral("existing.dat")), "old");
        logOneEvent();
        prompts->answers.enqueue(UserPrompts::Answer::Yes); // save changes?
        if (choice == QStringLiteral("existing.dat"))
            prompts->answers.enqueue(overwrite ? UserPrompts::Answer::Yes
                                               : UserPrompts::Answer::No);
        prompts->fileChoices.enqueue(choice.isEmpty() ? QString() : path(choice));
        run(u"New1"_s);
        QCOMPARE(log().rowCount(), reset ? 0 : 1);
        QCOMPARE(form->document().isModified(), !reset);
        if (!reset)
            QCOMPARE(readAll(path(QStringLiteral("existing.dat"))), QByteArray("old"));
        else
            QVERIFY(readAll(path(choice)).startsWith("Tarnby Data File"));
        QVERIFY(prompts->errors.isEmpty());
    }

    void aFailedSaveReportsAndStopsTheCommand() {
        logOneEvent();
        prompts->answers.enqueue(UserPrompts::Answer::Yes);
        prompts->fileChoices.enqueue(path(QStringLiteral("no/such/folder/log.dat")));
        run(u"New1"_s);
        QCOMPARE(prompts->errors.size(), 1);
        QVERIFY(prompts->errors[0].contains(QStringLiteral("log.dat")));
        QCOMPARE(log().rowCount(), 1); // New did not go on
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
    }

    void replacingTheLogWhileTimingOffersTheEventFirst_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("new") << u"new"_s;
        QTest::newRow("open") << u"open"_s;
        QTest::newRow("dropped file") << u"drop"_s;
    }
    void replacingTheLogWhileTimingOffersTheEventFirst() {
        QFETCH(QString, command);
        writeAll(path(u"example.dat"_s), exampleFile());
        showAndSettle();
        const auto replace = [&] {
            if (command == u"new")
                QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier); // bars rest
            else if (command == u"open")
                openLog(path(u"example.dat"_s));
            else
                dropFile(path(u"example.dat"_s));
        };
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"10"_s);
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));

        // Cancel in Edit Event cancels the command: the timing and the log go on.
        answerEventDialog(false);
        replace();
        QVERIFY(form->isTiming());
        QCOMPARE(log().rowCount(), 0);
        QCOMPARE(form->windowTitle(), u"Untitled - Tarnby"_s);
        QVERIFY(prompts->questions.isEmpty());

        // OK logs it; then the log's changes are asked about, as at Exit.
        answerEventDialog(true);
        prompts->answers << UserPrompts::Answer::Cancel;
        replace();
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 1);
        QCOMPARE(log().row(0).at(EventColumn::Cost), u"10.00"_s);
        QCOMPARE(prompts->questions, QStringList{u"Save changes to Untitled?"_s});
    }

    void theCommandLineOpensAnExistingFileOnly() {
        // A missing file leaves the untitled log, without a word.
        form->setStartupFile(path(QStringLiteral("missing.dat")));
        showAndSettle();
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(prompts->errors.isEmpty());

        writeAll(path(QStringLiteral("example.dat")), exampleFile());
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        form->setStartupFile(path(QStringLiteral("example.dat")));
        showAndSettle();
        QCOMPARE(form->windowTitle(), QStringLiteral("example.dat - Tarnby"));
    }

    // The log named at start is read while the splash shows; the window opens what was read.
    void theCommandLineFileReadAheadIsWhatOpens() {
        writeAll(path(u"example.dat"_s), exampleFile());
        auto readAhead = std::make_shared<LogFileReadAhead>(path(u"example.dat"_s), british(), 2);
        QTRY_VERIFY(readAhead->isDone());
        writeAll(path(u"example.dat"_s), dataFile({"10.00"})); // changed since it was read
        form->setStartupFile(path(u"example.dat"_s), readAhead);
        showAndSettle();
        QCOMPARE(form->windowTitle(), u"example.dat - Tarnby"_s);
        QCOMPARE(log().rowCount(), 2);
        QVERIFY(form->document().fileChangedOnDisk());
        QCOMPARE(readAhead.use_count(), 1); // the window let it go
    }

    // The list moves as a list does: Home and End to the first and the last event, Left and
    // Right only along the row, with the row still selected.
    void homeAndEndGoToTheFirstAndTheLastEvent() {
        writeAll(path(u"keys.dat"_s), exampleFile());
        openLog(path(u"keys.dat"_s));
        showWithTheListFocused();
        QTableView* list = listView();
        list->setCurrentIndex(list->model()->index(0, 2));
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentIndex(), list->model()->index(1, 2));
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(list->currentIndex(), list->model()->index(0, 2));
        QTest::keyClick(list, Qt::Key_Right);
        QTest::keyClick(list, Qt::Key_Left);
        QCOMPARE(list->currentIndex(), list->model()->index(0, 2));
        QVERIFY(list->selectionModel()->isRowSelected(0));
        QVERIFY(!list->selectionModel()->isRowSelected(1));
    }

    void keypadEnterStartsAndStops() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        rateBox()->setFocus();
        QTest::keyClick(rateBox(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(form->isTiming());
        answerEventDialog(true);
        QTest::keyClick(listView(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!form->isTiming());
        QCOMPARE(log().rowCount(), 1);
    }

    void aPastedLineBreakInACommentIsASpaceInTheFileAndTheExport() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        answerEventDialog(true, [](EditEventDialog& dialog) {
            auto* comments = dialog.findChild<QLineEdit*>(QStringLiteral("edtComments"));
            comments->insert(u"two\r\nlines"_s); // as a paste enters it
            QCOMPARE(comments->text(), u"two  lines"_s);
        });
        clock->set(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));
        startButton()->click();
        prompts->fileChoices << path(u"log.dat"_s) << path(u"log.csv"_s);
        run(u"FileSaveAs1"_s);
        run(u"Export1"_s);
        QVERIFY(readAll(path(u"log.dat"_s)).endsWith("\ttwo  lines\r\n"));
        QVERIFY(readAll(path(u"log.csv"_s)).endsWith(",\"two  lines\"\r\n"));
    }

    void aFileDroppedOnTheRateBoxOpensIt() {
        writeAll(path(QStringLiteral("example.dat")), exampleFile());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path(QStringLiteral("example.dat")))});
        data.setText(path(QStringLiteral("example.dat"))); // some file managers send both
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rateBox(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rateBox(), &drop);
        QCOMPARE(form->windowTitle(), QStringLiteral("example.dat - Tarnby"));
        QCOMPARE(rateBox()->text(), QStringLiteral("40.00"));
    }

    void messagesShowWithTheNormalCursor() {
        writeAll(path(QStringLiteral("other.txt")), "not ours\r\n");
        writeAll(path(QStringLiteral("broken.dat")), dataFile({}));
        openLog(path(QStringLiteral("other.txt")));
        openLog(path(QStringLiteral("broken.dat")));
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->errors.size(), 1);
        QCOMPARE(prompts->shownUnderWaitCursor, 0);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void editActionsFollowTheFocusedEditAndTheClipboard() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QGuiApplication::clipboard()->setText(u"12"_s);
        listView()->setFocus();
        QCoreApplication::processEvents();
        for (const QString& name : {u"EditUndo1"_s, u"EditCut1"_s, u"EditCopy1"_s, u"EditPaste1"_s})
            QVERIFY2(!action(name)->isEnabled(), qPrintable(name));

        rateBox()->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(action(u"EditPaste1"_s)->isEnabled());
        QVERIFY(rateBox()->hasSelectedText()); // coming in selects the rate
        rateBox()->deselect();
        QVERIFY(!action(u"EditCopy1"_s)->isEnabled());
        rateBox()->selectAll();
        QVERIFY(action(u"EditCopy1"_s)->isEnabled());
        QVERIFY(action(u"EditCut1"_s)->isEnabled());
        QVERIFY(!action(u"EditUndo1"_s)->isEnabled());
        QTest::keyClicks(rateBox(), u"7"_s);
        QVERIFY(action(u"EditUndo1"_s)->isEnabled());

        QGuiApplication::clipboard()->clear();
        QCoreApplication::processEvents();
        QVERIFY(!action(u"EditPaste1"_s)->isEnabled());
    }

    void fileDialogsStartInTheLastFolderUsedEvenAfterARestart() {
        // A first start: a folder that exists (the documents, or home when they are not made).
        const QTemporaryDir folder;
        cancelOpenDialog();
        QVERIFY(QFileInfo(prompts->fileDialogs.last().directory).isDir());

        logOneEvent();
        saveLogAs(QDir(folder.path()).filePath(u"folder.dat"_s));
        cancelOpenDialog();
        QCOMPARE(prompts->fileDialogs.last().directory, folder.path());
        QVERIFY(form->close());
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        cancelOpenDialog();
        QCOMPARE(prompts->fileDialogs.last().directory, folder.path());

        // Gone since: never proposed, or the dialog would take its name for a file's.
        const QString gone = QDir(folder.path()).filePath(u"gone"_s);
        QVERIFY(QDir().mkdir(gone));
        saveLogAs(QDir(gone).filePath(u"x.dat"_s));
        QVERIFY(QDir(gone).removeRecursively());
        cancelOpenDialog();
        QVERIFY(QFileInfo(prompts->fileDialogs.last().directory).isDir());
    }

    void recentLogsListTheLogsOpenedAndSavedMostRecentFirst() {
        const QTemporaryDir folder;
        const auto in = [&folder](const char* name) {
            return QDir(folder.path()).filePath(QString::fromLatin1(name));
        };
        writeAll(in("a&b.dat"), exampleFile());
        writeAll(in("c.dat"), exampleFile());
        QVERIFY(recentLogItems().isEmpty());
        openLog(in("a&b.dat"));
        logOneEvent();
        prompts->answers << UserPrompts::Answer::Yes; // overwrite
        saveLogAs(in("b.dat"));
        dropFile(in("c.dat"));
        openLog(in("a&b.dat")); // again: it moves up, once
        QCOMPARE(recentLogItems(), (QStringList{u"&1 a&&b.dat"_s, u"&2 c.dat"_s, u"&3 b.dat"_s}));
        const QAction* second = recentLogAction(1);
        QCOMPARE(second->statusTip(), in("c.dat"));
        QCOMPARE(second->toolTip(), in("c.dat"));

        // Alt+F, 3: as Open does, the changes are offered first.
        logOneEvent();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(fileMenu()->isVisible());
        prompts->answers << UserPrompts::Answer::No;
        QTest::keyClick(fileMenu(), Qt::Key_3);
        QCOMPARE(prompts->questions.last(), u"Save changes to a&b.dat?"_s);
        QCOMPARE(form->windowTitle(), u"b.dat - Tarnby"_s);
        QCOMPARE(recentLogItems(), (QStringList{u"&1 b.dat"_s, u"&2 a&&b.dat"_s, u"&3 c.dat"_s}));

        // A log whose file has gone shows disabled, and can be taken out; Clear takes them all.
        QVERIFY(QFile::remove(in("c.dat")));
        QVERIFY(!recentLogAction(2)->isEnabled());
        QVERIFY(recentLogAction(0)->isEnabled());
        fileMenuAction(u"removeMissingLogs"_s)->trigger();
        QCOMPARE(recentLogItems(), (QStringList{u"&1 b.dat"_s, u"&2 a&&b.dat"_s}));
        QVERIFY(!fileMenuAction(u"removeMissingLogs"_s));

        // Kept between runs.
        QVERIFY(form->close());
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        QCOMPARE(recentLogItems(), (QStringList{u"&1 b.dat"_s, u"&2 a&&b.dat"_s}));
        fileMenuAction(u"clearRecentLogs"_s)->trigger();
        QVERIFY(recentLogItems().isEmpty());
        QVERIFY(form->close());
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        QVERIFY(recentLogItems().isEmpty());
    }

    void ctrlQQuitsAsExitDoes() {
        showAndSettle();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        logOneEvent();
        prompts->answers << UserPrompts::Answer::Cancel;
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(prompts->questions, QStringList{u"Save changes to Untitled?"_s});
        QVERIFY(form->isVisible());
        prompts->answers << UserPrompts::Answer::No;
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!form->isVisible());
    }

    void exportAsksOnceBeforeReplacingAFile() {
        logOneEvent();
        writeAll(path(QStringLiteral("replace.csv")), "old");
        prompts->fileChoices.enqueue(path(QStringLiteral("replace.csv")));
        prompts->answers.enqueue(UserPrompts::Answer::No);
        run(u"Export1"_s);
        QCOMPARE(prompts->questions,
                 QStringList{u"OK to overwrite %1"_s.arg(path(QStringLiteral("replace.csv")))});
        QCOMPARE(readAll(path(QStringLiteral("replace.csv"))), QByteArray("old"));

        prompts->fileChoices.enqueue(path(QStringLiteral("replace.csv")));
        prompts->answers.enqueue(UserPrompts::Answer::Yes);
        run(u"Export1"_s);
        QVERIFY(readAll(path(QStringLiteral("replace.csv"))).startsWith("Date,"));
    }

    void printPrintsTheReportOnThePrinterChosen() {
        logOneEvent();
        prompts->dialogScript.enqueue([this](QDialog& dialog) {
            auto& print = static_cast<QPrintDialog&>(dialog);
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(path(u"report.pdf"_s));
            return int(QDialog::Accepted);
        });
        run(u"PrintDlg1"_s);
        QVERIFY(readAll(path(u"report.pdf"_s)).startsWith("%PDF"));
        QVERIFY(prompts->errors.isEmpty());
    }

    void printToFileProposesTheLogsNameInItsFolder() {
        writeAll(path(u"week1.dat"_s), exampleFile());
        openLog(path(u"week1.dat"_s));
        // A preview first gave the printer the job's title, with the log's path in it.
        prompts->dialogScript.enqueue([](QDialog&) { return int(QDialog::Rejected); });
        run(u"PrintPreview1"_s);
        QString proposed;
        prompts->dialogScript.enqueue([&proposed](QDialog& dialog) {
            if (auto* field = dialog.findChild<QLineEdit*>(u"filename"_s))
                proposed = field->text();
            return int(QDialog::Rejected);
        });
        run(u"PrintDlg1"_s);
        QCOMPARE(proposed, path(u"week1.pdf"_s));
    }

    void ctrlPPrintsWhileTiming() {
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        prompts->dialogScript.enqueue([](QDialog& dialog) {
            return qobject_cast<QPrintDialog*>(&dialog) ? int(QDialog::Rejected) : -1;
        });
        QTest::keyClick(listView(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(prompts->dialogsShown, 1);
        QVERIFY(form->isTiming());
    }

    /// Plays the user's part in the Preferences dialog: changes it, then OK or Cancel.

    void storedPreferencesShowAtStart() {
        Preferences stored;
        stored.defaultHourlyRate = Currency::fromDouble(12.5);
        stored.decimalPlaces = 3;
        stored.showHints = false;
        SettingsStore::write({WindowPlacement(), stored, {}, {}});
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        QCOMPARE(rateBox()->text(), u"12.500"_s);
        QCOMPARE(costLabel(), u"£0.000"_s);
        QVERIFY(!ToolTipSwitch::isEnabled());
        ToolTipSwitch::setEnabled(true);
    }

    void decimalPlacesReformatEveryRowAndSetNoModifiedFlag() {
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("25"));
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(10, 0)));
        prompts->fileChoices.enqueue(path(u"places.dat"_s));
        run(u"FileSaveAs1"_s);
        QVERIFY(!form->document().isModified());
        for (const auto& [places, rate] :
             {std::pair{4, u"25.0000"_s}, std::pair{0, u"25"_s}, std::pair{4, u"25.0000"_s}}) {
            answerPreferences(true, [p = places](QDialog& dialog) { setPlaces(dialog, p); });
            QCOMPARE(log().row(0).at(EventColumn::HourlyRate), rate);
        }
        QCOMPARE(rateBox()->text(), u"25.0000"_s); // the working event's rate
        QCOMPARE(elapsedLabel(), u"00:00:00"_s);
        QCOMPARE(totalCost(), u"£25.0000"_s);
        QVERIFY(!form->document().isModified());
    }

    void aNewNameAloneLeavesTheLogAndItsHistoryAsTheyWere() {
        // Re-formatting the rows would re-price any row not priced at its shown rate, and start
        // the change history afresh: a name alone does neither.
        showWithTheListFocused();
        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), u"25.125"_s);
        stopAt(QDateTime(QDate(2004, 3, 12), QTime(11, 0)));
        const EventRow logged = log().row(0);
        const QString total = totalCost();
        answerPreferences(true, [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"edYourName"_s)->setText(u"Zoë Baker"_s);
        });
        QCOMPARE(log().row(0), logged);
        QCOMPARE(totalCost(), total);
        listView()->setFocus();
        QVERIFY(action(u"EditUndo1"_s)->isEnabled());
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(log().rowCount(), 0);
    }

    void cancelInPreferencesChangesNothing() {
        logOneEvent();
        answerPreferences(false, [](QDialog& dialog) {
            setPlaces(dialog, 4);
            dialog.findChild<QCheckBox*>(u"ShowHints1"_s)->setChecked(false);
        });
        QCOMPARE(log().row(0).at(EventColumn::HourlyRate), u"10.00"_s);
        QVERIFY(ToolTipSwitch::isEnabled());
    }

    void aNegativeDefaultRateIsOfferedByNewAndRefusedByStart() {
        answerPreferences(true, [](QDialog& dialog) {
            dialog.findChild<CalculatorEdit*>(u"cbtnDefaultHourlyRate"_s)->setText(u"-5"_s);
        });
        run(u"New1"_s);
        QCOMPARE(rateBox()->text(), u"-5.00"_s);
        startButton()->click();
        QVERIFY(!form->isTiming());
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text, StringTable::negativeRate());
    }

    // A damaged setting would open a window 2147483647 pixels wide, and the close would store
    // that again: it opens as at the first start, and its real size is what is kept.
    void aStoredSizeNoScreenHoldsIsNeverWrittenBack() {
        constexpr int largest = std::numeric_limits<int>::max();
        SettingsStore::write({WindowPlacement{0, 0, largest, largest}, Preferences(), {}, {}});
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        showAndSettle();
        const QRect screen = form->screen()->availableGeometry();
        QVERIFY(form->width() <= screen.width() && form->height() <= screen.height());
        QVERIFY(form->close());
        const WindowPlacement stored = SettingsStore::read().settings.window;
        QVERIFY2(stored.width <= screen.width() && stored.height <= screen.height(),
                 qPrintable(u"%1 x %2"_s.arg(stored.width).arg(stored.height)));
    }

    // A total that cannot be added up says so in its panel, as the command line says it of the
    // same log, never a figure such as the 00:00:00 or £0.00 it started from; it is reported
    // once, not at every change while it lasts.
    void aTotalThatCannotBeAddedSaysSoInItsPanel_data() {
        QTest::addColumn<QByteArray>("elapsed");
        QTest::addColumn<QByteArray>("rate");
        QTest::addColumn<QByteArray>("cost");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("total");
        QTest::newRow("a cost too large to add")
            << QByteArray("01:00:00") << QByteArray("x") << QByteArray("1E308") << u"11:00:00"_s
            << u"The amount 1e+308 is too large for a money value"_s;
        QTest::newRow("a time too long to count")
            << QByteArray("999999999999999:00:00") << QByteArray("40.00") << QByteArray("40.00")
            << u"The total time is too large to show"_s << u"£440.00"_s;
    }
    void aTotalThatCannotBeAddedSaysSoInItsPanel() {
        QFETCH(QByteArray, elapsed);
        QFETCH(QByteArray, rate);
        QFETCH(QByteArray, cost);
        QFETCH(QString, time);
        QFETCH(QString, total);
        QList<QByteArray> lines{"40.00"};
        for (int event = 0; event < 11; ++event) {
            const bool odd = event == 5;
            lines << "12/03/2004"
                  << "\t09:00:00"
                  << "\t10:00:00"
                  << "\t" + (odd ? elapsed : QByteArray("01:00:00"))
                  << "\t" + (odd ? rate : QByteArray("40.00"))
                  << "\t" + (odd ? cost : QByteArray("40.00")) << "\tMeeting";
        }
        writeAll(path(u"odd.dat"_s), dataFile(lines));
        openLog(path(u"odd.dat"_s));
        QCOMPARE(log().rowCount(), 11);
        QCOMPARE(totalTime(), time);
        QCOMPARE(totalCost(), total);
        QCOMPARE(prompts->errors.size(), 1);

        showWithTheListFocused();
        const auto deleteRow = [&](int row) {
            listView()->selectionModel()->clearSelection();
            selectRow(row);
            QTest::keyClick(listView(), Qt::Key_Delete);
        };
        deleteRow(0);
        QCOMPARE(totalTime().startsWith(u"The"_s), time.startsWith(u"The"_s));
        QCOMPARE(totalCost().startsWith(u"The"_s), total.startsWith(u"The"_s));
        QCOMPARE(prompts->errors.size(), 1);
        deleteRow(4); // the odd one
        QCOMPARE(totalTime(), u"09:00:00"_s);
        QCOMPARE(totalCost(), u"£360.00"_s);
        QCOMPARE(prompts->errors.size(), 1);
    }

    void closingWritesTheSettingsAndAFailedWriteStillCloses() {
        answerPreferences(true, [](QDialog& dialog) { setPlaces(dialog, 3); });
        QVERIFY(form->close());
        QCOMPARE(SettingsStore::read().settings.preferences.decimalPlaces, 3);
        QVERIFY(prompts->errors.isEmpty());

        // A file where the settings folder should be: nothing can be written there.
        writeAll(path(u"not-a-folder"_s), "x");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(u"not-a-folder"_s));
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        QVERIFY(form->close());
        QCOMPARE(prompts->errors.size(), 1);
    }

    void exportWritesTheRowsAndChangesNothing() {
        logOneEvent();
        prompts->fileChoices.enqueue(path(QStringLiteral("week.csv")));
        run(u"Export1"_s);
        QCOMPARE(prompts->fileDialogs[0].title, QStringLiteral("Export"));
        QCOMPARE(prompts->fileDialogs[0].defaultSuffix, QStringLiteral("csv"));
        QCOMPARE(readAll(path(QStringLiteral("week.csv"))),
                 QByteArray(
                     "Date,Start,End,Elapsed,Rate,Cost,Comments\r\n"
                     "\"12/03/"
                     "2004\",\"09:00:00\",\"10:00:00\",\"01:00:00\",\"10.00\",\"10.00\",\"\"\r\n"));
        QVERIFY(form->document().isModified());
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled - Tarnby"));
        QVERIFY(action(u"Export1"_s)->isEnabled());

        prompts->fileChoices.enqueue(path(QStringLiteral("no/such/folder/week.csv")));
        run(u"Export1"_s);
        QCOMPARE(prompts->errors.size(), 1);
        QVERIFY(prompts->errors[0].startsWith(QStringLiteral("Cannot create file \"")));
    }

    void deleteRemovesTheSelectedRowsAndSelectsTheNext_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::addColumn<QString>("cost");
        QTest::newRow("one row") << QList<int>{1} << u"ACD"_s << QList<int>{1} << u"£13.00"_s;
        QTest::newRow("rows apart") << QList<int>{2, 0} << u"BD"_s << QList<int>{0} << u"£10.00"_s;
        QTest::newRow("the last rows")
            << QList<int>{2, 3} << u"AB"_s << QList<int>{1} << u"£3.00"_s;
        QTest::newRow("every row") << QList<int>{0, 1, 2, 3} << u""_s << QList<int>{} << u"£0.00"_s;
    }
    void deleteRemovesTheSelectedRowsAndSelectsTheNext() {
        QFETCH(QList<int>, selected);
        QFETCH(QString, left);
        QFETCH(QList<int>, selectedAfter);
        QFETCH(QString, cost);
        loadFourRows();
        showWithTheListFocused();
        clickRows(selected);
        QVERIFY(action(u"DeleteEvent1"_s)->isEnabled());
        QTest::keyClick(listView(), Qt::Key_Delete);
        QCOMPARE(rowNames(), left);
        QCOMPARE(selectedRows(), selectedAfter);
        QCOMPARE(totalCost(), cost);
        QCOMPARE(totalTime(), u"0%1:00:00"_s.arg(left.size()));
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
        QVERIFY(prompts->questions.isEmpty()); // Undo takes it back
    }

    void deleteWaitsForTheListAndARow() {
        loadFourRows();
        showWithTheListFocused();
        QVERIFY(!action(u"DeleteEvent1"_s)->isEnabled()); // nothing selected
        selectRow(0);
        QVERIFY(action(u"DeleteEvent1"_s)->isEnabled());
        rateBox()->setFocus();
        QVERIFY(!action(u"DeleteEvent1"_s)->isEnabled());
        rateBox()->selectAll();
        QTest::keyClick(rateBox(), Qt::Key_Delete); // the key deletes text there
        QCOMPARE(rateBox()->text(), QString());
        QCOMPARE(log().rowCount(), 4);
    }

    void ctrlZUndoesTheLogInTheListAndTheTextInTheRateBox() {
        loadFourRows();
        showWithTheListFocused();
        selectRow(0);
        QTest::keyClick(listView(), Qt::Key_Delete);
        QCOMPARE(rowNames(), u"BCD"_s);
        QVERIFY(action(u"EditUndo1"_s)->isEnabled());
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo Delete Event"_s);

        // In the rate box the same keys and menu items work on its text; the log stays.
        rateBox()->setFocus();
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo"_s);
        QVERIFY(!action(u"EditUndo1"_s)->isEnabled());
        rateBox()->end(false); // coming in selected the rate; type after it instead
        QTest::keyClicks(rateBox(), u"5"_s);
        QCOMPARE(rateBox()->text(), u"0.005"_s);
        QTest::keyClick(rateBox(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rateBox()->text(), u"0.00"_s);
        QTest::keyClicks(rateBox(), u"7"_s);
        action(u"EditUndo1"_s)->trigger();
        QCOMPARE(rateBox()->text(), u"0.00"_s);
        QCOMPARE(rowNames(), u"BCD"_s);

        listView()->setFocus();
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowNames(), u"ABCD"_s);
        QCOMPARE(selectedRows(), QList<int>{0});
        QCOMPARE(totalCost(), u"£15.00"_s);
        QVERIFY(!form->document().isModified()); // back to the file as it was opened
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        QCOMPARE(action(u"EditRedo1"_s)->text(), u"&Redo Delete Event"_s);

        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(rowNames(), u"BCD"_s);
        QVERIFY(form->document().isModified());
        QVERIFY(action(u"Save1"_s)->isEnabled());
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(listView(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rowNames(), u"BCD"_s);
        QCOMPARE(totalCost(), u"£14.00"_s);
    }

    void theMenuBarUsedFromTheKeyboardLeavesTheCommandsOnTheFocusedWidget() {
        loadFourRows();
        showWithTheListFocused();
        selectRow(0);
        QTest::keyClick(listView(), Qt::Key_Delete);
        form->menuBar()->setFocus(Qt::MenuBarFocusReason); // as Alt+E does
        QVERIFY(action(u"EditUndo1"_s)->isEnabled());
        QVERIFY(action(u"DeleteEvent1"_s)->isEnabled());
        action(u"EditUndo1"_s)->trigger();
        QCOMPARE(rowNames(), u"ABCD"_s);

        rateBox()->setFocus();
        QTest::keyClicks(rateBox(), u"5"_s);
        form->menuBar()->setFocus(Qt::MenuBarFocusReason);
        QVERIFY(action(u"EditUndo1"_s)->isEnabled());
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo"_s);
        action(u"EditUndo1"_s)->trigger();
        QCOMPARE(rateBox()->text(), u"0.00"_s);
        QCOMPARE(rowNames(), u"ABCD"_s);
    }

    void undoTakesBackAddingAndEditing() {
        showWithTheListFocused();
        logOneEvent();
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo Add Event"_s);
        selectRow(0);
        answerEventDialog(true, [](EditEventDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"edtComments"_s)->setText(u"edited"_s);
        });
        run(u"EditEvent1"_s);
        QCOMPARE(rowNames(), u"edited"_s);
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo Edit Event"_s);

        action(u"EditUndo1"_s)->trigger();
        QCOMPARE(rowNames(), QString());
        QCOMPARE(log().rowCount(), 1);
        action(u"EditUndo1"_s)->trigger();
        QCOMPARE(log().rowCount(), 0);
        QCOMPARE(totalCost(), u"£0.00"_s);
        QVERIFY(!form->document().rowsModified());
        rateBox()->setText(u"0.00"_s); // and the rate typed back: nothing is left to save
        QVERIFY(!form->document().isModified());
        QVERIFY(!action(u"Save1"_s)->isEnabled());
        listView()->setFocus();
        QVERIFY(!action(u"EditUndo1"_s)->isEnabled());
        QCOMPARE(action(u"EditUndo1"_s)->text(), u"&Undo"_s);
    }

    void resetsStartAFreshHistory_data() {
        QTest::addColumn<QString>("reset");
        QTest::addColumn<int>("rows");
        QTest::newRow("new") << u"new"_s << 0;
        QTest::newRow("open") << u"open"_s << 2;
        QTest::newRow("dropped file") << u"drop"_s << 2;
    }
    void resetsStartAFreshHistory() {
        QFETCH(QString, reset);
        QFETCH(int, rows);
        writeAll(path(u"example.dat"_s), exampleFile());
        showWithTheListFocused();
        logOneEvent();
        prompts->answers.enqueue(UserPrompts::Answer::No);
        if (reset == u"new")
            run(u"New1"_s);
        else if (reset == u"open")
            openLog(path(u"example.dat"_s));
        else
            dropFile(path(u"example.dat"_s));
        listView()->setFocus();
        QVERIFY(!action(u"EditUndo1"_s)->isEnabled());
        QTest::keyClick(listView(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(log().rowCount(), rows);
        QVERIFY(!form->document().isModified());
    }

    void copyPutsTheSelectedRowsOnTheClipboardAsTheExportWritesThem() {
        loadRows({{u"03/02/2005"_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s, u"40.00"_s,
                   u"60.00"_s, uR"(Site visit, "north" wing)"_s},
                  {u"03/02/2005"_s, u"10:30:00"_s, u"11:00:00"_s, u"00:30:00"_s, u"40.00"_s,
                   u"20.00"_s, u"skipped"_s},
                  {u"03/02/2005"_s, u"11:15:00"_s, u"11:45:20"_s, u"00:30:20"_s, u"40.00"_s,
                   u"20.22"_s, u""_s}});
        showWithTheListFocused();
        clickRows({0, 2});
        QVERIFY(action(u"EditCopy1"_s)->isEnabled());
        QTest::keyClick(listView(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 u"Date\tStart\tEnd\tElapsed\tRate\tCost\tComments\r\n"
                 "\"03/02/2005\"\t\"09:00:00\"\t\"10:30:00\"\t\"01:30:00\"\t\"40.00\"\t\"60.00\"\t"
                 "\"Site visit, \"\"north\"\" wing\"\r\n"
                 "\"03/02/2005\"\t\"11:15:00\"\t\"11:45:20\"\t\"00:30:20\"\t\"40.00\"\t\"20.22\"\t"
                 "\"\"\r\n"_s);
        QVERIFY(!form->document().isModified());
    }

    void aDoubleClickEditsTheRowClickedAmongSeveralSelected() {
        loadFourRows();
        showWithTheListFocused();
        clickRows({0, 2});
        QCOMPARE(selectedRows(), (QList<int>{0, 2}));
        QString shown;
        answerEventDialog(true, [&shown](EditEventDialog& dialog) {
            auto* comments = dialog.findChild<QLineEdit*>(u"edtComments"_s);
            shown = comments->text();
            comments->setText(u"d"_s);
        });
        // A double click with Ctrl, which is a click and then the double-click event, keeps the
        // rows selected before.
        QTest::mouseClick(listView()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          rowCentre(3));
        QTest::mouseDClick(listView()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                           rowCentre(3));
        QCOMPARE(selectedRows(), (QList<int>{0, 2, 3}));
        QCOMPARE(shown, u"D"_s);
        QCOMPARE(rowNames(), u"ABCd"_s);
    }

    void theRowsContextMenuOffersAddEditDeleteAndCopyWhenIdle() {
        loadFourRows();
        showWithTheListFocused();
        clickRows({1});
        auto* popup = child<QMenu>(u"eventListMenu"_s);
        emit listView()->customContextMenuRequested(rowCentre(1));
        QVERIFY(popup->isVisible());
        QStringList names;
        for (QAction* item : popup->actions()) {
            names << item->objectName();
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
        }
        QCOMPARE(names,
                 (QStringList{u"EditEvent1"_s, u"AddEvent1"_s, u"DeleteEvent1"_s, u"EditCopy1"_s}));
        popup->hide();

        // Below the rows too, for Add Event.
        emit listView()->customContextMenuRequested(
            QPoint(5, listView()->viewport()->height() - 5));
        QVERIFY(popup->isVisible());
        QVERIFY(action(u"AddEvent1"_s)->isEnabled());
        popup->hide();

        answerEventDialog(true, [](EditEventDialog& dialog) {
            dialog.findChild<QLineEdit*>(u"edtComments"_s)->setText(u"b"_s);
        });
        action(u"EditEvent1"_s)->trigger();
        QCOMPARE(rowNames(), u"AbCD"_s);

        startAt(QDateTime(QDate(2004, 3, 12), QTime(9, 0)), QStringLiteral("10"));
        emit listView()->customContextMenuRequested(rowCentre(1));
        QVERIFY(!popup->isVisible());
    }

    void resizeGivesExtraWidthToCommentsAndHints_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("comments");
        QTest::addColumn<int>("panel");
        QTest::newRow("minimum") << 404 << 120 << 400;
        QTest::newRow("design width") << 600 << 120 << 400;
        QTest::newRow("one more") << 601 << 121 << 401;
        QTest::newRow("wide") << 1000 << 520 << 800;
    }
    void resizeGivesExtraWidthToCommentsAndHints() {
        QFETCH(int, width);
        QFETCH(int, comments);
        QFETCH(int, panel);
        const auto widths = MainWindow::resizeWidths(width);
        QCOMPARE(widths.commentsColumn, comments);
        QCOMPARE(widths.hintPanel, panel);

        // The real window, resized, gives the Comments column its share of the width.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const double scale = DesignMetrics::scale(*form);
        const int frameExtra = form->frameGeometry().width() - form->width();
        form->resize(
            std::max(form->minimumWidth(), DesignMetrics::scaled(scale, width) - frameExtra),
            form->height());
        QCoreApplication::processEvents();
        const int outerDesign = qRound(form->frameGeometry().width() / scale);
        const int designed =
            DesignMetrics::scaled(scale, MainWindow::resizeWidths(outerDesign).commentsColumn);
        const int least = DesignMetrics::scaled(scale, MainWindow::resizeWidths(0).commentsColumn);
        int others = 0;
        for (int column = 0; column < EventColumn::Comments; ++column)
            others += listView()->columnWidth(column);
        const int room = listView()->viewport()->width() - others;
        const int commentsWidth = listView()->columnWidth(EventColumn::Comments);
        if (designed <= room) {
            QCOMPARE(commentsWidth, designed); // the design's share of the window
        } else {
            // The desktop's font made the other columns wider than designed: Comments gives way,
            // down to its designed width.
            QCOMPARE(commentsWidth, std::max(least, room));
        }
        // Wherever Comments fits at its designed width, the rows show whole, with no sideways
        // scroll bar.
        if (least <= room)
            QTRY_VERIFY(!listView()->horizontalScrollBar()->isVisible());
    }

    // Summary opens one window beside the main one, raised when given again, and adds up the
    // days the list is filtered to.
    void summaryIsOneWindowThatAddsUpTheDaysOfTheList() {
        loadFourRows(); // 12/03/2004, an hour each, costing 1, 2, 4 and 8
        clock->set(QDateTime(QDate(2004, 3, 20), QTime(9, 0)));
        run(u"Summary1"_s);
        QList<SummaryWindow*> windows = form->findChildren<SummaryWindow*>();
        QCOMPARE(windows.size(), 1);
        SummaryWindow* summary = windows.constFirst();
        QVERIFY(summary->isVisible());
        QVERIFY(summary->isWindow());
        const auto table = [summary] {
            const QAbstractItemModel* model = summary->findChild<QTableView*>()->model();
            QStringList lines;
            for (int row = 0; row < model->rowCount(); ++row)
                lines << model->index(row, 0).data().toString() + u'|' +
                             model->index(row, 3).data().toString();
            return lines;
        };
        QTRY_COMPARE(table(), (QStringList{u"March 2004|£15.00"_s, u"Total|£15.00"_s}));

        auto* days = child<QComboBox>(u"daysBox"_s);
        const auto pickDays = [days](const QString& text) {
            days->setCurrentIndex(days->findText(text));
            emit days->activated(days->currentIndex());
        };
        pickDays(u"Last month"_s);
        QTRY_VERIFY(table().isEmpty());
        pickDays(u"This month"_s);
        QTRY_COMPARE(table(), (QStringList{u"March 2004|£15.00"_s, u"Total|£15.00"_s}));

        summary->close();
        run(u"Summary1"_s);
        QCOMPARE(form->findChildren<SummaryWindow*>(), windows);
        QVERIFY(summary->isVisible());
    }
};

TARNBY_TEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
