// The batch import of last year's files next to a plain copy of the same
// files. Run with "--write-prior-year-files DIR COUNT" it only writes COUNT
// such files into DIR, for timing karno-cli import against cp with hyperfine
// (see import_vs_copy.sh).
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/entry/recalculate_return.h"
#include "core/session/session.h"
#include "core/transfer/batch_import.h"
#include "support/sample_returns.h"
#include "support/silent_prompter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>

namespace
{

using karno::test::SilentPrompter;

// A client of last year with all 2,000 Schedule A rows filled and computed.
QByteArray priorYearFile()
{
    SilentPrompter prompter;
    karno::Session session(prompter);
    session.doc = karno::test::fullScheduleAReturn();
    session.doc.page1.txtName = QStringLiteral("Client");
    for (int location = 1; location <= karno::LocationCount; ++location)
        session.doc.locations.LocationAddresses.at(location, 1) = QStringLiteral("%1 Main St").arg(location);
    karno::RecalculateReturn(session);
    karno::FileImage image;
    image.doc = &session.doc;
    return karno::writeLayout(karno::priorYearLayout(), image);
}

QStringList writePriorYearFiles(const QString &folder, int count)
{
    const QByteArray bytes = priorYearFile();
    QStringList paths;
    for (int i = 1; i <= count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("CLIENT%1.D18").arg(i, 3, 10, QLatin1Char('0')));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        paths << path;
    }
    return paths;
}

constexpr int FilesPerRun = 20;

void BatchImport(benchmark::State &state)
{
    QTemporaryDir from;
    QTemporaryDir to;
    const QStringList files = writePriorYearFiles(from.path(), FilesPerRun);
    SilentPrompter prompter;
    karno::Session session(prompter);
    for (auto _ : state) {
        const auto results = karno::ImportFilesInBatch(session, files, to.path(), [](const QString &) { return true; });
        benchmark::DoNotOptimize(results.size());
    }
    state.SetItemsProcessed(state.iterations() * FilesPerRun);
}
BENCHMARK(BatchImport)->Unit(benchmark::kMillisecond);

void CopyOfTheSameFiles(benchmark::State &state)
{
    QTemporaryDir from;
    QTemporaryDir to;
    const QStringList files = writePriorYearFiles(from.path(), FilesPerRun);
    for (auto _ : state) {
        for (const QString &file : files) {
            const QString target = QDir(to.path()).filePath(QFileInfo(file).fileName());
            QFile::remove(target);
            QFile::copy(file, target);
        }
    }
    state.SetItemsProcessed(state.iterations() * FilesPerRun);
}
BENCHMARK(CopyOfTheSameFiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--write-prior-year-files") == 0) {
        writePriorYearFiles(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
