#include "LogGenerator.h"
#include "core/LogSummary.h"

#include <QLocale>

#include <benchmark/benchmark.h>

namespace {

// A log of a million events as the program appends them under en_GB, held once for every run.
const EventRows& millionRows(const FormatSettings& settings) {
    static const EventRows rows = LogGenerator::generateRows(1'000'000, settings, 2);
    return rows;
}

// The summary window's work after each change of a large log: every row's date, time and cost
// read and added into its period.
void BM_SummaryOfAMillionEvents(benchmark::State& state, SummaryPeriod period) {
    const FormatSettings settings = FormatSettings::fromLocale(QLocale(QStringLiteral("en_GB")));
    const EventRows& rows = millionRows(settings);
    const LogSummary summary(period, settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(summary.linesOf(rows));
    state.SetItemsProcessed(state.iterations() * rows.size());
}
BENCHMARK_CAPTURE(BM_SummaryOfAMillionEvents, by_day, SummaryPeriod::Day)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SummaryOfAMillionEvents, by_month, SummaryPeriod::Month)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
