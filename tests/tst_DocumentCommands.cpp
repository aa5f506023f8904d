/*
 * Runs DocumentCommands on a LogDocument, with ScriptedPrompts answering in place of dialogs. Each
 * test queues answers, choices and file names in the prompts, then runs a command. It then checks
 * the questions asked, the messages and beeps, the signals emitted, the document's rows and the
 * files on disk. Before every test, init builds a fresh temporary folder, document, prompts and
 * commands, in that order because commands takes the document and prompts by reference. After
 * every test, cleanup checks that the prompts were used as scripted. Helpers log a one-hour event
 * and write another program's save over the log file, for the changed-on-disk cases.
 */
#include "LogEditing.h"
#include "TestDoubles.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "VerifyPrompts.h"
#include "app/DocumentCommands.h"
#include "core/LogFile.h"
#include "core/LogFileReadError.h"
#include "core/StringTable.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

/// The file commands without a window: what they ask, what a Cancel leaves, what they write.
class TestDocumentCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Destroyed in the reverse order of declaration, so commands goes before the prompts and the
    // document it refers to.
    std::unique_ptr<LogDocument> document;
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<DocumentCommands> commands;

    // A file of that name inside this test's temporary folder.
    QString path(const QString& name) const { return dir->filePath(name); }
    void logAnEvent() {
        // Adds one row at rate 10 from 09:00 on 12 March 2004; 1/24 of a day later is 10:00, an
        // hour.
        const TDateTime nine =
            DateTimeConversion::fromQDateTime(QDateTime(QDate(2004, 3, 12), QTime(9, 0)));
        logEvent(*document, {Currency::fromDouble(10), nine, nine + 1 / 24.0}, nine);
    }

private slots:
    // Every test starts on a new untitled log with no queued prompts.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        document = std::make_unique<LogDocument>(british());
        prompts = std::make_unique<ScriptedPrompts>();
        commands = std::make_unique<DocumentCommands>(*document, *prompts);
    }
    // Checks that the prompts were used as scripted, for example that no queued answer was left
    // over.
    void cleanup() { verifyPromptsUsedAsScripted(*prompts); }

    void changesAreDroppedOnlyAfterAnExplicitNo_data() {
        QTest::addColumn<UserPrompts::Answer>("answer");
        // A null name means Save As is never asked; an empty name means it is asked and cancelled.
        QTest::addColumn<QString>("saveAs"); // the name chosen in Save As, if it is asked
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("saved");
        QTest::newRow("no") << UserPrompts::Answer::No << QString() << true << false;
        QTest::newRow("cancel") << UserPrompts::Answer::Cancel << QString() << false << false;
        QTest::newRow("yes, then a name")
            << UserPrompts::Answer::Yes << u"week.dat"_s << true << true;
        QTest::newRow("yes, then Cancel in Save As")
            << UserPrompts::Answer::Yes << u""_s << false << false;
    }
    void changesAreDroppedOnlyAfterAnExplicitNo() {
        QFETCH(UserPrompts::Answer, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, goOn);
        QFETCH(bool, saved);
        logAnEvent();
        prompts->answers << answer;
        // The null and empty cases differ here: for an empty name, a null QString is queued as the
        // Save As answer, which stands for Cancel.
        if (!saveAs.isNull())
            prompts->fileChoices << (saveAs.isEmpty() ? QString() : path(saveAs));
        QSignalSpy replaced(commands.get(), &DocumentCommands::logReplaced);

        // newLog returns whether it went on to replace the log.
        QCOMPARE(commands->newLog(), goOn);
        // The log was never saved, so the question names it Untitled.
        QCOMPARE(prompts->questions, QStringList{u"Save changes to Untitled?"_s});
        QCOMPARE(QFile::exists(path(u"week.dat"_s)), saved);
        // A new log only when the command went on; otherwise the event is still there.
        QCOMPARE(replaced.count(), goOn ? 1 : 0);
        QCOMPARE(document->rows().isEmpty(), goOn);
    }

    // An export named as the log's own file would replace the saved log while the log counts
    // as saved, and a close without a question would lose it: it is refused.
    void exportNeverReplacesTheLogsOwnFile() {
        logAnEvent();
        // Saves through the document directly, so the log's own file is week.dat.
        document->saveAs(path(u"week.dat"_s));
        QFile log(path(u"week.dat"_s));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray saved = log.readAll();
        log.close();
        // The export's file dialog answers with that same path.
        prompts->fileChoices << path(u"week.dat"_s);
        QVERIFY_THROWS_EXCEPTION(TarnbyError, commands->exportLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The log file's bytes are unchanged after the refused export.
        QCOMPARE(log.readAll(), saved);
    }
    void whatMustHappenBeforeReplacingCanCancelIt() {
        logAnEvent();
        // A hook that returns false stops both commands before anything else happens.
        commands->setBeforeReplacing([] { return false; });
        QVERIFY(!commands->newLog());
        QVERIFY(!commands->openDropped(path(u"any.dat"_s)));
        QCOMPARE(document->rows().size(), 1);
        QVERIFY(prompts->questions.isEmpty()); // not even the save question
    }

    void aFileThatIsNotALogIsRefusedAndChangesNothing() {
        logAnEvent();
        const QString foreign = path(u"notes.txt"_s);
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A line that does not read as a log.
        file.write("shopping list\r\n");
        file.close();
        // No to the save question, so the command goes on to read the file.
        prompts->answers << UserPrompts::Answer::No;
        QSignalSpy replaced(commands.get(), &DocumentCommands::logReplaced);
        commands->openFile(foreign);
        // The refusal gives one beep and one message that names the file.
        QCOMPARE(prompts->beeps, 1);
        const QList<ScriptedPrompts::Message> told = prompts->takeMessages();
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.front().text, StringTable::invalidFile().arg(foreign));
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(document->rows().size(), 1);
        // The folder is remembered for the next dialog all the same.
        QCOMPARE(commands->startFolder(), dir->path());
    }

    void rowsKeptAsWrittenAreToldOfOnce() {
        // Three rows whose amounts use a comma as the decimal mark.
        EventRows rows(3, {u"12/03/2004"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"45,75"_s,
                           u"45,75"_s, u""_s});
        // Rows 0 and 2 get rates that do not read as numbers; row 1 keeps a readable one.
        rows[0].set(EventColumn::HourlyRate, u"n/a"_s);
        rows[2].set(EventColumn::HourlyRate, u"?"_s);
        const QString name = path(u"week.dat"_s);
        LogFile::writeFile(name, u"45,75"_s, rows);
        QVERIFY(commands->openFile(name));
        QCOMPARE(document->rows().at(0).at(EventColumn::HourlyRate), u"n/a"_s);
        // The readable rate comes back as 45.75, with a point, in the British formats.
        QCOMPARE(document->rows().at(1).at(EventColumn::HourlyRate), u"45.75"_s);
        const QList<ScriptedPrompts::Message> told = prompts->takeMessages();
        QCOMPARE(told.size(), 1);
        // One warning covers both rows, giving their count rather than one message each.
        QCOMPARE(told.front().icon, UserPrompts::Icon::Warning);
        QCOMPARE(told.front().text,
                 u"2 events in \"%1\" have an hourly rate or cost that cannot be read as a number. "
                 "They are kept exactly as written and are not priced again; the totals leave out "
                 "any cost that cannot be read."_s.arg(name));

        // A log whose every amount reads is opened without a word.
        rows.removeFirst();
        // With the first and last rows gone, only the readable row is left.
        rows.removeLast();
        LogFile::writeFile(name, u"45,75"_s, rows);
        QVERIFY(commands->openFile(name));
        QVERIFY(prompts->messages.isEmpty());
    }

    void everyLogOpenedOrSavedWholeIsTold() {
        QSignalSpy used(commands.get(), &DocumentCommands::logFileUsed);
        // Collects the path from each logFileUsed signal so far and clears the spy, so each check
        // sees only the signals that came after the last one.
        const auto told = [&used] {
            QStringList paths;
            for (const QList<QVariant>& signal : std::as_const(used))
                paths << signal.at(0).toString();
            used.clear();
            return paths;
        };
        const QString week = path(u"week.dat"_s), other = path(u"other.dat"_s);
        logAnEvent();
        QVERIFY(commands->saveAsFile(week));
        logAnEvent();
        QVERIFY(commands->save());
        QVERIFY(commands->openFile(week));
        QVERIFY(commands->openDropped(week));
        prompts->fileChoices << other;
        QVERIFY(commands->saveAs());
        QVERIFY(commands->openAtStart(week, false));
        // One path for each of the six commands in order, with Save As choosing other.dat before
        // week.dat is opened again at start.
        QCOMPARE(told(), (QStringList{week, week, week, week, other, week}));

        // Nothing for a file that is no log, nor for one read only in part, which stays untitled.
        QFile foreign(path(u"notes.txt"_s));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("shopping list\r\n");
        foreign.close();
        commands->openFile(foreign.fileName());
        QCOMPARE(prompts->takeMessages().size(), 1); // that it is no log
        QFile partial(path(u"partial.dat"_s));
        QVERIFY(partial.open(QIODevice::WriteOnly));
        // A file with only the header line, read in part, which makes openFile throw.
        partial.write(StringTable::fileHeader.toLatin1() + "\r\n");
        partial.close();
        QVERIFY_THROWS_EXCEPTION(LogFileReadError, commands->openFile(partial.fileName()));
        QCOMPARE(told(), QStringList());
    }

    void dialogsStartInAFolderThatExists() {
        const QTemporaryDir home;
        // HOME points at an empty temporary folder for this test only.
        const QByteArray previousHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // The guard puts HOME back even when a failed check leaves the function early.
        const auto restoreHome = qScopeGuard([&] { qputenv("HOME", previousHome); });
        // Neither the folder last used nor the documents are there: the home folder.
        commands->setLastFolder(path(u"gone"_s));
        QCOMPARE(commands->startFolder(), home.path());
        // Once a Documents folder exists in the home folder, it is chosen over the home folder.
        QVERIFY(QDir(home.path()).mkdir(u"Documents"_s));
        QCOMPARE(commands->startFolder(), QDir(home.path()).filePath(u"Documents"_s));
        // A last folder that exists is chosen over both.
        commands->setLastFolder(dir->path());
        QCOMPARE(commands->startFolder(), dir->path());
    }

    // Another program (or another copy of Tarnby) saves the same log meanwhile.
    void anotherProgramSaves(const QString& name) {
        EventRows rows = document->rows();
        // The comment "theirs" marks the other program's row, so a test can tell whose save is on
        // disk.
        rows.append({u"13/03/2004"_s, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"10.00"_s,
                     u"10.00"_s, u"theirs"_s});
        LogFile::writeFile(name, u"10.00"_s, rows);
    }

    void saveAsksBeforeWritingOverAnotherProgramsSave_data() {
        // The choice is the index of the button pressed.
        QTest::addColumn<int>("choice"); // Overwrite, Save As, Cancel
        QTest::addColumn<bool>("ours");  // the file then holds our log
        QTest::newRow("overwrite") << 0 << true;
        QTest::newRow("save as another name") << 1 << false;
        QTest::newRow("cancel") << 2 << false;
    }
    void saveAsksBeforeWritingOverAnotherProgramsSave() {
        QFETCH(int, choice);
        QFETCH(bool, ours);
        const QString name = path(u"week.dat"_s);
        logAnEvent();
        QVERIFY(commands->saveAsFile(name));
        // Unchanged on disk: saved without a question.
        logAnEvent();
        // The file on disk still matches the last save, so no question is asked.
        QVERIFY(commands->save());
        QCOMPARE(prompts->questions.size(), 0);

        anotherProgramSaves(name);
        logAnEvent();
        // Choice 1 is Save As, which then takes mine.dat from the file dialog.
        prompts->choices << choice;
        if (choice == 1)
            prompts->fileChoices << path(u"mine.dat"_s);
        // Save reports failure only when the question is cancelled.
        QCOMPARE(commands->save(), choice != 2);
        QCOMPARE(prompts->questions.size(), 1);
        QVERIFY(prompts->questions.front().startsWith(
            u"The file \"%1\" has been changed on disk"_s.arg(name)));
        const EventRows onDisk = LogFile::readFile(name, british(), 2).rows;
        // The last row on disk is "theirs" unless our log overwrote it.
        QCOMPARE(onDisk.constLast().at(EventColumn::Comments) == u"theirs"_s, !ours);
        QCOMPARE(QFile::exists(path(u"mine.dat"_s)), choice == 1);
    }

    void aLogChangedOnDiskIsOfferedForReloadOncePerVersion() {
        const QString name = path(u"week.dat"_s);
        logAnEvent();
        QVERIFY(commands->saveAsFile(name));
        // The file is as the log last saved it, so nothing is offered.
        commands->offerReloadIfChanged();
        QCOMPARE(prompts->questions.size(), 0);

        // Kept: not asked again about that version, asked about the next.
        anotherProgramSaves(name);
        // Choice 1 keeps the log as it is; the second call sees the same version on disk and asks
        // nothing.
        prompts->choices << 1;
        commands->offerReloadIfChanged();
        commands->offerReloadIfChanged();
        QCOMPARE(prompts->questions.size(), 1);
        QCOMPARE(document->rows().size(), 1);

        anotherProgramSaves(name);
        // Choice 0 reloads the file, which replaces the log once.
        prompts->choices << 0;
        QSignalSpy replaced(commands.get(), &DocumentCommands::logReplaced);
        commands->offerReloadIfChanged();
        QCOMPARE(prompts->questions.size(), 2);
        QCOMPARE(replaced.count(), 1);
        // Two rows: our event, plus the row the other program added.
        QCOMPARE(document->rows().size(), 2);
        // The reloaded log counts as unmodified.
        QVERIFY(!document->isModified());
        // Read again, it is the log's version: no question, and Save writes without one.
        commands->offerReloadIfChanged();
        QVERIFY(commands->save());
        QCOMPARE(prompts->questions.size(), 2);
    }
};

TARNBY_TEST_MAIN(TestDocumentCommands)
#include "tst_DocumentCommands.moc"
