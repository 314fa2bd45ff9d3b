// Reading and writing a return whose 2,000 Schedule A rows are all filled.
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_reader.h"
#include "core/datafile/layout_writer.h"
#include "core/commands/open_return_file.h"
#include "core/commands/return_file_writer.h"
#include "core/io/durable_save.h"
#include "core/session/session.h"
#include "support/sample_returns.h"
#include "support/silent_prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

using namespace karno;

namespace
{

using karno::test::SilentPrompter;

QByteArray fileBytes(ReturnDocument &doc)
{
    FileImage image;
    image.doc = &doc;
    return writeLayout(currentLayout(), image);
}

QByteArray fullReturnBytes()
{
    ReturnDocument doc = test::fullScheduleAReturn();
    return fileBytes(doc);
}

// A return as most clients have one: 60 assets at one location, every other
// cell empty. Nearly all of its 20,000 values are empty strings.
QByteArray typicalReturnBytes()
{
    const ReturnDocument full = test::fullScheduleAReturn();
    ReturnDocument doc;
    for (int row = 1; row <= 60; ++row)
        for (int column = 1; column <= 7; ++column)
            doc.schedules.ScheduleARows.at(row, column) = full.schedules.ScheduleARows.at(row, column);
    doc.page1.txtName = QStringLiteral("Café Lumière");
    return fileBytes(doc);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write %s", qPrintable(path));
}

// The file's bytes from the document, in memory.
void BM_WriteLayout(benchmark::State &state)
{
    ReturnDocument doc = test::fullScheduleAReturn();
    FileImage image;
    image.doc = &doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeLayout(currentLayout(), image));
    state.SetBytesProcessed(state.iterations() * fullReturnBytes().size());
}
BENCHMARK(BM_WriteLayout)->Unit(benchmark::kMillisecond);

// The document from the file's bytes, in memory: the full return (arg 0) or
// a typical one (arg 1).
void BM_ReadLayout(benchmark::State &state)
{
    const QByteArray bytes = state.range(0) == 0 ? fullReturnBytes() : typicalReturnBytes();
    for (auto _ : state) {
        ReturnDocument doc;
        FileImage image;
        image.doc = &doc;
        ValueLexer lexer(bytes);
        benchmark::DoNotOptimize(readLayout(currentLayout(), lexer, image, 1));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Save: WriteReturnFile with its guard, through a save file on disk.
void BM_WriteReturnFile(benchmark::State &state)
{
    QTemporaryDir dir;
    SilentPrompter prompter;
    Session session(prompter);
    session.doc = test::fullScheduleAReturn();
    const QString path = dir.filePath("full.D19");
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteReturnFile(session, path));
}
BENCHMARK(BM_WriteReturnFile)->Unit(benchmark::kMillisecond);

// Saving over a return in a folder of arg(0) other returns, as each file of
// a batch import with --overwrite does (the version backup included), alone
// (arg(1) = 0) or inside a batch (arg(1) = 1). The cost should not grow with
// the folder.
void BM_SaveOverAReturnInAFolderOf(benchmark::State &state)
{
    QTemporaryDir dir;
    for (int i = 0; i < state.range(0); ++i) {
        QFile other(QDir(dir.path()).filePath(QStringLiteral("CLIENT%1.D19").arg(i, 5, 10, QLatin1Char('0'))));
        if (!other.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot fill the folder");
    }
    SilentPrompter prompter;
    Session session(prompter);
    const QString path = dir.filePath("ACME.D19");
    WriteReturnFile(session, path);
    std::optional<SaveBatch> batch;
    if (state.range(1) != 0)
        batch.emplace();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteReturnFile(session, path));
}
BENCHMARK(BM_SaveOverAReturnInAFolderOf)->ArgsProduct({ { 0, 1000, 10000 }, { 0, 1 } })->Unit(benchmark::kMillisecond);

// Open: OpenReturnFile and ReadCurrentFormat from disk, reset included; the
// full return (arg 0) or a typical one (arg 1).
void BM_OpenReturnFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("return.D19");
    writeFile(path, state.range(0) == 0 ? fullReturnBytes() : typicalReturnBytes());
    SilentPrompter prompter;
    Session session(prompter);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenReturnFile(session, path).outcome);
}
BENCHMARK(BM_OpenReturnFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
