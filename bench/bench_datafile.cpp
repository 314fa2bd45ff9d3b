// Reading and writing a return whose 2,000 Schedule A rows are all filled.
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_reader.h"
#include "core/datafile/layout_writer.h"
#include "core/datafile/open_return_file.h"
#include "core/datafile/return_file_writer.h"
#include "core/session/session.h"
#include "support/sample_returns.h"
#include "support/silent_prompter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace karno;

namespace
{

using karno::test::SilentPrompter;

QByteArray fullReturnBytes()
{
    ReturnDocument doc = test::fullScheduleAReturn();
    FileImage image;
    image.doc = &doc;
    return writeLayout(currentLayout(), image);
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

// The document from the file's bytes, in memory.
void BM_ReadLayout(benchmark::State &state)
{
    const QByteArray bytes = fullReturnBytes();
    for (auto _ : state) {
        ReturnDocument doc;
        FileImage image;
        image.doc = &doc;
        ValueLexer lexer(bytes);
        benchmark::DoNotOptimize(readLayout(currentLayout(), lexer, image, 1));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadLayout)->Unit(benchmark::kMillisecond);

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

// Open: OpenReturnFile and ReadCurrentFormat from disk, reset included.
void BM_OpenReturnFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("full.D19");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(fullReturnBytes());
    file.close();
    SilentPrompter prompter;
    Session session(prompter);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenReturnFile(session, path).outcome);
}
BENCHMARK(BM_OpenReturnFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
