// The printed report of a long log: written as a PDF file a page at a time, its pages laid out
// alone, and Print Preview until its first page is drawn.
#include "LogGenerator.h"
#include "app/ReportPreview.h"
#include "app/ReportPreviewView.h"
#include "report/ReportBuilder.h"
#include "report/ReportPages.h"
#include "report/ReportPainter.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

const FormatSettings& british() {
    static const FormatSettings settings =
        FormatSettings::fromLocale(QLocale(QStringLiteral("en_GB")));
    return settings;
}

/// The report of a generated log of `rows` rows, made once for every benchmark that asks for it.
const ReportLines& reportOf(int rows) {
    static std::map<int, ReportLines> reports;
    if (const auto found = reports.find(rows); found != reports.end())
        return found->second;
    ReportContent content;
    content.rows = LogGenerator::generateRows(rows, british(), 2);
    content.totalTimeText = QStringLiteral("99:00:00");
    content.userName = QStringLiteral("Ann Smith");
    content.fileName = QStringLiteral("week.dat");
    return reports.emplace(rows, ReportBuilder(british()).lines(content)).first->second;
}

QPageLayout a4() {
    return ReportPainter::defaultPdfLayout(QLocale(QStringLiteral("en_GB")));
}

// The whole report written as a PDF file, as `tarnby --report` writes it.
void BM_ReportPdf(benchmark::State& state) {
    const ReportLines& report = reportOf(int(state.range(0)));
    QTemporaryDir folder;
    for (auto _ : state)
        ReportPainter::writePdf(report, folder.filePath(QStringLiteral("report.pdf")),
                                QStringLiteral("week"), a4());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReportPdf)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every page laid out, without their glyphs: what a preview does to count them.
void BM_FindEveryPage(benchmark::State& state) {
    const ReportLines& report = reportOf(int(state.range(0)));
    for (auto _ : state) {
        ReportPages pages(report, a4().paintRect(QPageLayout::Point).size(), false);
        ReportPages::Page page;
        int count = 0;
        while (pages.next(page))
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindEveryPage)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Print Preview opened on the report until its first page is drawn on the screen.
void BM_PreviewFirstPage(benchmark::State& state) {
    const ReportLines& report = reportOf(int(state.range(0)));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(a4());
    for (auto _ : state) {
        ReportPreview preview(report, printer, {});
        preview.show();
        while (!preview.pages()->pagesKept().contains(0))
            QCoreApplication::processEvents();
        state.PauseTiming();
        preview.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewFirstPage)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
