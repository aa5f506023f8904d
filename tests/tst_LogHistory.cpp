// Undo and redo of changes to the log, against the document, without any window.
#include "TestFormats.h"
#include "TestRunner.h"
#include "TestTimes.h"
#include "core/DecimalPlacesChange.h"
#include "core/LogDocument.h"
#include "core/LogFile.h"
#include "history/LogHistory.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/// One step of a script and what the log shows after it. Events are named by a letter, which is
/// their comment; event X lasts an hour at a rate of its own, so the totals tell which events
/// the log holds.
struct Step {
    // A verb and its arguments split on spaces: "add A", "edit 0 E", "delete 2 0", "decimals 3",
    // "round 0", or a bare verb such as "undo", "save" or "open".
    QString action;
    // The comment letters of the log's rows in order, so "BD" means two rows, B then D.
    QString rows;
    bool modified = false;
    QString undoText; // empty: nothing to undo
    // Rows the history call returned for selection; steps that go to the document rather than the
    // history expect an empty list.
    QList<int> selected;
};
using Steps = QList<Step>;

// A power of two per letter: A is 1, B is 2, C is 4, D is 8, E is 16. Each set of distinct letters
// sums to its own total, so rows ABD must cost 1 + 2 + 8 = 11.
double rateOf(QChar name) {
    return double(1 << (name.unicode() - u'A'));
}

// The event runs from at(9) to at(10), the one hour the totals check relies on: n rows give n/24
// elapsed days.
WorkingEvent eventNamed(QChar name) {
    return {Currency::fromDouble(rateOf(name)), at(9), at(10)};
}

} // namespace

// Lets QTest::addColumn<Steps> and QFETCH carry a whole script in one data column.
Q_DECLARE_METATYPE(Steps)

class TestLogHistory : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void undoAndRedo_data();
    void undoAndRedo();
    void anUnsavedLogNeverLooksSavedWhenEveryRowIsReplaced_data();
    void anUnsavedLogNeverLooksSavedWhenEveryRowIsReplaced();
};

// Each row is one script run on a fresh document; undoText is the text of the change the next undo
// would take back.
void TestLogHistory::undoAndRedo_data() {
    QTest::addColumn<Steps>("steps");
    QTest::newRow("add, undo all, redo all")
        << Steps{{u"add A"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"add B"_s, u"AB"_s, true, u"Add Event"_s, {1}},
                 {u"undo"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"undo"_s, u""_s, false, u""_s, {}},
                 {u"undo"_s, u""_s, false, u""_s, {}},
                 {u"redo"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"redo"_s, u"AB"_s, true, u"Add Event"_s, {1}},
                 {u"redo"_s, u"AB"_s, true, u"Add Event"_s, {}}};
    // Rows are deleted as listed, out of order. The undo brings back 0 and 2, selects both, and
    // reaches the saved state again.
    QTest::newRow("delete rows apart, undo back to the save")
        << Steps{{u"add A"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"add B"_s, u"AB"_s, true, u"Add Event"_s, {1}},
                 {u"add C"_s, u"ABC"_s, true, u"Add Event"_s, {2}},
                 {u"add D"_s, u"ABCD"_s, true, u"Add Event"_s, {3}},
                 {u"save"_s, u"ABCD"_s, false, u"Add Event"_s, {}},
                 {u"delete 2 0"_s, u"BD"_s, true, u"Delete Events"_s, {0}},
                 {u"undo"_s, u"ABCD"_s, false, u"Add Event"_s, {0, 2}},
                 {u"redo"_s, u"BD"_s, true, u"Delete Events"_s, {0}}};
    // Row 7 does not exist, so "delete 0 7" removes one row under the singular text. Deleting from
    // the empty log adds no change, so one undo goes straight back to A.
    QTest::newRow("delete neighbours and the last row")
        << Steps{{u"add A"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"add B"_s, u"AB"_s, true, u"Add Event"_s, {1}},
                 {u"add C"_s, u"ABC"_s, true, u"Add Event"_s, {2}},
                 {u"delete 1 2"_s, u"A"_s, true, u"Delete Events"_s, {0}},
                 {u"delete 0 7"_s, u""_s, true, u"Delete Event"_s, {}},
                 {u"delete 0"_s, u""_s, true, u"Delete Event"_s, {}},
                 {u"undo"_s, u"A"_s, true, u"Delete Events"_s, {0}},
                 {u"undo"_s, u"ABC"_s, true, u"Add Event"_s, {1, 2}}};
    // A redo that lands on the saved state marks the log unmodified again.
    QTest::newRow("edit, save, undo past the save")
        << Steps{{u"add A"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"add B"_s, u"AB"_s, true, u"Add Event"_s, {1}},
                 {u"save"_s, u"AB"_s, false, u"Add Event"_s, {}},
                 {u"edit 0 E"_s, u"EB"_s, true, u"Edit Event"_s, {0}},
                 {u"save"_s, u"EB"_s, false, u"Edit Event"_s, {}},
                 {u"undo"_s, u"AB"_s, true, u"Add Event"_s, {0}},
                 {u"redo"_s, u"EB"_s, false, u"Edit Event"_s, {0}}};
    // Once a change follows an undo past the save, the saved state can no longer be reached, so
    // undoing to an empty log still leaves it modified.
    QTest::newRow("a change after undo drops the redo and the saved state")
        << Steps{{u"add A"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"save"_s, u"A"_s, false, u"Add Event"_s, {}},
                 {u"undo"_s, u""_s, true, u""_s, {}},
                 {u"add B"_s, u"B"_s, true, u"Add Event"_s, {0}},
                 {u"redo"_s, u"B"_s, true, u"Add Event"_s, {}},
                 {u"undo"_s, u""_s, true, u""_s, {}}};
    // After "new", undo does nothing, and undoing B returns to the empty, unmodified log.
    QTest::newRow("a new log starts a fresh history")
        << Steps{{u"add A"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"new"_s, u""_s, false, u""_s, {}},
                 {u"undo"_s, u""_s, false, u""_s, {}},
                 {u"add B"_s, u"B"_s, true, u"Add Event"_s, {0}},
                 {u"undo"_s, u""_s, false, u""_s, {}}};
    // Opening reads back the saved A, dropping the unsaved B along with its history.
    QTest::newRow("an opened file starts a fresh history")
        << Steps{{u"add A"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"save"_s, u"A"_s, false, u"Add Event"_s, {}},
                 {u"add B"_s, u"AB"_s, true, u"Add Event"_s, {1}},
                 {u"open"_s, u"A"_s, false, u""_s, {}}};
    // Re-formatting keeps the log modified and leaves nothing to undo. Re-formatting a saved log
    // leaves it unmodified.
    QTest::newRow("re-formatting keeps the log unsaved and starts a fresh history")
        << Steps{{u"add A"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"decimals 3"_s, u"A"_s, true, u""_s, {}},
                 {u"add B"_s, u"AB"_s, true, u"Add Event"_s, {1}},
                 {u"undo"_s, u"A"_s, true, u""_s, {0}},
                 {u"save"_s, u"A"_s, false, u""_s, {}},
                 {u"decimals 2"_s, u"A"_s, false, u""_s, {}}};
    // After a restore, undoing back to the restore point still shows unsaved changes.
    QTest::newRow("a restored log stays unsaved, whatever is undone")
        << Steps{{u"add A"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"save"_s, u"A"_s, false, u"Add Event"_s, {}},
                 {u"restore"_s, u"A"_s, true, u""_s, {}},
                 {u"add B"_s, u"AB"_s, true, u"Add Event"_s, {1}},
                 {u"undo"_s, u"A"_s, true, u""_s, {0}},
                 {u"save"_s, u"A"_s, false, u""_s, {}}};
    // Rounding is one change that selects every row, and undoing it reaches the saved state again.
    QTest::newRow("rounding the log is one change that undo takes back")
        << Steps{{u"add A"_s, u"A"_s, true, u"Add Event"_s, {0}},
                 {u"add B"_s, u"AB"_s, true, u"Add Event"_s, {1}},
                 {u"save"_s, u"AB"_s, false, u"Add Event"_s, {}},
                 {u"round 0"_s, u"AB"_s, true, u"Round the Log"_s, {0, 1}},
                 {u"undo"_s, u"AB"_s, false, u"Add Event"_s, {0, 1}},
                 {u"redo"_s, u"AB"_s, true, u"Round the Log"_s, {0, 1}},
                 {u"add C"_s, u"ABC"_s, true, u"Add Event"_s, {2}},
                 {u"undo"_s, u"AB"_s, true, u"Round the Log"_s, {1}}};
}

void TestLogHistory::undoAndRedo() {
    QFETCH(Steps, steps);
    // Every script uses the british() formats.
    LogDocument document(british());
    // The tester only reads the model, which it takes as a model it could change.
    QAbstractItemModelTester tester(const_cast<EventLogModel*>(&document.model()),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Changes made through the history become undoable. Calls made on the document directly (save,
    // open, reset, restore, decimals) bypass it.
    LogHistory history(document);
    // Lives in the shared temporary dir; each script's "open" reads what that script's "save"
    // wrote.
    const QString path = dir.filePath(u"log.dat"_s);

    for (const Step& step : steps) {
        const QStringList words = step.action.split(u' ');
        const QString& verb = words.first();
        QList<int> selected;
        if (verb == u"add")
            selected = history.addEvent(eventNamed(words.at(1).at(0)), at(10), words.at(1));
        else if (verb == u"edit")
            selected =
                history.editEvent(words.at(1).toInt(), eventNamed(words.at(2).at(0)), words.at(2));
        else if (verb == u"delete") {
            // Indices are passed as written, including ones past the end of the log.
            QList<int> rows;
            for (const QString& word : words.mid(1))
                rows.append(word.toInt());
            selected = history.deleteRows(rows);
        } else if (verb == u"undo")
            selected = history.undo();
        else if (verb == u"redo")
            selected = history.redo();
        else if (verb == u"save")
            document.saveAs(path);
        else if (verb == u"open")
            document.open(path);
        else if (verb == u"new")
            document.reset();
        else if (verb == u"restore")
            document.restore(LogFile::toBytes(document.rateText(), document.rows()), path,
                             u"journal"_s);
        else if (verb == u"decimals")
            document.setDecimalPlaces(words.at(1).toInt());
        else if (verb == u"round") {
            // The rounded rows are computed from the current rows and places before the places
            // change. The history records them as one change, and then the document takes the new
            // places.
            const int places = words.at(1).toInt();
            const DecimalPlacesChange change(document.rows(), document.decimalPlaces(), places,
                                             british());
            selected = history.roundLog(change.rows());
            document.setDecimalPlacesKeepingRows(places);
        } else
            QFAIL(qPrintable(u"unknown step "_s + step.action));

        // Holds the bytes that where points into for the checks below.
        const QByteArray action = step.action.toUtf8();
        const char* where = action.constData();
        QString shown;
        double cost = 0;
        // Rebuilds the letters and the expected cost from the comment column; each row's first
        // character names its rate.
        for (const EventRow& row : document.rows()) {
            shown += row.at(EventColumn::Comments);
            cost += rateOf(row.at(EventColumn::Comments).at(0));
        }
        QVERIFY2(shown == step.rows, (action + " shows " + shown.toUtf8()).constData());
        const LogDocument::Totals totals = document.totals();
        // Exact comparison works because sums of small powers of two are exact in a double.
        QVERIFY2(totals.cost == cost, where);
        // One hour per row, so elapsed days times 24 rounds to the row count.
        QVERIFY2(qRound(totals.elapsedDays * 24) == step.rows.size(), where);
        QVERIFY2(document.isModified() == step.modified, where);
        // Something can be undone exactly when the script names an undo text.
        QVERIFY2(history.stack().canUndo() == !step.undoText.isEmpty(), where);
        QVERIFY2(history.stack().undoText() == step.undoText, where);
        QVERIFY2(selected == step.selected, where);
    }
}

void TestLogHistory::anUnsavedLogNeverLooksSavedWhenEveryRowIsReplaced_data() {
    QTest::addColumn<QString>("replacement");
    QTest::newRow("re-formatted") << u"re-formatted"_s;
    QTest::newRow("restored") << u"restored"_s;
}

// Rows replaced whole while the log is unsaved leave it unsaved, and never saved for a moment
// on the way: the recovery journal would let the unsaved changes go.
void TestLogHistory::anUnsavedLogNeverLooksSavedWhenEveryRowIsReplaced() {
    // Runs once per kind of whole-row replacement, re-formatting or restore.
    QFETCH(QString, replacement);
    LogDocument document(british());
    LogHistory history(document);
    // Adding A and B and undoing B leaves the log modified, with a change on each side of the undo
    // stack.
    history.addEvent(eventNamed(u'A'), at(10), u"A"_s);
    history.addEvent(eventNamed(u'B'), at(10), u"B"_s);
    history.undo();
    // Created after the setup, so it counts only signals from the replacement.
    QSignalSpy modified(&document, &LogDocument::modifiedChanged);
    if (replacement == u"re-formatted")
        document.setDecimalPlaces(3);
    else
        document.restore(LogFile::toBytes(document.rateText(), document.rows()),
                         dir.filePath(u"log.dat"_s), u"journal"_s);
    // Not a single modifiedChanged, so the flag never drops to unmodified and rises again.
    QCOMPARE(modified.count(), 0);
    QVERIFY(document.isModified());
    // The replacement clears both undo and redo.
    QVERIFY(!history.stack().canUndo() && !history.stack().canRedo());
}

TARNBY_TEST_GUILESS_MAIN(TestLogHistory)
#include "tst_LogHistory.moc"
