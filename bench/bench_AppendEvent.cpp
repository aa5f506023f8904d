// Appending one event to a long log: the row, the view's update and the totals recomputed from
// the texts of every row, as Stop followed by OK in the Edit Event dialog does it.
#include "LogGenerator.h"
#include "TestDoubles.h"
#include "app/Main.h"
#include "core/LogFile.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_AppendEventToLog(benchmark::State& state) {
    const FormatSettings settings = FormatSettings::fromLocale(QLocale(QStringLiteral("en_GB")));
    ManualClock clock;
    ScriptedPrompts prompts;
    TMainForm form(settings, clock, prompts);
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("log.dat"));
    LogFile::writeFile(log, QStringLiteral("10.00"),
                       LogGenerator::generateRows(static_cast<int>(state.range(0)), settings, 2));
    form.runCommand([&] { form.FileOpen1Accept(log); });
    form.show();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        state.PauseTiming();
        form.runCommand([&] { form.btnStartClick(); });
        clock.advanceSeconds(3600);
        prompts.dialogScript.enqueue([](QDialog&) { return int(QDialog::Accepted); });
        state.ResumeTiming();

        form.runCommand([&] { form.btnStartClick(); }); // Stop: the dialog, the row, the totals
        QCoreApplication::processEvents();
    }
    if (!prompts.errors.isEmpty())
        state.SkipWithError("the command reported an error");
}
BENCHMARK(BM_AppendEventToLog)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
