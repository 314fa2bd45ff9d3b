// Printing to a PDF file, as karno-cli print does: the three pages of FP-31
// (pages 1 and 2 and the FP-31P voucher) of a filled return, then a maximal
// return (10 locations with every row of every schedule filled), its
// schedules alone and every form page of it.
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

class SilentObserver : public PrintObserver
{
public:
    void printError(const QString &, const QString &) override { ++errors; }
    int errors = 0;
};

// Prints `pages` of `doc` once per iteration; `expectedSheets` (when above 0)
// is the number of sheets the job must have.
void printToPdf(
    benchmark::State &state, const ReturnDocument &doc, const std::set<PageKind> &pages, int expectedSheets = 0)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("return.pdf"));
    PrintSelection selection;
    selection.mode = PrintMode::SelectedPages;
    selection.selectedPages = pages;
    int sheets = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        SilentObserver observer;
        const PrintOutcome outcome = PrintPages(selection, doc, printer, observer);
        if (observer.errors != 0 || (expectedSheets > 0 && outcome.sheets != expectedSheets))
            state.SkipWithError("the pages were not printed as expected");
        sheets = outcome.sheets;
    }
    state.counters["sheets"] = sheets;
}

void BM_PrintThreePagesToPdf(benchmark::State &state)
{
    printToPdf(state, test::filledReturn(1), { PageKind::Page1, PageKind::Page2, PageKind::PaymentVoucher }, 3);
}
BENCHMARK(BM_PrintThreePagesToPdf)->Unit(benchmark::kMillisecond);

void BM_PrintSchedulesOfTenFullLocations(benchmark::State &state)
{
    printToPdf(state, test::filledReturn(1), { PageKind::Schedules });
}
BENCHMARK(BM_PrintSchedulesOfTenFullLocations)->Unit(benchmark::kMillisecond);

void BM_PrintEveryFormPageOfAMaximalReturn(benchmark::State &state)
{
    printToPdf(state, test::filledReturn(1),
        { PageKind::Page1, PageKind::Page2, PageKind::Schedules, PageKind::Extension, PageKind::Qhtc, PageKind::D3D4,
            PageKind::GeneralNotes, PageKind::PaymentVoucher });
}
BENCHMARK(BM_PrintEveryFormPageOfAMaximalReturn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
