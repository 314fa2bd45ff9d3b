// The client list over a folder of 500 returns, each with all 2,000 Schedule
// A rows filled and computed. Run with "--write-returns DIR COUNT" it only
// writes COUNT such files into DIR, for timing "karno-cli list" with
// hyperfine (see client_list.sh).
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/entry/recalculate_return.h"
#include "core/office/client_list.h"
#include "core/session/session.h"
#include "support/sample_returns.h"
#include "support/silent_prompter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>

namespace
{

using karno::test::SilentPrompter;

QByteArray fullReturnFile()
{
    SilentPrompter prompter;
    karno::Session session(prompter);
    session.doc = karno::test::fullScheduleAReturn();
    session.doc.page1.txtName = QStringLiteral("Client");
    karno::RecalculateReturn(session);
    karno::FileImage image;
    image.doc = &session.doc;
    image.returnStatus = QStringLiteral("Completed");
    return karno::writeLayout(karno::currentLayout(), image);
}

void writeReturns(const QString &folder, int count)
{
    const QByteArray bytes = fullReturnFile();
    for (int i = 1; i <= count; ++i) {
        // Ten subfolders, as a practice files its clients.
        const QString sub = QDir(folder).filePath(QStringLiteral("group%1").arg(i % 10));
        QDir().mkpath(sub);
        QFile file(QDir(sub).filePath(QStringLiteral("CLIENT%1.D19").arg(i, 3, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

constexpr int Returns = 500;

void ClientListOf500Returns(benchmark::State &state)
{
    QTemporaryDir folder;
    writeReturns(folder.path(), Returns);
    const std::atomic<bool> never { false };
    for (auto _ : state) {
        const auto rows = karno::readClientList(karno::findReturnFiles(folder.path()), never);
        if (rows.size() != Returns || !rows.front().problem.isEmpty())
            state.SkipWithError("the list is not complete");
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * Returns);
}
BENCHMARK(ClientListOf500Returns)->Unit(benchmark::kMillisecond);

void FindingThe500Files(benchmark::State &state)
{
    QTemporaryDir folder;
    writeReturns(folder.path(), Returns);
    for (auto _ : state)
        benchmark::DoNotOptimize(karno::findReturnFiles(folder.path()).size());
}
BENCHMARK(FindingThe500Files)->Unit(benchmark::kMillisecond);

// The client list window's first screen over a folder whose index is up to
// date but for one return: the time until the rows the index keeps are given
// (the benchmark's time), and the time until the whole list is read (the
// "whole list" counter, in seconds).
void FirstScreenOf2000WithOneChanged(benchmark::State &state)
{
    constexpr int Count = 2000;
    QTemporaryDir folder;
    writeReturns(folder.path(), Count);
    const QStringList files = karno::findClientFiles(folder.path());
    const std::atomic<bool> never { false };
    karno::readClientList(files, never, {}, folder.path()); // the index
    const QByteArray bytes = fullReturnFile();
    double whole = 0;
    int round = 0;
    for (auto _ : state) {
        QFile changed(files[round++ % files.size()]); // saved again: its stamp changes
        if (!changed.open(QIODevice::WriteOnly) || changed.write(bytes) != bytes.size())
            state.SkipWithError("cannot write a return");
        changed.close();
        const auto start = std::chrono::steady_clock::now();
        std::chrono::duration<double> first {};
        bool shown = false;
        const auto rows = karno::readClientList(files, never, {}, folder.path(), [&](std::vector<karno::ClientRow>) {
            if (!shown)
                first = std::chrono::steady_clock::now() - start;
            shown = true;
        });
        whole += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (rows.size() != size_t(Count))
            state.SkipWithError("the list is not complete");
        state.SetIterationTime(first.count());
    }
    state.counters["whole list"] = whole / double(state.iterations());
}
BENCHMARK(FirstScreenOf2000WithOneChanged)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
