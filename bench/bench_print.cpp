// Printing the three pages of FP-31 (pages 1 and 2 and the FP-31P voucher)
// of a fully filled return to a PDF file, as karno-cli print does.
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

void BM_PrintThreePagesToPdf(benchmark::State &state)
{
    const ReturnDocument doc = test::filledReturn(1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("return.pdf"));
    PrintSelection selection;
    selection.mode = PrintMode::SelectedPages;
    selection.selectedPages = { PageKind::Page1, PageKind::Page2, PageKind::PaymentVoucher };
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        SilentObserver observer;
        const PrintOutcome outcome = PrintPages(selection, doc, printer, observer);
        if (outcome.sheets != 3 || observer.errors != 0)
            state.SkipWithError("the three pages were not printed");
    }
}
BENCHMARK(BM_PrintThreePagesToPdf)->Unit(benchmark::kMillisecond);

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
