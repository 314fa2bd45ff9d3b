// Printing a maximal return to a PDF file: 10 locations with every Schedule A
// row (and every row of the other schedules) filled; the schedules alone and
// every form page of the return.
#include "print/print_driver.h"
#include "print/print_observer.h"
#include "support/sample_returns.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace karno;

namespace
{

// Counts the errors a print run reports instead of showing them, so the benchmark can fail any run
// in which a page reported one.
class SilentObserver : public PrintObserver
{
public:
    void printError(const QString &, const QString &) override { ++errors; }
    int errors = 0;
};

// Prints the chosen page kinds of one filled return to a PDF once per iteration. The return and
// the selection are built once, outside the timed loop, while the printer and the observer are new
// in each iteration so no count or printer state carries over.
void printToPdf(benchmark::State &state, const std::set<PageKind> &pages)
{
    const ReturnDocument doc = test::filledReturn(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("return.pdf"));
    PrintSelection selection;
    selection.mode = PrintMode::SelectedPages;
    selection.selectedPages = pages;
    int sheets = 0;
    for (auto _ : state) {
        // Every iteration writes the same path in the temporary folder, so each run replaces the
        // PDF of the one before.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        SilentObserver observer;
        const PrintOutcome outcome = PrintPages(selection, doc, printer, observer);
        // A run with any page error is skipped with an error rather than timed as if the print had
        // succeeded.
        if (observer.errors != 0)
            state.SkipWithError("a page reported an error");
        sheets = outcome.sheets;
    }
    // Reports the sheet count of the last iteration, so runs can be compared by output as well as
    // by time.
    state.counters["sheets"] = sheets;
}

void BM_PrintSchedulesOfTenFullLocations(benchmark::State &state)
{
    printToPdf(state, { PageKind::Schedules });
}
BENCHMARK(BM_PrintSchedulesOfTenFullLocations)->Unit(benchmark::kMillisecond);

void BM_PrintEveryFormPageOfAMaximalReturn(benchmark::State &state)
{
    printToPdf(state,
        { PageKind::Page1, PageKind::Page2, PageKind::Schedules, PageKind::Extension, PageKind::Qhtc, PageKind::D3D4,
            PageKind::GeneralNotes, PageKind::PaymentVoucher });
}
BENCHMARK(BM_PrintEveryFormPageOfAMaximalReturn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A platform the caller chose is kept; otherwise the offscreen one is used so the benchmark
    // needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QPrinter and page painting need a QGuiApplication, so it is made before any benchmark runs.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
