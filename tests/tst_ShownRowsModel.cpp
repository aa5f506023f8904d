/*
 * Tests ShownRowsModel, which shows an EventLogModel's rows through a RowFilter, a word and a date
 * range, in the order of a RowSort. Cases build a log from eventNamed rows and wrap it in a
 * ShownRowsModel, mostly with QAbstractItemModelTester checking the signals it emits. They check
 * which rows show and in what order, read by their Comments text. They also check the mapping
 * between shown positions and log rows, and selections and persistent indexes through log changes.
 * The totals of the rows shown are checked too, as is whether filtering and sorting a log of
 * ShownRowsModel::largeLog rows goes through a LongTaskRunner.
 */
#include "TestFormats.h"
#include "TestRunner.h"
#include "core/EventLogModel.h"
#include "core/LongTask.h"
#include "core/ShownRowsModel.h"
#include "core/StringTable.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// An event named by its comment, costing `cost` (its elapsed time the cost in minutes). Its
/// name is also kept in a text beyond the columns, which the list neither shows nor searches: the
/// event's identity, which an edit keeps.
EventRow eventNamed(const QString& name, int day, int cost) {
    // For eventNamed(u"Bay"_s, 2, 10): date 02/12/2026, elapsed 00:10:00 and cost 10.00, since ten
    // minutes at 60.00 an hour cost 10.00.
    return {u"%1/12/2026"_s.arg(day, 2, 10, QChar(u'0')),
            u"09:00:00"_s,
            u"10:00:00"_s,
            u"00:%1:00"_s.arg(cost, 2, 10, QChar(u'0')),
            u"60.00"_s,
            u"%1.00"_s.arg(cost),
            name,
            name};
}

// The index of the column just past the shown ones, where eventNamed keeps the identity text.
constexpr int identity = EventColumn::Count;

/// `count` events of all dates and costs, two in three of them with an "a" in their names.
EventRows grove(int count) {
    EventRows rows;
    for (int i = 0; i < count; ++i)
        rows.append(eventNamed((i % 3 ? u"Palm %1"_s : u"Lime %1"_s).arg(i), 1 + i % 28, i % 60));
    return rows;
}

/// Row `row` of the log edited to `edited`, as Edit Event changes an event.
void edit(EventLogModel& log, int row, EventRow edited) {
    // Copying the old identity into the edited row lets the tests tell that the edited row is
    // still the same event.
    edited.set(identity, log.row(row).at(identity));
    log.replaceRow(row, edited);
}

/// Eight events: those whose names hold an "a" are Amber, Bay, Hazel and Jade; their costs
/// all differ.
EventRows eightEvents() {
    // Costs are 30, 10, 50, 20, 40, 15, 25 and 5 in log order, on days 1 to 8.
    return {eventNamed(u"Amber"_s, 1, 30),   eventNamed(u"Bay"_s, 2, 10),
            eventNamed(u"Cypress"_s, 3, 50), eventNamed(u"Hazel"_s, 4, 20),
            eventNamed(u"Elm"_s, 5, 40),     eventNamed(u"Fir"_s, 6, 15),
            eventNamed(u"Jade"_s, 7, 25),    eventNamed(u"Box"_s, 8, 5)};
}

QStringList namesOf(const EventRows& rows) {
    QStringList names;
    for (const EventRow& row : rows)
        names << row.at(EventColumn::Comments);
    return names;
}

/// What the list shows, by name, read through the model as a view reads it.
QStringList shownNames(const QAbstractItemModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, EventColumn::Comments).data().toString();
    return names;
}

/// Runs the work on the caller's thread and counts it.
class CountingRunner final : public LongTaskRunner {
public:
    // Records the title and runs the work at once with a fresh TaskProgress, so results are ready
    // when the call returns.
    void run(const QString& title, const std::function<void(TaskProgress&)>& work) override {
        titles << title;
        TaskProgress progress;
        work(progress);
    }
    QStringList titles;
};

using Change = std::function<void(EventLogModel&)>;

} // namespace

// Registers these types as QTest data columns.
Q_DECLARE_METATYPE(RowFilter)
Q_DECLARE_METATYPE(RowSort)
Q_DECLARE_METATYPE(Change)

class TestShownRowsModel : public QObject {
    Q_OBJECT
private slots:
    void showsTheRowsOfTheFilterInTheOrderOfTheSort_data();
    void showsTheRowsOfTheFilterInTheOrderOfTheSort();
    void followsEveryChangeOfTheLog_data();
    void followsEveryChangeOfTheLog();
    void selectedRowsStaySelectedWhereverTheyGo();
    void totalsOfTheRowsShownFollowTheStatusBarsRule();
    void largeLogsAreFilteredAndSortedThroughTheRunner();
};

void TestShownRowsModel::showsTheRowsOfTheFilterInTheOrderOfTheSort_data() {
    QTest::addColumn<RowFilter>("filter");
    QTest::addColumn<RowSort>("sort");
    QTest::addColumn<QStringList>("shown");
    const RowSort logOrder;
    const RowSort cheapestFirst{EventColumn::Cost, Qt::AscendingOrder};
    QTest::newRow("everything") << RowFilter() << logOrder << namesOf(eightEvents());
    // "A" matches Hazel and Jade, whose only a is lower case, so the word is matched without
    // regard to case.
    QTest::newRow("a word") << RowFilter{u"A"_s, {}} << logOrder
                            << QStringList{u"Amber"_s, u"Bay"_s, u"Hazel"_s, u"Jade"_s};
    QTest::newRow("a word, cheapest first")
        << RowFilter{u"a"_s, {}} << cheapestFirst
        << QStringList{u"Bay"_s, u"Hazel"_s, u"Jade"_s, u"Amber"_s};
    // Days 3 to 5 show Cypress, Hazel and Elm, so both ends of the range are included.
    QTest::newRow("dates") << RowFilter{QString(), {QDate(2026, 12, 3), QDate(2026, 12, 5)}}
                           << logOrder << QStringList{u"Cypress"_s, u"Hazel"_s, u"Elm"_s};
    // A missing end leaves the range open; Amber on day 1 is out, and Jade, Hazel and Bay show
    // latest first.
    QTest::newRow("a word and dates, latest first")
        << RowFilter{u"a"_s, {QDate(2026, 12, 2), {}}}
        << RowSort{EventColumn::Date, Qt::DescendingOrder}
        << QStringList{u"Jade"_s, u"Hazel"_s, u"Bay"_s};
    QTest::newRow("everything, by name")
        << RowFilter() << RowSort{EventColumn::Comments, Qt::AscendingOrder}
        << QStringList{u"Amber"_s, u"Bay"_s, u"Box"_s,   u"Cypress"_s,
                       u"Elm"_s,   u"Fir"_s, u"Hazel"_s, u"Jade"_s};
    QTest::newRow("nothing matches") << RowFilter{u"maple"_s, {}} << cheapestFirst << QStringList();
}

// The row with no match also checks that headings remain with nothing shown.
void TestShownRowsModel::showsTheRowsOfTheFilterInTheOrderOfTheSort() {
    QFETCH(RowFilter, filter);
    QFETCH(RowSort, sort);
    QFETCH(QStringList, shown);
    EventLogModel log(british());
    log.setColumnCaptions({u"Date"_s, u"Start Time"_s, u"End Time"_s, u"Elapsed Time"_s,
                           u"Hourly Rate £"_s, u"Cost £"_s, u"Comments"_s});
    log.setRows(eightEvents());
    ShownRowsModel model(log, british());
    // Fails the test on any inconsistency in the model's structure or signals.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The filter first, then the sort, and the other way round, come to the same.
    model.setFilter(filter);
    model.setRowSort(sort);
    QCOMPARE(shownNames(model), shown);
    QCOMPARE(model.isFiltered(), filter.isActive());
    QCOMPARE(model.showsTheLogAsItIs(), !filter.isActive() && !sort.isOn());
    // A second model given the sort before the filter must show the same log rows.
    ShownRowsModel other(log, british());
    other.setRowSort(sort);
    other.setFilter(filter);
    QCOMPARE(other.shownLogRows(), model.shownLogRows());

    // Each row shown is the log's row it says, both ways; the hidden ones are nowhere.
    for (int position = 0; position < model.rowCount(); ++position) {
        const int logRow = model.logRowAt(position);
        QCOMPARE(log.row(logRow).at(EventColumn::Comments), shown[position]);
        QCOMPARE(model.positionOf(logRow), position);
        QCOMPARE(model.mapToSource(model.index(position, 2)), log.index(logRow, 2));
        QCOMPARE(model.mapFromSource(log.index(logRow, 3)), model.index(position, 3));
    }
    for (int logRow = 0; logRow < log.rowCount(); ++logRow)
        if (!shown.contains(log.row(logRow).at(EventColumn::Comments)))
            QCOMPARE(model.positionOf(logRow), -1);
    QCOMPARE(namesOf(model.shownRows()), shown);
    // The headings stay when no row shows.
    QCOMPARE(model.headerData(EventColumn::Cost, Qt::Horizontal).toString(), u"Cost £"_s);
}

// Builds one row for each filter, sort and change: 3 × 3 × 14 = 126 rows.
void TestShownRowsModel::followsEveryChangeOfTheLog_data() {
    QTest::addColumn<RowFilter>("filter");
    QTest::addColumn<RowSort>("sort");
    QTest::addColumn<Change>("change");
    const QList<std::pair<const char*, Change>> changes = {
        {"an event that matches is logged",
         [](EventLogModel& log) { log.appendRow(eventNamed(u"Maple"_s, 9, 12)); }},
        {"an event that does not match is logged",
         [](EventLogModel& log) { log.appendRow(eventNamed(u"Yew"_s, 9, 12)); }},
        {"rows come back at the front",
         [](EventLogModel& log) {
             log.insertEventRows(0, {eventNamed(u"Acacia"_s, 1, 45), eventNamed(u"Holly"_s, 1, 1)});
         }},
        {"150 rows come back at once",
         [](EventLogModel& log) { log.insertEventRows(3, grove(150)); }},
        {"many rows come and most go again",
         [](EventLogModel& log) {
             // After inserting 300 at row 4, removing 250 from row 5 leaves grove rows 0 and 251
             // to 299, 50 in all.
             log.insertEventRows(4, grove(300));
             log.removeEventRows(5, 250);
         }},
        {"a row shown goes", [](EventLogModel& log) { log.removeEventRows(3, 1); }},
        {"a hidden row goes", [](EventLogModel& log) { log.removeEventRows(2, 1); }},
        {"rows go from the middle", [](EventLogModel& log) { log.removeEventRows(2, 4); }},
        {"a row shown no longer matches",
         [](EventLogModel& log) { edit(log, 6, eventNamed(u"Pine"_s, 7, 25)); }},
        {"a hidden row comes to match",
         [](EventLogModel& log) { edit(log, 4, eventNamed(u"Elm and ash"_s, 5, 40)); }},
        {"a row shown gets dearer",
         [](EventLogModel& log) { edit(log, 1, eventNamed(u"Bay"_s, 2, 55)); }},
        {"a row shown gets another date",
         [](EventLogModel& log) { edit(log, 0, eventNamed(u"Amber"_s, 28, 30)); }},
        {"every row is replaced",
         [](EventLogModel& log) {
             EventRows rows = eightEvents();
             std::reverse(rows.begin(), rows.end());
             log.setRows(rows);
         }},
        {"the log is emptied", [](EventLogModel& log) { log.clear(); }},
    };
    const QList<std::pair<const char*, RowFilter>> filters = {
        {"no filter", RowFilter()},
        {"a word", RowFilter{u"a"_s, {}}},
        {"dates", RowFilter{QString(), {QDate(2026, 12, 2), QDate(2026, 12, 9)}}}};
    const QList<std::pair<const char*, RowSort>> sorts = {
        {"log order", RowSort()},
        {"cheapest first", RowSort{EventColumn::Cost, Qt::AscendingOrder}},
        {"latest first", RowSort{EventColumn::Date, Qt::DescendingOrder}}};
    for (const auto& [filterName, filter] : filters)
        for (const auto& [sortName, sort] : sorts)
            for (const auto& [changeName, change] : changes)
                QTest::addRow("%s, %s: %s", filterName, sortName, changeName)
                    << filter << sort << change;
}

// Takes persistent indexes on every shown row before the change; afterwards each one still valid
// must point at the event it held, checked by identity.
void TestShownRowsModel::followsEveryChangeOfTheLog() {
    QFETCH(RowFilter, filter);
    QFETCH(RowSort, sort);
    QFETCH(Change, change);
    EventLogModel log(british());
    log.setRows(eightEvents());
    ShownRowsModel model(log, british());
    model.setFilter(filter);
    model.setRowSort(sort);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A view's hold on each row shown, and the event it holds.
    QList<QPersistentModelIndex> held;
    QStringList heldEvents;
    for (int row = 0; row < model.rowCount(); ++row) {
        held.append(model.index(row, EventColumn::Comments));
        heldEvents.append(log.row(model.logRowAt(row)).at(identity));
    }
    const QStringList namesBefore = shownNames(model);
    QSignalSpy shownChanged(&model, &ShownRowsModel::shownRowsChanged);

    change(log);

    // The rows shown are those a filter and sort set afresh on the changed log show.
    ShownRowsModel afresh(log, british());
    afresh.setFilter(filter);
    afresh.setRowSort(sort);
    QCOMPARE(model.shownLogRows(), afresh.shownLogRows());
    QCOMPARE(shownNames(model), shownNames(afresh));
    for (int position = 0; position < model.rowCount(); ++position)
        QCOMPARE(model.positionOf(model.logRowAt(position)), position);
    // Each hold is on its event still, or gone with it.
    for (qsizetype i = 0; i < held.size(); ++i)
        if (held[i].isValid())
            QCOMPARE(log.row(model.logRowAt(held[i].row())).at(identity), heldEvents[i]);
    // The signal is only required when the names shown differ, since some changes leave the view
    // as it was.
    if (shownNames(model) != namesBefore)
        QVERIFY(!shownChanged.isEmpty());
}

void TestShownRowsModel::selectedRowsStaySelectedWhereverTheyGo() {
    EventLogModel log(british());
    log.setRows(eightEvents());
    ShownRowsModel model(log, british());
    QItemSelectionModel selection(&model);
    const auto selectedNames = [&] {
        QStringList names;
        for (const QModelIndex& index : selection.selectedRows(EventColumn::Comments))
            names << index.data().toString();
        names.sort();
        return names;
    };
    // Selects Cypress (log row 2) and Jade (log row 6) and makes Jade the current row.
    selection.select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.select(model.index(6, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.setCurrentIndex(model.index(6, 0), QItemSelectionModel::NoUpdate);
    QCOMPARE(selectedNames(), (QStringList{u"Cypress"_s, u"Jade"_s}));

    // The cost sort moves both rows; the selection and the current row go with them.
    model.setRowSort({EventColumn::Cost, Qt::DescendingOrder});
    QCOMPARE(selectedNames(), (QStringList{u"Cypress"_s, u"Jade"_s}));
    QCOMPARE(selection.currentIndex().siblingAtColumn(EventColumn::Comments).data(), u"Jade"_s);
    // The filter hides Cypress, which drops out of the selection, and showing all rows again does
    // not bring it back.
    model.setFilter({u"a"_s, {}}); // Cypress is hidden, and no longer selected
    QCOMPARE(selectedNames(), QStringList{u"Jade"_s});
    model.setRowSort({});
    model.setFilter({});
    QCOMPARE(selectedNames(), QStringList{u"Jade"_s});
    // With no sort and no filter the current row is Jade at its log position 6 again.
    QCOMPARE(model.logRowAt(selection.currentIndex().row()), 6);
}

// Amber costs 0.20, Jade 0.10 and Hazel "n/a", so the totals depend on how small amounts add up
// and on unreadable costs adding nothing.
void TestShownRowsModel::totalsOfTheRowsShownFollowTheStatusBarsRule() {
    EventLogModel log(british());
    EventRows rows = eightEvents();
    rows[3].set(EventColumn::Cost, u"n/a"_s); // adds nothing, as in the status bar
    rows[6].set(EventColumn::Cost, u"0.10"_s);
    rows[0].set(EventColumn::Cost, u"0.20"_s);
    log.setRows(rows);
    ShownRowsModel model(log, british());
    // Compared with ==, so the totals have to agree exactly.
    QVERIFY(model.shownTotals().cost == log.totals().cost);

    model.setFilter({u"a"_s, {}});
    EventLogModel alone(british()); // a log of the rows shown only
    // The rows the word filter shows, Amber, Bay, Hazel and Jade, in log order, give the expected
    // totals.
    alone.setRows({rows[0], rows[1], rows[3], rows[6]});
    const EventLogModel::Totals expected = alone.totals();
    QVERIFY(model.shownTotals().cost == expected.cost);
    QVERIFY(model.shownTotals().elapsedDays == expected.elapsedDays);
    // In whatever order the rows show, the sum is taken in the log's order, as the status
    // bar's, so the two never differ by a rounding.
    model.setRowSort({EventColumn::Cost, Qt::DescendingOrder});
    QVERIFY(model.shownTotals().cost == expected.cost);
    QVERIFY(model.shownTotals().elapsedDays == expected.elapsedDays);
}

void TestShownRowsModel::largeLogsAreFilteredAndSortedThroughTheRunner() {
    EventLogModel log(british());
    EventRows rows;
    rows.reserve(ShownRowsModel::largeLog);
    for (int i = 0; i < ShownRowsModel::largeLog; ++i)
        rows.append(eventNamed(i % 1000 == 0 ? u"Rowan"_s : u"Ash"_s, 1 + i % 28, i % 60));
    log.setRows(rows);
    CountingRunner runner;
    ShownRowsModel model(log, british(), &runner);

    model.setFilter({u"rowan"_s, {}});
    QCOMPARE(model.rowCount(), ShownRowsModel::largeLog / 1000);
    model.setRowSort({EventColumn::Cost, Qt::DescendingOrder});
    QCOMPARE(model.index(0, EventColumn::Cost).data().toString(), u"40.00"_s);
    // Filtering and sorting a large log each go through the runner once, filtering first.
    QCOMPARE(runner.titles, (QStringList{StringTable::filteringLog(), StringTable::sortingLog()}));

    log.removeEventRows(0, 1);
    runner.titles.clear();
    // Removing one row leaves the log one short of largeLog, so the filter runs without the
    // runner; it still matches every Rowan left.
    model.setFilter({u"rowa"_s, {}}); // one row short of a large log
    QVERIFY(runner.titles.isEmpty());
    QCOMPARE(model.rowCount(), ShownRowsModel::largeLog / 1000 - 1);
}

TARNBY_TEST_GUILESS_MAIN(TestShownRowsModel)
#include "tst_ShownRowsModel.moc"
