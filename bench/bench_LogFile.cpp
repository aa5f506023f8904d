// Opening and saving a large log: everything the main window does with the data file, less the
// painting.
#include "LogGenerator.h"
#include "core/EventLogModel.h"
#include "core/LogFile.h"
#include "core/RowReformatter.h"
#include "core/SafeFileWriter.h"

#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>

namespace {

constexpr int eventCount = 100000;
constexpr int decimals = 2;

// One locale's test data: rows formatted under its settings, the file bytes made from them, and a
// name for labels.
struct Fixture {
    const char* name;
    FormatSettings settings;
    QByteArray bytes;
    EventRows rows;
};

// The rate line is the literal "40.00" for both locales, while the rows' rates and costs follow
// the locale's formatting.
Fixture makeFixture(const char* name, const QLocale& locale) {
    Fixture fixture{name, FormatSettings::fromLocale(locale), {}, {}};
    fixture.rows = LogGenerator::generateRows(eventCount, fixture.settings, decimals);
    fixture.bytes = LogFile::toBytes(QStringLiteral("40.00"), fixture.rows);
    return fixture;
}

// Argument 0: a 24-hour locale; 1: a 12-hour one, whose times carry an AM/PM marker.
const Fixture& fixtureFor(const benchmark::State& state) {
    // Both fixtures are built on the first call, before any timed loop, so the first benchmark run
    // pays for both locales.
    static const std::array<Fixture, 2> fixtures = {
        makeFixture("en_GB", QLocale(QLocale::English, QLocale::UnitedKingdom)),
        makeFixture("en_US", QLocale(QLocale::English, QLocale::UnitedStates))};
    // at() throws for any argument other than 0 or 1, rather than reading past the array.
    const Fixture& fixture = fixtures.at(static_cast<std::size_t>(state.range(0)));
    return fixture;
}

// The true flag reads elapsed times as durations; the false one reads costs as numbers.
void computeTotals(const EventLogModel& model, const FormatSettings& settings) {
    benchmark::DoNotOptimize(model.totalColumn(EventColumn::ElapsedTime, true, settings));
    benchmark::DoNotOptimize(model.totalColumn(EventColumn::Cost, false, settings));
}

// Items are rows per iteration, so 3 iterations count 300000. file_bytes is the fixture's byte
// count, whatever the benchmark wrote.
void finish(benchmark::State& state, const Fixture& fixture) {
    state.SetLabel(fixture.name);
    state.SetItemsProcessed(state.iterations() * eventCount);
    state.counters["file_bytes"] = static_cast<double>(fixture.bytes.size());
}

// The whole of opening: the file read from disk, split into rows, every row re-formatted, the
// rows put into the log and both totals computed.
void BM_OpenLog(benchmark::State& state) {
    const Fixture& fixture = fixtureFor(state);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("log.dat"));
    // Written once before timing. Each iteration then reads the same file back into a fresh model,
    // so no rows carry over.
    SafeFileWriter::write(path, fixture.bytes);
    for (auto _ : state) {
        EventLogModel model;
        model.setRows(LogFile::readFile(path, fixture.settings, decimals).rows);
        computeTotals(model, fixture.settings);
    }
    finish(state, fixture);
}

void BM_ParseLog(benchmark::State& state) {
    const Fixture& fixture = fixtureFor(state);
    // No file is written for this benchmark; parse gets the fixture's bytes and a name.
    for (auto _ : state)
        benchmark::DoNotOptimize(LogFile::parse(fixture.bytes, QStringLiteral("log.dat")));
    finish(state, fixture);
}

void BM_ReformatRows(benchmark::State& state) {
    const Fixture& fixture = fixtureFor(state);
    const RowReformatter reformatter(fixture.settings, decimals);
    for (auto _ : state) {
        // The copy is made inside the timed loop, so its cost counts too, and each pass starts
        // from the generated rows.
        EventRows rows = fixture.rows;
        benchmark::DoNotOptimize(reformatter.reformat(rows));
    }
    finish(state, fixture);
}

void BM_Totals(benchmark::State& state) {
    const Fixture& fixture = fixtureFor(state);
    EventLogModel model;
    // Filled once outside timing; the loop only re-reads the totals of the same rows.
    model.setRows(fixture.rows);
    for (auto _ : state)
        computeTotals(model, fixture.settings);
    finish(state, fixture);
}

// The whole of saving: the bytes built and the file replaced safely.
void BM_SaveLog(benchmark::State& state) {
    const Fixture& fixture = fixtureFor(state);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("log.dat"));
    for (auto _ : state)
        LogFile::writeFile(path, QStringLiteral("40.00"), fixture.rows);
    finish(state, fixture);
}

void BM_BuildBytes(benchmark::State& state) {
    const Fixture& fixture = fixtureFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(LogFile::toBytes(QStringLiteral("40.00"), fixture.rows));
    finish(state, fixture);
}

} // namespace

// Argument 0 runs the en_GB fixture and 1 the en_US one, as fixtureFor picks them.
BENCHMARK(BM_OpenLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReformatRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
