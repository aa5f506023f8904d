// The cost of keeping the recovery journal of a long log: what the window's thread pays for each
// change, and what the writer's thread does for it.
#include "LogGenerator.h"
#include "ManualClock.h"
#include "core/EventLogModel.h"
#include "core/LogFile.h"
#include "core/RecoveryJournal.h"
#include "core/TimingSession.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const FormatSettings& settings() {
    static const FormatSettings british =
        FormatSettings::fromLocale(QLocale(QStringLiteral("en_GB")));
    return british;
}

const EventRows& generatedRows(benchmark::State& state) {
    static const EventRows rows =
        LogGenerator::generateRows(static_cast<int>(state.range(0)), settings(), 2);
    return rows;
}

const QString rateText = QStringLiteral("40.00");
const QString logName = QStringLiteral("/home/me/work.dat");

// The window's side of keeping the log: the rows are shared with the writer, not copied.
void BM_KeepLogCallerThread(benchmark::State& state) {
    const EventRows& rows = generatedRows(state);
    QTemporaryDir folder;
    ManualClock clock;
    RecoveryJournal journal(folder.path(), clock);
    for (auto _ : state) {
        journal.recordUnsavedLog(rateText, rows, logName);
        state.PauseTiming();
        journal.flush();
        state.ResumeTiming();
    }
}
// A fixed count: the paused flush takes far longer than the part timed.
BENCHMARK(BM_KeepLogCallerThread)->Arg(100000)->Iterations(30)->Unit(benchmark::kMicrosecond);

// The writer's side: the record's bytes built and the file replaced, until it is on disk.
void BM_KeepLogWholeWrite(benchmark::State& state) {
    const EventRows& rows = generatedRows(state);
    QTemporaryDir folder;
    ManualClock clock;
    RecoveryJournal journal(folder.path(), clock);
    for (auto _ : state) {
        journal.recordUnsavedLog(rateText, rows, logName);
        journal.flush();
    }
    state.counters["file_bytes"] = static_cast<double>(LogFile::toBytes(rateText, rows).size());
}
BENCHMARK(BM_KeepLogWholeWrite)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A row appended while the writer still holds the rows: the log's list is copied once.
void BM_AppendRowWhileKept(benchmark::State& state) {
    QTemporaryDir folder;
    ManualClock clock;
    RecoveryJournal journal(folder.path(), clock);
    EventLogModel model;
    for (auto _ : state) {
        state.PauseTiming();
        journal.flush();
        model.setRows(generatedRows(state));
        journal.recordUnsavedLog(rateText, model.rows(), logName);
        state.ResumeTiming();
        model.appendRow(generatedRows(state).front());
    }
    journal.flush();
}
BENCHMARK(BM_AppendRowWhileKept)->Arg(100000)->Iterations(30)->Unit(benchmark::kMicrosecond);

// "Last seen" while timing, on the window's thread: the record built and handed to the writer.
// It comes every few seconds, so the writer has long finished the one before.
void BM_RefreshLastSeenCallerThread(benchmark::State& state) {
    QTemporaryDir folder;
    ManualClock clock;
    RecoveryJournal journal(folder.path(), clock);
    journal.recordRunningEvent(TimingSession::started(clock.now(), Currency::fromDouble(40)),
                               logName);
    for (auto _ : state) {
        clock.advanceSeconds(5);
        journal.refreshLastSeen();
        state.PauseTiming();
        journal.flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RefreshLastSeenCallerThread)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// "Last seen" every five seconds while timing: a small record, written whole.
void BM_RefreshLastSeen(benchmark::State& state) {
    QTemporaryDir folder;
    ManualClock clock;
    RecoveryJournal journal(folder.path(), clock);
    journal.recordRunningEvent(TimingSession::started(clock.now(), Currency::fromDouble(40)),
                               logName);
    for (auto _ : state) {
        clock.advanceSeconds(5);
        journal.refreshLastSeen();
        journal.flush();
    }
}
BENCHMARK(BM_RefreshLastSeen)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
