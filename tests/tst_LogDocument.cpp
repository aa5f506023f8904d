// The log document, the timing session and the row texts, without any window.
#include "LogEditing.h"
#include "TestFiles.h"
#include "TestFormats.h"
#include "TestRunner.h"
#include "TestTimes.h"
#include "core/Errors.h"
#include "core/EventRowFormat.h"
#include "core/LogDocument.h"
#include "core/LogFile.h"
#include "core/LogFileReadAhead.h"
#include "core/LogFileReadError.h"
#include "core/LongTask.h"
#include "core/TimingSession.h"

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Gives a time of day as a fraction of one day, the way TDateTime counts time. For example, 9:30
// is (9 * 60 + 30) / 1440 = 570 / 1440, about 0.396. A day number can be added to it, as the 15:00
// added to a date below.
TDateTime timeOfDay(int hour, int minute = 0) {
    return (hour * 60 + minute) / 1440.0;
}

// The WorkingEvent fields are filled in the order rate, start, end. The rate goes through
// Currency::fromDouble, so tests can write it as a plain number.
WorkingEvent eventOf(TDateTime start, TDateTime end, double rate) {
    return {Currency::fromDouble(rate), start, end};
}

// Runs the work at once, noting what it was called and how far its progress came.
class RecordingRunner final : public LongTaskRunner {
public:
    // Runs the work on the calling thread before returning. The title is noted before the work
    // runs, but the fraction only after the work returns. A piece of work that throws therefore
    // leaves a title with no fraction.
    void run(const QString& title, const std::function<void(TaskProgress&)>& work) override {
        TaskProgress progress;
        titles.append(title);
        work(progress);
        finalFractions.append(progress.fraction());
    }
    // One entry per call to run, in the order of the calls.
    QStringList titles;
    // The progress fraction each finished piece of work ended at. There is one entry per run that
    // returned without throwing.
    QList<double> finalFractions;
};

// The header line a log file begins with. The tests for broken files append a rate and part of a
// row to it.
const QByteArray fileStart = "Tarnby Data File - Play with this file at your PERIL\r\n";

} // namespace

// All test functions share one temporary folder. File names such as week.dat and broken.dat are
// reused, and each test that uses one writes it afresh before relying on its content.
class TestLogDocument : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void rowTextsOfAnEvent();
    void anEditDatesTheRowAnewOnlyOnAnotherDay_data();
    void anEditDatesTheRowAnewOnlyOnAnotherDay();
    void readingRulesOfARow_data();
    void readingRulesOfARow();
    void pricedEndKeepsASpanPricedBackwards();

    void timingSessionShowsOneMoment();

    void appendEditAndTotals();
    void nameComesFromThePath_data();
    void nameComesFromThePath();
    void savesAndOpensTheSameLog();
    void aLogFromOtherFormatsKeepsItsMoneyThroughASave();
    void filesAreReadAndWrittenThroughTheRunner();
    void readFailuresLeaveWhatWasRead_data();
    void readFailuresLeaveWhatWasRead();
    void aForeignFileChangesNothing();
    void openingTakesTheFileReadAhead_data();
    void openingTakesTheFileReadAhead();
    void whatReadingAheadThrowsComesWhenOpening();
    void decimalPlacesReformatEveryRow();

    void errorMapping();
};

// The event runs from 9:00 to 10:30, which is 1.5 hours at 25 an hour, so the cost is 37.50 at two
// decimal places. The date text comes from the moment given as the second argument.
void TestLogDocument::rowTextsOfAnEvent() {
    const EventRowFormat format(british(), 2);
    const EventRow row = format.newRow(eventOf(at(9), at(10, 30), 25), at(11), u"Design"_s);
    QCOMPARE(row, EventRow({u"12/03/2004"_s, u"09:00:00"_s, u"10:30:00"_s, u"01:30:00"_s,
                            u"25.00"_s, u"37.50"_s, u"Design"_s}));

    // An edit keeps the date and any texts beyond the seven columns.
    EventRow edited = row;
    // Adds an eighth text to check that writeEvent leaves texts past the seventh column in place.
    edited.append(u"extra");
    // The new span is 9:00 to 9:30 at 10 an hour, so 0.5 * 10 = 5.00. Start, end, elapsed time,
    // rate, cost and comment are rewritten.
    format.writeEvent(edited, eventOf(at(9), at(9, 30), 10), u"short"_s);
    QCOMPARE(edited, EventRow({u"12/03/2004"_s, u"09:00:00"_s, u"09:30:00"_s, u"00:30:00"_s,
                               u"10.00"_s, u"5.00"_s, u"short"_s, u"extra"_s}));
}

// The date text is rewritten only when the given day differs from the day the text reads as. Under
// en_US, 01/02/2003 reads as 2 January, so giving that same day keeps the zero-padded text. Giving
// 3 January writes the locale's own short form, 1/3/2003. An unreadable date is replaced only when
// a day is given.
void TestLogDocument::anEditDatesTheRowAnewOnlyOnAnotherDay_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QDate>("date"); // the day the edit gives; invalid for none
    QTest::addColumn<QString>("after");
    QTest::newRow("the same day, written otherwise")
        << u"en_US"_s << u"01/02/2003"_s << QDate(2003, 1, 2) << u"01/02/2003"_s;
    QTest::newRow("another day") << u"en_US"_s << u"01/02/2003"_s << QDate(2003, 1, 3)
                                 << u"1/3/2003"_s;
    QTest::newRow("across the year")
        << u"de_DE"_s << u"31.12.2026"_s << QDate(2027, 1, 1) << u"01.01.2027"_s;
    QTest::newRow("no day given") << u"en_GB"_s << u"01/02/2003"_s << QDate() << u"01/02/2003"_s;
    QTest::newRow("no date, none given")
        << u"en_GB"_s << u"not a date"_s << QDate() << u"not a date"_s;
    QTest::newRow("no date, a day given")
        << u"en_GB"_s << u"not a date"_s << QDate(2003, 2, 5) << u"05/02/2003"_s;
}

void TestLogDocument::anEditDatesTheRowAnewOnlyOnAnotherDay() {
    QFETCH(QString, locale);
    QFETCH(QString, written);
    QFETCH(QDate, date);
    const EventRowFormat format(formatsOf(locale), 2);
    // The row has six texts and no comment column. Only its date column is checked.
    EventRow row{written, u"09:00:00"_s, u"10:00:00"_s, u"01:00:00"_s, u"10.00"_s, u"10.00"_s};
    std::optional<TDateTime> day;
    if (date.isValid())
        day = DateTimeConversion::fromDate(date) + timeOfDay(15); // any time of that day
    format.writeEvent(row, eventOf(timeOfDay(9), timeOfDay(10), 10), u"c"_s, day);
    QTEST(row.at(EventColumn::Date), "after");
}

// These cases use a fallback of 8:00. An end that reads earlier than the start is moved to the
// next day: 23:00 to 01:00 gives an end of 25 hours. An unreadable end takes the fallback, 8:00,
// which is before a 9:00 start, so it also moves to 32 hours. An unreadable rate reads as 0. A
// one-text row has both times at the fallback, and they are equal, so the end does not move.
void TestLogDocument::readingRulesOfARow_data() {
    QTest::addColumn<EventRow>("row");
    QTest::addColumn<double>("startHours");
    QTest::addColumn<double>("endHours");
    QTest::addColumn<double>("rate");
    const TDateTime fallback = timeOfDay(8);
    Q_UNUSED(fallback)
    QTest::newRow("plain") << EventRow{u"d"_s, u"09:00:00"_s, u"10:30:00"_s, u""_s, u"25.00"_s}
                           << 9.0 << 10.5 << 25.0;
    QTest::newRow("end before the start is the next day")
        << EventRow{u"d"_s, u"23:00:00"_s, u"01:00:00"_s, u""_s, u"10"_s} << 23.0 << 25.0 << 10.0;
    QTest::newRow("unreadable start stands for the fallback")
        << EventRow{u"d"_s, u"n/a"_s, u"10:00:00"_s, u""_s, u"10"_s} << 8.0 << 10.0 << 10.0;
    QTest::newRow("unreadable end stands for the fallback, then the next day")
        << EventRow{u"d"_s, u"09:00:00"_s, u"??"_s, u""_s, u"x"_s} << 9.0 << 32.0 << 0.0;
    QTest::newRow("short row") << EventRow{u"d"_s} << 8.0 << 8.0 << 0.0;
}

void TestLogDocument::readingRulesOfARow() {
    QFETCH(EventRow, row);
    QFETCH(double, startHours);
    QFETCH(double, endHours);
    QFETCH(double, rate);
    // Every row is read with 8:00 as the fallback time.
    const WorkingEvent read = EventRowFormat(british(), 2).readEvent(row, timeOfDay(8));
    // Times are compared in whole minutes, days * 24 * 60, rounded. This keeps rounding error in
    // the fraction of a day from failing the comparison.
    QCOMPARE(qRound(read.startTime * 24 * 60), qRound(startHours * 60));
    QCOMPARE(qRound(read.endTime * 24 * 60), qRound(endHours * 60));
    QCOMPARE(read.hourlyRate.toDouble(), rate);
}

// The end, 9:00, is before the start, 10:00. The elapsed text decides which end is priced.
// "01:00:00" keeps the end as written, one hour before the start. "23:00:00" matches 10:00 to 9:00
// on the next day, so one day is added. An unreadable elapsed text is taken as the next day too.
void TestLogDocument::pricedEndKeepsASpanPricedBackwards() {
    const EventRowFormat format(british(), 2);
    const TDateTime start = timeOfDay(10), end = timeOfDay(9);
    QCOMPARE(format.pricedEnd(start, end, u"01:00:00"_s), end);       // priced as written
    QCOMPARE(format.pricedEnd(start, end, u"23:00:00"_s), end + 1.0); // across midnight
    QCOMPARE(format.pricedEnd(start, end, u"bad"_s), end + 1.0);
}

// British formats give the £ sign. From 9:00 to 10:30 is 01:30:00, and 1.5 * 25 = 37.50. Hours are
// not wrapped at a day: 25 hours shows as 25:00:00.
void TestLogDocument::timingSessionShowsOneMoment() {
    const TimingSession idle;
    QVERIFY(!idle.isRunning());
    const TimingSession session = TimingSession::started(at(9), Currency::fromDouble(25));
    QVERIFY(session.isRunning());
    QCOMPARE(session.elapsedText(at(10, 30), british()), u"01:30:00"_s);
    QCOMPARE(session.costText(at(10, 30), 2, british()), u"£37.50"_s);
    QCOMPARE(session.elapsedText(at(9) + 25 / 24.0, british()), u"25:00:00"_s);
    // A plain value: a copy is the same session.
    const TimingSession copy = session;
    QVERIFY(copy == session);
    // At 1e14 an hour over 1000 days, the cost would be 2.4e18. The test requires costText to
    // throw TarnbyError for it rather than return a text.
    QVERIFY_THROWS_EXCEPTION(TarnbyError, TimingSession::started(at(9), Currency::fromDouble(1e14))
                                              .costText(at(9) + 1000, 2, british()));
}

// The totals are 1.5 h * 25 + 0.5 h * 10 = 37.5 + 5 = 42.5, over 90 + 30 = 120 minutes.
// modifiedChanged is counted once for two appends, since the state changes only with the first
// one.
void TestLogDocument::appendEditAndTotals() {
    LogDocument document(british());
    QSignalSpy modified(&document, &LogDocument::modifiedChanged);
    logEvent(document, eventOf(at(9), at(10, 30), 25), at(11), u"one"_s);
    logEvent(document, eventOf(at(11), at(11, 30), 10), at(11), u"two"_s);
    QVERIFY(document.isModified());
    QCOMPARE(modified.count(), 1);
    QCOMPARE(document.totals().cost, 42.5);
    QCOMPARE(qRound(document.totals().elapsedDays * 24 * 60), 120);

    const WorkingEvent first = document.eventAt(0, 0);
    QCOMPARE(first.hourlyRate.toDouble(), 25.0);
    QCOMPARE(document.commentsAt(0), u"one"_s);
    // Changing the first event's rate to 10 makes its cost 1.5 * 10 = 15.00. The total becomes 15
    // + 5 = 20, and the date text written at logging stays.
    historyOf(document).editEvent(0, eventOf(first.startTime, first.endTime, 10), u"edited"_s);
    QCOMPARE(document.rows().at(0).at(EventColumn::Cost), u"15.00"_s);
    QCOMPARE(document.rows().at(0).at(EventColumn::Date), u"12/03/2004"_s);
    QCOMPARE(document.totals().cost, 20.0);
}

// Whether a log counts as untitled follows whether it has a path, not its name. A file called
// Untitled is titled, and a colon stays part of the name.
void TestLogDocument::nameComesFromThePath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("untitled");
    QTest::newRow("untitled") << QString() << u"Untitled"_s << true;
    QTest::newRow("a file named Untitled has a name")
        << u"/logs/Untitled"_s << u"Untitled"_s << false;
    QTest::newRow("a colon is part of the name") << u"/logs/10:30.dat"_s << u"10:30.dat"_s << false;
}

void TestLogDocument::nameComesFromThePath() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(bool, untitled);
    LogDocument document(british());
    // Only the file name of the path is used, placed in the temporary folder. With no path,
    // nothing is saved and the name "x" goes unused.
    const QString file = dir.filePath(path.isEmpty() ? u"x"_s : QFileInfo(path).fileName());
    if (!path.isEmpty())
        document.saveAs(file);
    QCOMPARE(document.displayName(), name);
    QCOMPARE(document.isUntitled(), untitled);
}

void TestLogDocument::savesAndOpensTheSameLog() {
    LogDocument document(british());
    document.setRateText(u"40.00"_s);
    logEvent(document, eventOf(at(9), at(10, 30), 25), at(11), u"one"_s);
    const QString path = dir.filePath(u"week.dat"_s);
    QSignalSpy renamed(&document, &LogDocument::pathChanged);
    // saveAs is expected to emit pathChanged exactly once and to leave the log unmodified.
    document.saveAs(path);
    QCOMPARE(renamed.count(), 1);
    QVERIFY(!document.isModified());

    LogDocument reopened(british());
    // Opening replaces the rate text, announced by one rateTextReplaced signal.
    QSignalSpy rate(&reopened, &LogDocument::rateTextReplaced);
    reopened.open(path);
    QCOMPARE(reopened.rows(), document.rows());
    QCOMPARE(reopened.rateText(), u"40.00"_s);
    QCOMPARE(rate.count(), 1);
    QCOMPARE(reopened.path(), path);
    QVERIFY(!reopened.isModified());

    // A second event is saved to the same path. A fresh document then reads both rows.
    logEvent(reopened, eventOf(at(12), at(13), 10), at(13), QString());
    reopened.save();
    LogDocument third(british());
    third.open(path);
    QCOMPARE(third.rows().size(), 2);

    // Put back from a recovery journal: the same log, belonging to its file, but not saved.
    LogDocument restored(british());
    historyOf(restored); // whose clean state says whether the rows are saved
    // The bytes come from LogFile::toBytes, in the same form as a saved file, with the log's path
    // and a journal name. Unlike open, restore leaves the log marked as modified.
    restored.restore(LogFile::toBytes(third.rateText(), third.rows()), path, u"journal"_s);
    QCOMPARE(restored.rows(), third.rows());
    QCOMPARE(restored.rateText(), u"40.00"_s);
    QCOMPARE(restored.path(), path);
    QVERIFY(restored.isModified());
}

// Amounts are written in the formats of the running document, but still read back under other
// formats. 1.5 h at 45.75 is 68.625, shown under German formats as 68,63.
void TestLogDocument::aLogFromOtherFormatsKeepsItsMoneyThroughASave() {
    LogDocument american(formatsOf(u"en_US"_s));
    american.setRateText(u"45.75"_s);
    logEvent(american, eventOf(at(9), at(10, 30), 45.75), at(11), u"one"_s);
    logEvent(american, eventOf(at(11), at(12), 60), at(12), u"two"_s);
    const QString path = dir.filePath(u"american.dat"_s);
    american.saveAs(path);

    // Opened under German formats, one more event, saved.
    LogDocument german(formatsOf(u"de_DE"_s));
    QCOMPARE(german.open(path), 0);
    QCOMPARE(german.rateText(), u"45,75"_s);
    QCOMPARE(german.rows().at(0).at(EventColumn::Cost), u"68,63"_s);
    logEvent(german, eventOf(at(13), at(14), 10), at(14), u"three"_s);
    // The total is 68.625 + 60 + 10 = 138.625. Comparing it through Currency lets it match the
    // 138.63 expected.
    QCOMPARE(Currency::fromDouble(german.totals().cost), Currency::fromDouble(138.63));
    german.save();

    // Back under American formats, the first two events are as they were written.
    LogDocument again(formatsOf(u"en_US"_s));
    QCOMPARE(again.open(path), 0);
    // After the German save, the first two rows read back under American formats as exactly the
    // texts first written.
    QCOMPARE(again.rows().mid(0, 2), american.rows());
    QCOMPARE(again.rows().at(2).at(EventColumn::Cost), u"10.00"_s);
    QCOMPARE(again.rateText(), u"45.75"_s);
}

// Both files stop short, so reading them throws LogFileReadError. A header alone gives no rows and
// the default rate 0.00. A rate, date, start and end without the later columns give one partly
// read row and the rate 40.00.
void TestLogDocument::readFailuresLeaveWhatWasRead_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("rate");
    QTest::newRow("header only: the default rate") << fileStart << 0 << u"0.00"_s;
    QTest::newRow("row without rate and cost")
        << fileStart + "40.00\r\n12/03/2004\r\n\t09:00:00\r\n\t10:30:00\r\n"
        << 1 << u"40.00"_s;
}

void TestLogDocument::readFailuresLeaveWhatWasRead() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QString, rate);
    LogDocument document(british());
    // The event logged here is replaced: after the failed open, the rows are the ones read from
    // the file.
    logEvent(document, eventOf(at(9), at(10), 10), at(10), QString());
    const QString path = dir.filePath(u"broken.dat"_s);
    writeFile(path, bytes);
    QVERIFY_THROWS_EXCEPTION(LogFileReadError, document.open(path));
    QCOMPARE(document.rows().size(), rows);
    QCOMPARE(document.rateText(), rate);
    QVERIFY(document.isUntitled()); // a Save cannot write the shortened log over the file
    QVERIFY(!document.isModified());

    // Put back from a recovery journal, what was read stays as unsaved changes, untitled too.
    LogDocument restored(british());
    historyOf(restored);
    // restore throws the same error as open, but what it read is kept as unsaved changes.
    QVERIFY_THROWS_EXCEPTION(LogFileReadError, restored.restore(bytes, path, u"journal"_s));
    QCOMPARE(restored.rows().size(), rows);
    QCOMPARE(restored.rateText(), rate);
    QVERIFY(restored.isUntitled());
    QVERIFY(restored.isModified());
}

// A file that is not a log, and a file that does not exist, both throw before anything is
// replaced. The one logged event and the modified state stay.
void TestLogDocument::aForeignFileChangesNothing() {
    LogDocument document(british());
    logEvent(document, eventOf(at(9), at(10), 10), at(10), QString());
    const QString path = dir.filePath(u"other.txt"_s);
    writeFile(path, "hello\r\n");
    QVERIFY_THROWS_EXCEPTION(NotALogFileError, document.open(path));
    QVERIFY_THROWS_EXCEPTION(TarnbyError, document.open(dir.filePath(u"missing.dat"_s)));
    QCOMPARE(document.rows().size(), 1);
    QVERIFY(document.isModified());
}

// The reading done ahead is taken only for the same file at the same decimal places. The same file
// under the path ./week.dat still counts as the same.
void TestLogDocument::openingTakesTheFileReadAhead_data() {
    QTest::addColumn<QString>("openedName");
    QTest::addColumn<int>("openedPlaces");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the same file at the same places") << u"week.dat"_s << 2 << true;
    QTest::newRow("the same file by another name") << u"./week.dat"_s << 2 << true;
    QTest::newRow("at other places") << u"week.dat"_s << 3 << false;
    QTest::newRow("another file") << u"other.dat"_s << 2 << false;
}

// The log named at start is read while the splash shows: opening it then takes that reading,
// the file as it was when the reading began, and not another reading.
void TestLogDocument::openingTakesTheFileReadAhead() {
    QFETCH(QString, openedName);
    QFETCH(int, openedPlaces);
    QFETCH(bool, taken);
    // A header, the rate 40.00, and one event from 9:00 to 10:30 at 40 costing 60.00, with the
    // comment "before". The "after" bytes differ only in that comment.
    const QByteArray before = fileStart + "40.00\r\n12/03/2004\r\n\t09:00:00\r\n\t10:30:00\r\n"
                                          "\t01:30:00\r\n\t40.00\r\n\t60.00\r\n\tbefore\r\n";
    const QByteArray after = QByteArray(before).replace("before", "after");
    const QString path = dir.filePath(u"week.dat"_s);
    writeFile(path, before);
    LogFileReadAhead readAhead(path, british(), 2);
    // Polls until the reading ahead has finished, so it holds "before" ahead of the rewrite below.
    QTRY_VERIFY(readAhead.isDone());
    // From here the file on disk says "after", as does other.dat. Any fresh reading therefore
    // shows "after".
    writeFile(path, after);
    writeFile(dir.filePath(u"other.dat"_s), after);

    LogDocument document(british());
    document.setDecimalPlaces(openedPlaces);
    RecordingRunner runner;
    document.setTaskRunner(&runner);
    // The reading ahead is offered to open, which uses it only when the file and decimal places
    // match.
    document.open(dir.filePath(openedName), &readAhead);
    QCOMPARE(document.commentsAt(0), taken ? u"before"_s : u"after"_s);
    QCOMPARE(runner.titles.size(), 1); // the progress follows the reading that is taken
    QCOMPARE(runner.finalFractions, QList<double>{1.0});
    // Taken, it is the file as it was: the change since shows as one.
    QCOMPARE(document.fileChangedOnDisk(), taken);
}

// Errors from a reading done ahead come out of open, as they would from reading there. A foreign
// file leaves the log as it was. A broken log leaves the partly read row, its rate 40.00, and no
// path.
void TestLogDocument::whatReadingAheadThrowsComesWhenOpening() {
    LogDocument document(british());
    logEvent(document, eventOf(at(9), at(10), 10), at(10), QString());
    const QString foreign = dir.filePath(u"other.txt"_s);
    writeFile(foreign, "hello\r\n");
    LogFileReadAhead notALog(foreign, british(), 2);
    QVERIFY_THROWS_EXCEPTION(NotALogFileError, document.open(foreign, &notALog));
    QCOMPARE(document.rows().size(), 1);
    QVERIFY(document.isModified());

    const QString broken = dir.filePath(u"broken.dat"_s);
    writeFile(broken, fileStart + "40.00\r\n12/03/2004\r\n\t09:00:00\r\n\t10:30:00\r\n");
    LogFileReadAhead partly(broken, british(), 2);
    QVERIFY_THROWS_EXCEPTION(LogFileReadError, document.open(broken, &partly));
    QCOMPARE(document.rows().size(), 1);
    QCOMPARE(document.rateText(), u"40.00"_s);
    QVERIFY(document.isUntitled());
}

// setDecimalPlaces reformats rows through the task runner, under a title that names the new count.
// The rate was logged as the text 25.12, so four places give 25.1200, not 25.1234.
void TestLogDocument::decimalPlacesReformatEveryRow() {
    LogDocument document(british());
    RecordingRunner runner;
    document.setTaskRunner(&runner);
    logEvent(document, eventOf(at(9), at(10), 25.1234), at(10), QString());
    document.setDecimalPlaces(4);
    // A large log takes a while: the window shows its progress as for reading one.
    QCOMPARE(runner.titles, QStringList{u"Bringing the amounts to 4 decimal places\u2026"_s});
    QCOMPARE(runner.finalFractions, QList<double>{1.0});
    // Rows hold texts: the rate logged at two places stays at what it showed.
    QCOMPARE(document.rows().at(0).at(EventColumn::HourlyRate), u"25.1200"_s);
    document.setDecimalPlaces(0);
    // At no decimal places the rate text becomes 25, and the cost, 1 h at 25.12, becomes 25 too.
    QCOMPARE(document.rows().at(0).at(EventColumn::HourlyRate), u"25"_s);
    QCOMPARE(document.rows().at(0).at(EventColumn::Cost), u"25"_s);
    // After reset, the rate text follows the current zero places, and there are no rows.
    document.reset();
    QCOMPARE(document.rateText(), u"0"_s);
    QVERIFY(document.rows().isEmpty());
}

// currentExceptionMessage is called inside the catch block, where the exception being handled is
// available. A TarnbyError gives its message, a std::exception its what() text, and anything else
// a general message. SilentAbort gives no message at all. The "nothing thrown" text keeps a
// missing throw from passing as a match.
void TestLogDocument::errorMapping() {
    const auto messageOf = [](auto thrower) -> std::optional<QString> {
        try {
            thrower();
        } catch (...) {
            return currentExceptionMessage();
        }
        return u"nothing thrown"_s;
    };
    QCOMPARE(messageOf([] { throw TarnbyError(u"Disk full"_s); }), u"Disk full"_s);
    QCOMPARE(messageOf([] { throw std::runtime_error("plain"); }), u"plain"_s);
    QCOMPARE(messageOf([] { throw 42; }), u"An unexpected error occurred"_s);
    QVERIFY(!messageOf([] { throw SilentAbort(); }));
}

// Five pieces of work go through the runner, in order: saveAs, save, exportTo, open and restore.
// restore is titled as opening.
void TestLogDocument::filesAreReadAndWrittenThroughTheRunner() {
    LogDocument document(british());
    RecordingRunner runner;
    document.setTaskRunner(&runner);
    // Enough rows for the reading to be shared among the cores, and a part left over.
    const EventRow row = document.newRow(eventOf(at(9), at(10, 30), 25), at(11), u"row"_s);
    // The row made once by newRow is copied 30'011 times at the start of the log.
    insertRows(document, 0, EventRows(30'011, row));
    const QString path = dir.filePath(u"large week.dat"_s);
    document.saveAs(path);
    document.save();
    document.exportTo(dir.filePath(u"large week.csv"_s));
    document.open(path);
    QCOMPARE(document.rows().size(), 30'011);
    document.restore(LogFile::toBytes(document.rateText(), document.rows()), path, u"journal"_s);
    QCOMPARE(document.rows().size(), 30'011);
    QCOMPARE(runner.titles,
             QStringList(
                 {u"Saving \"large week.dat\"\u2026"_s, u"Saving \"large week.dat\"\u2026"_s,
                  u"Exporting to \"large week.csv\"\u2026"_s, u"Opening \"large week.dat\"\u2026"_s,
                  u"Opening \"large week.dat\"\u2026"_s}));
    // Each piece of work told of all it did.
    for (const double fraction : runner.finalFractions)
        QCOMPARE(fraction, 1.0);

    // What the work throws comes through the runner, and the log stays as it was.
    QVERIFY_THROWS_EXCEPTION(TarnbyError, document.open(dir.filePath(u"missing.dat"_s)));
    // Opening the missing file adds a sixth title but no fraction, because its work threw after
    // run noted the title.
    QCOMPARE(runner.titles.size(), 6);
    QCOMPARE(document.rows().size(), 30'011);
}

TARNBY_TEST_GUILESS_MAIN(TestLogDocument)
#include "tst_LogDocument.moc"
