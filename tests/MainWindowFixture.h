#pragma once

#include "TestDoubles.h"
#include "TestFiles.h"
#include "TestFormats.h"
#include "VerifyPrompts.h"
#include "app/DesktopPresence.h"
#include "app/EventEditor.h"
#include "app/MainWindow.h"
#include "app/RecoveryOffers.h"
#include "app/TrayIcon.h"
#include "controls/CalculatorEdit.h"
#include "controls/CalculatorPopup.h"
#include "controls/DateEdit.h"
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

/// The main window as a first start makes it, with a clock, prompts and settings of the test's
/// own, and what the window tests do with it: load rows, time events, answer dialogs, run
/// commands as a user would, and end a run as a crash does. Each test class of the window
/// derives from it and calls setUp() and tearDown() from its init() and cleanup().
class MainWindowFixture : public QObject {
protected:
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<MainWindow> form;

    QLineEdit* rateBox() const {
        return form->findChild<CalculatorEdit*>(QStringLiteral("rateBox"))->edit();
    }
    /// Types `rate` over the rate box's text, as a user does: the log takes what is typed.
    void typeRate(const QString& rate) {
        rateBox()->selectAll();
        QTest::keyClick(rateBox(), Qt::Key_Delete);
        QTest::keyClicks(rateBox(), rate);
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
        writeFile(path(u"rows.dat"_s), LogFile::toBytes(u"0.00"_s, rows));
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
        typeRate(rate);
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
        writeFile(path(u"work.dat"_s), exampleFile());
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

    void setUp() {
        // Every test starts as a first start: settings of its own, in a folder of its own.
        settingsFolder = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder->path());
        clock = std::make_unique<ManualClock>();
        prompts = std::make_unique<ScriptedPrompts>();
        form = std::make_unique<MainWindow>(british(), *clock, *prompts);
        controller().setMonotonicClock(*clock);
    }
    void tearDown() {
        // Everything goes before the verdict, so that a failed test leaves no window behind.
        form.reset();
        journal.reset();
        if (prompts)
            verifyPromptsUsedAsScripted(*prompts);
        prompts.reset();
        clock.reset();
    }
};
