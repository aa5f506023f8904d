#include "core/EventLogModel.h"
#include "core/TextFormats.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int rowCount = 100000;

// A log of 100,000 rows as the program writes them under en_GB: elapsed times up to 30 hours,
// costs with two decimals.
const EventLogModel& sampleLog(const FormatSettings& settings) {
    static EventLogModel* const model = [&] {
        auto* log = new EventLogModel;
        EventRows rows;
        rows.reserve(rowCount);
        for (int i = 0; i < rowCount; ++i) {
            const double span = (i * 7919 % (30 * 3600)) / 86400.0;
            const double cost = (i % 100000) * 0.37;
            rows.append({QStringLiteral("12/03/2004"), QStringLiteral("09:00:00"),
                         QStringLiteral("10:00:00"), TextFormats::formatDuration(span, settings),
                         QStringLiteral("25.00"), TextFormats::formatFixed(cost, 2, settings),
                         QString()});
        }
        log->setRows(std::move(rows));
        return log;
    }();
    return *model;
}

// One column's texts read back and summed: the elapsed times as durations, the costs as numbers.
void BM_TotalColumn(benchmark::State& state, int column, bool asTimes) {
    const FormatSettings settings = FormatSettings::fromLocale(QLocale(QStringLiteral("en_GB")));
    const EventLogModel& log = sampleLog(settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(log.totalColumn(column, asTimes, settings));
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK_CAPTURE(BM_TotalColumn, elapsed_times, EventColumn::ElapsedTime, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TotalColumn, costs, EventColumn::Cost, false)->Unit(benchmark::kMillisecond);

// Both totals and their texts, as the status bar is refreshed after every change to the log.
void BM_StatusBarTotals(benchmark::State& state) {
    const FormatSettings settings = FormatSettings::fromLocale(QLocale(QStringLiteral("en_GB")));
    const EventLogModel& log = sampleLog(settings);
    for (auto _ : state) {
        const double days = log.totalColumn(EventColumn::ElapsedTime, true, settings);
        const double cost = log.totalColumn(EventColumn::Cost, false, settings);
        benchmark::DoNotOptimize(TextFormats::formatDuration(days, settings));
        benchmark::DoNotOptimize(
            TextFormats::formatCurrency(Currency::fromDouble(cost), 2, settings));
    }
}
BENCHMARK(BM_StatusBarTotals)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
