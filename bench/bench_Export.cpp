// Export of a large log: building the bytes alone, and building plus writing the file.
#include "core/LogExporter.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int logRows = 100'000;

// Pads to at least two digits, so 7 gives "07"; longer numbers are kept whole.
QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

// Hours wrap at 24, so 34200 seconds gives "09:30:00" and 90000 gives "01:00:00".
QString timeText(int seconds) {
    return twoDigits(seconds / 3600 % 24) + u':' + twoDigits(seconds / 60 % 60) + u':' +
           twoDigits(seconds % 60);
}

// Rows as the log holds them, with comments of varied length; every tenth needs quotes doubled.
EventRows makeLog(int rowCount) {
    EventRows rows;
    rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        // Starts step 37 seconds a row from 08:00, wrapping within ten hours. Lengths run from one
        // minute to just over two hours, so every end stays before midnight.
        const int start = 8 * 3600 + (i * 37) % 36000;
        const int elapsed = 60 + (i * 131) % 7200;
        // Cut to 10 to 39 characters, so i = 5 gives "Work item 5 for"; the quoted word added
        // below comes after the cut and is kept whole.
        QString comment = QStringLiteral("Work item %1 for the client").arg(i).left(10 + i % 30);
        if (i % 10 == 0)
            comment += QStringLiteral(", \"urgent\"");
        // Days only reach 28, so each date is real in any month; 3600 seconds costs "40.00".
        rows.append({QStringLiteral("%1/%2/2005").arg(twoDigits(1 + i % 28), twoDigits(1 + i % 12)),
                     timeText(start), timeText(start + elapsed), timeText(elapsed),
                     QStringLiteral("40.00"), QString::number(elapsed * 40.0 / 3600, 'f', 2),
                     comment});
    }
    return rows;
}

const EventRows& log() {
    // Built once on first use, before any timed loop, and shared by both benchmarks.
    static const EventRows rows = makeLog(logRows);
    return rows;
}

void BM_ExportBytes(benchmark::State& state) {
    const EventRows& rows = log();
    qsizetype fileSize = 0;
    for (auto _ : state) {
        const QByteArray bytes = LogExporter::exportBytes(rows, u',');
        fileSize = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * rows.size());
    state.counters["file_bytes"] = double(fileSize);
}
BENCHMARK(BM_ExportBytes)->Unit(benchmark::kMillisecond);

void BM_ExportToFile(benchmark::State& state) {
    const EventRows& rows = log();
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("log.csv"));
    // Each iteration replaces the same file.
    for (auto _ : state)
        LogExporter::exportToFile(fileName, rows);
    state.SetItemsProcessed(state.iterations() * rows.size());
}
BENCHMARK(BM_ExportToFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
