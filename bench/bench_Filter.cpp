// Finding and sorting the rows of a long log: the rows shown worked out for a search text, a
// range of days and a sort, and typing in the main window's search field until the list shows
// the result.
#include "LogGenerator.h"
#include "TestDoubles.h"
#include "app/MainWindow.h"
#include "core/EventLogModel.h"
#include "core/LogFile.h"
#include "core/ShownRowsModel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

const FormatSettings& british() {
    static const FormatSettings settings =
        FormatSettings::fromLocale(QLocale(QStringLiteral("en_GB")));
    return settings;
}

/// A generated log of `rows` rows, made once for every benchmark that asks for it.
EventLogModel& logOf(int rows) {
    static std::map<int, std::unique_ptr<EventLogModel>> logs;
    std::unique_ptr<EventLogModel>& log = logs[rows];
    if (!log) {
        log = std::make_unique<EventLogModel>(british());
        log->setRows(LogGenerator::generateRows(rows, british(), 2));
    }
    return *log;
}

// Searching for one word, then another: each time every row is looked at afresh.
void BM_FilterByText(benchmark::State& state) {
    ShownRowsModel shown(logOf(int(state.range(0))), british());
    const RowFilter filters[] = {{QStringLiteral("invoice"), {}}, {QStringLiteral("phone"), {}}};
    int i = 0;
    for (auto _ : state)
        shown.setFilter(filters[i++ % 2]);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FilterByText)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A month of days, then another: every row's date is read.
void BM_FilterByDays(benchmark::State& state) {
    ShownRowsModel shown(logOf(int(state.range(0))), british());
    const RowFilter filters[] = {{QString(), {QDate(2004, 3, 1), QDate(2004, 3, 31)}},
                                 {QString(), {QDate(2005, 6, 1), QDate(2005, 6, 30)}}};
    int i = 0;
    for (auto _ : state)
        shown.setFilter(filters[i++ % 2]);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FilterByDays)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Every row sorted by one column, up and then down.
void BM_Sort(benchmark::State& state, int column) {
    ShownRowsModel shown(logOf(int(state.range(0))), british());
    int i = 0;
    for (auto _ : state)
        shown.setRowSort({column, i++ % 2 ? Qt::DescendingOrder : Qt::AscendingOrder});
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_Sort, cost, EventColumn::Cost)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort, date, EventColumn::Date)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort, comments, EventColumn::Comments)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

// The main window holding a generated log, its list on the screen.
struct Window {
    explicit Window(int rows) : form(british(), clock, prompts) {
        const QString log = folder.filePath(QStringLiteral("log.dat"));
        LogFile::writeFile(log, QStringLiteral("10.00"),
                           LogGenerator::generateRows(rows, british(), 2));
        prompts.fileChoices.enqueue(log);
        form.findChild<QAction*>(QStringLiteral("FileOpen1"))->trigger();
        form.show();
        QCoreApplication::processEvents();
        search = form.findChild<QLineEdit*>(QStringLiteral("searchField"));
        list = form.findChild<QTreeView*>(QStringLiteral("eventList"));
    }
    /// The search field gets `text`, as typing a key gives it its new text, and the list
    /// shows the rows found.
    void type(const QString& text) {
        search->setText(text);
        QCoreApplication::processEvents();
        list->viewport()->repaint();
    }

    ManualClock clock;
    ScriptedPrompts prompts;
    QTemporaryDir folder;
    MainWindow form;
    QLineEdit* search = nullptr;
    QTreeView* list = nullptr;
};

// A word typed over another: the rows shown worked out afresh, the list laid out and painted.
void BM_TypeAWordInTheSearchField(benchmark::State& state) {
    Window window(int(state.range(0)));
    const QString words[] = {QStringLiteral("invoice"), QStringLiteral("phone")};
    int i = 0;
    for (auto _ : state)
        window.type(words[i++ % 2]);
    if (!window.prompts.errors.isEmpty())
        state.SkipWithError("the window reported an error");
}
BENCHMARK(BM_TypeAWordInTheSearchField)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Typing on, a letter at a time: each letter looks at the rows the last one found.
void BM_TypeOnInTheSearchField(benchmark::State& state) {
    Window window(int(state.range(0)));
    const QString word = QStringLiteral("quarterly");
    int letters = 0;
    for (auto _ : state) {
        letters = letters % word.size() + 1;
        window.type(word.left(letters));
    }
    if (!window.prompts.errors.isEmpty())
        state.SkipWithError("the window reported an error");
}
BENCHMARK(BM_TypeOnInTheSearchField)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
