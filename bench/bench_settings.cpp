// Cost of the settings file operations on a file of typical size (three
// years of sections): each read and write opens, parses and closes the file.
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace karno;

namespace
{

// Writes three years of sections, ending with TaxYear: every preparer key, both folders and
// RecentFileCount recent files per year. This sizes the file the timed reads and writes must open
// and parse.
void fillTypicalFile(const Settings &settings)
{
    for (int year = TaxYear - 2; year <= TaxYear; ++year) {
        for (const PreparerKey &key : preparerKeys())
            settings.WriteSetting(preparerSection(year), key.key, QStringLiteral("value of ") + key.key);
        settings.WriteSetting(directoriesSection(year), SettingKey::ThisYear, QStringLiteral("/home/p/clients"));
        settings.WriteSetting(directoriesSection(year), SettingKey::LastYear, QStringLiteral("/home/p/old"));
        for (int i = 1; i <= RecentFileCount; ++i)
            settings.WriteSetting(
                recentFilesSection(year), recentFileKey(i), QStringLiteral("/home/p/clients/CLIENT%1.D19").arg(i));
    }
}

void BM_ReadSetting(benchmark::State &state)
{
    QTemporaryDir dir;
    Settings settings(dir.filePath("KARNO.INI"), dir.path());
    fillTypicalFile(settings);
    // Only the read is timed; the file was filled before the loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.ReadSetting(recentFilesSection(), recentFileKey(5)));
}
BENCHMARK(BM_ReadSetting);

void BM_UpdateRecentFiles(benchmark::State &state)
{
    QTemporaryDir dir;
    Settings settings(dir.filePath("KARNO.INI"), dir.path());
    fillTypicalFile(settings);
    // The recent list is loaded before timing, so each update starts from the filled list and not
    // from an empty one.
    settings.recentFiles.load(settings.file);
    int n = 0;
    // Each iteration adds a name not used before (NEW1, NEW2, ...), so no update repeats an entry
    // already in the list.
    for (auto _ : state)
        settings.UpdateRecentFiles(QStringLiteral("/home/p/clients/NEW%1.D19").arg(++n));
}
BENCHMARK(BM_UpdateRecentFiles);

} // namespace

BENCHMARK_MAIN();
