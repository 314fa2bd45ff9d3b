// The return check over 500 returns: ordinary ones (a few dozen assets over
// one to three locations) and full ones (all 2,000 Schedule A rows). Run with
// "--write-returns DIR COUNT" it only writes COUNT ordinary returns into DIR,
// for timing "karno-cli check" with hyperfine (see check_returns.sh).
#include "core/check/check_return.h"
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "support/check_samples.h"
#include "support/sample_returns.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace
{

// Sets both how many returns each set holds and how often the stale check runs per iteration.
constexpr int Returns = 500;

std::vector<karno::ReturnDocument> ordinaryReturns()
{
    std::vector<karno::ReturnDocument> returns;
    // Seeds 1 to 500, so each ordinary return differs from the others.
    for (int seed = 1; seed <= Returns; ++seed)
        returns.push_back(karno::test::ordinaryReturn(seed));
    return returns;
}

void checkAll(benchmark::State &state, const std::vector<karno::ReturnDocument> &returns)
{
    for (auto _ : state) {
        // The findings are summed and passed to DoNotOptimize, so the checks' results count as
        // used.
        int findings = 0;
        for (const karno::ReturnDocument &doc : returns)
            findings += int(karno::CheckReturn(doc).size());
        benchmark::DoNotOptimize(findings);
    }
    // The cast keeps the product in 64 bits.
    state.SetItemsProcessed(state.iterations() * int64_t(returns.size()));
}

void CheckOf500OrdinaryReturns(benchmark::State &state)
{
    checkAll(state, ordinaryReturns());
}
BENCHMARK(CheckOf500OrdinaryReturns)->Unit(benchmark::kMillisecond);

void CheckOf500FullReturns(benchmark::State &state)
{
    // A clean return takes the full return's schedules, and its figures are then recalculated, so
    // the check sees figures that come from the new schedules.
    karno::ReturnDocument full = karno::test::checkedCleanReturn();
    full.schedules = karno::test::fullScheduleAReturn().schedules;
    karno::RecalculateStaleFigures(full);
    // 500 copies of the one full return.
    checkAll(state, std::vector<karno::ReturnDocument>(Returns, full));
}
BENCHMARK(CheckOf500FullReturns)->Unit(benchmark::kMillisecond);

// What the client list's "figures stale" column costs a full return.
void StaleFiguresOf500FullReturns(benchmark::State &state)
{
    karno::ReturnDocument full = karno::test::checkedCleanReturn();
    full.schedules = karno::test::fullScheduleAReturn().schedules;
    karno::RecalculateStaleFigures(full);
    // The same return is asked 500 times per iteration.
    for (auto _ : state)
        for (int i = 0; i < Returns; ++i)
            benchmark::DoNotOptimize(karno::HasStaleFigures(full));
    state.SetItemsProcessed(state.iterations() * Returns);
}
BENCHMARK(StaleFiguresOf500FullReturns)->Unit(benchmark::kMillisecond);

void writeReturns(const QString &folder, int count)
{
    // mkpath creates the folder and any missing parents.
    QDir().mkpath(folder);
    for (int i = 1; i <= count; ++i) {
        karno::ReturnDocument doc = karno::test::ordinaryReturn(i);
        karno::FileImage image;
        image.doc = &doc;
        // Each return is written with the status "Completed".
        image.returnStatus = QStringLiteral("Completed");
        // Written in the current layout, under the .D19 name.
        const QByteArray bytes = karno::writeLayout(karno::currentLayout(), image);
        QFile file(QDir(folder).filePath(QStringLiteral("CLIENT%1.D19").arg(i, 3, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--write-returns") == 0) {
        writeReturns(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
