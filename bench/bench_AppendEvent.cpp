// Appending one event to a long log: the row, the view's update and the totals, as Stop followed by
// OK in the Edit Event dialog does it, with and without the recovery journal kept.
#include "LogGenerator.h"
#include "TestDoubles.h"
#include "app/MainWindow.h"
#include "core/LogFile.h"
#include "core/RecoveryJournal.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Stop and OK again and again in a window holding a generated log of state.range(0) rows, with
// the recovery journal kept when `keepJournal`.
void appendEvents(benchmark::State& state, bool keepJournal) {
    const FormatSettings settings = FormatSettings::fromLocale(QLocale(QStringLiteral("en_GB")));
    ManualClock clock;
    ScriptedPrompts prompts;
    MainWindow form(settings, clock, prompts);
    QTemporaryDir folder;
    std::optional<RecoveryJournal> journal;
    if (keepJournal) {
        journal.emplace(folder.filePath(QStringLiteral("recovery")), clock);
        form.setRecoveryJournal(&*journal);
    }
    const QString log = folder.filePath(QStringLiteral("log.dat"));
    LogFile::writeFile(log, QStringLiteral("10.00"),
                       LogGenerator::generateRows(static_cast<int>(state.range(0)), settings, 2));
    prompts.fileChoices.enqueue(log);
    form.findChild<QAction*>(QStringLiteral("FileOpen1"))->trigger();
    QPushButton* startStop = form.findChild<QPushButton*>(QStringLiteral("startStopButton"));
    form.show();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        state.PauseTiming();
        if (journal)
            journal->flush(); // each Stop meets a writer that is done with the last one
        startStop->click();
        clock.advanceSeconds(3600);
        prompts.dialogScript.enqueue([](QDialog&) { return int(QDialog::Accepted); });
        state.ResumeTiming();

        // Stop: the dialog, the row, the totals, and the journal once the command is over.
        startStop->click();
        QCoreApplication::processEvents();
    }
    if (journal)
        journal->flush();
    if (!prompts.errors.isEmpty())
        state.SkipWithError("the command reported an error");
}

void BM_AppendEventToLog(benchmark::State& state) {
    appendEvents(state, false);
}
BENCHMARK(BM_AppendEventToLog)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same with the recovery journal kept, whose writer takes the log on its own thread.
void BM_AppendEventToKeptLog(benchmark::State& state) {
    appendEvents(state, true);
}
BENCHMARK(BM_AppendEventToKeptLog)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
