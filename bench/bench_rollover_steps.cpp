// The steps of an import of last year's return that follow its reading: last
// year's filing is cleared, Schedule A of location 1 refreshed, every row
// rolled forward a year, the totals summed and page 2 recomputed.
//
// Run with "--write-returns DIR" it only writes returns to compare imports
// and recalculations by: FULL.D19 and FULL.D18 (all 2,000 rows filled, ten
// locations, in this year's and last year's layout), ODD.D18 (rows the
// rollover reports or clears) and STOP.D18 (a cost that stops the rollover).
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/entry/recalculate_return.h"
#include "core/session/session.h"
#include "core/transfer/prior_year_import.h"
#include "support/sample_returns.h"
#include "support/silent_prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstring>

using namespace karno;

namespace
{

using karno::test::SilentPrompter;

void putRow(ReturnDocument &doc, int tableRow, const QStringList &cells)
{
    for (int column = 1; column <= cells.size(); ++column)
        doc.schedules.ScheduleARows.at(tableRow, column) = cells[column - 1];
}

void giveAddresses(ReturnDocument &doc, int locations)
{
    for (int location = 1; location <= locations; ++location)
        doc.locations.LocationAddresses.at(location, 1) = QStringLiteral("%1 K Street NW").arg(location * 100);
}

// Every row filled and recalculated, as last year's program saved it.
ReturnDocument fullReturn()
{
    SilentPrompter prompter;
    Session session(prompter);
    session.doc = test::fullScheduleAReturn();
    giveAddresses(session.doc, LocationCount);
    RecalculateReturn(session);
    return session.doc;
}

// A return as most clients have one: 70 assets at each of two locations.
ReturnDocument typicalReturn()
{
    ReturnDocument full = fullReturn();
    ReturnDocument doc;
    giveAddresses(doc, 2);
    for (int location = 1; location <= 2; ++location)
        for (int row = 1; row <= 70; ++row)
            for (int column = 1; column <= 7; ++column) {
                const int tableRow = scheduleATableRow(location, row);
                doc.schedules.ScheduleARows.at(tableRow, column) = full.schedules.ScheduleARows.at(tableRow, column);
            }
    return doc;
}

// Rows the refresh and the rollover treat each in their own way.
ReturnDocument oddReturn()
{
    ReturnDocument doc;
    giveAddresses(doc, 3);
    putRow(doc, 1, { "2", "Desk", "07-2017", "10", "1,000", "100", "900" });
    putRow(doc, 2, { "3x", "Books", "07-2016", "10.00", "500.00", "", "500.00" });
    putRow(doc, 3, { "2", "Car", "13-2015", "30", "8,000.00", "1.00", "2.00" });
    putRow(doc, 4, { "1", "Van", "05-2019", "20.00", "9,000.00", "", "0.01" });
    putRow(doc, 5, { "", "", "", "", "", "", "5.00" });
    putRow(doc, 6, { "2", "Gift", "00-0000", "10", "0.00", "", "" });
    putRow(doc, 7, { "2", "Desk", "08-2018", "10", "1,000.00", "5.00", "995.00" });
    putRow(doc, 8, { "2", "Desk", "08-2018", "", " 12.5 ", "x", "-3" });
    putRow(doc, 201, { "1", "Press", "01-2010", "30.00", "123,456.78", "800.00", "" });
    putRow(doc, 202, { "4", "Press", "01-2010", "30.00", "1,000.00", "", "" });
    putRow(doc, 405, { "2", "Shelf", "12-2017", "10", "", "1.00", "" });
    putRow(doc, 1999, { "1", "Safe", "07-2015", "10", "2,500.00", "", "" }); // past the counted locations
    return doc;
}

ReturnDocument stoppedReturn()
{
    ReturnDocument doc = oddReturn();
    putRow(doc, 9, { "2", "Desk", "07-2017", "10", "lots", "1.00", "2.00" });
    return doc;
}

bool writeReturn(const QString &path, ReturnDocument &doc, const DataLayout &layout)
{
    FileImage image;
    image.doc = &doc;
    const QByteArray bytes = writeLayout(layout, image);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

int writeReturns(const QString &folder)
{
    ReturnDocument full = fullReturn();
    ReturnDocument odd = oddReturn();
    ReturnDocument stopped = stoppedReturn();
    const QDir dir(folder);
    const bool written = writeReturn(dir.filePath(QStringLiteral("FULL.D19")), full, currentLayout())
        && writeReturn(dir.filePath(QStringLiteral("FULL.D18")), full, priorYearLayout())
        && writeReturn(dir.filePath(QStringLiteral("ODD.D18")), odd, priorYearLayout())
        && writeReturn(dir.filePath(QStringLiteral("STOP.D18")), stopped, priorYearLayout());
    if (!written) {
        qWarning("cannot write the returns into %s", qPrintable(folder));
        return 1;
    }
    return 0;
}

int countLocations(const ReturnDocument &doc)
{
    int count = 0;
    for (int location = 1; location <= LocationCount; ++location)
        if (!doc.locations.LocationAddresses.at(location, 1).isEmpty())
            ++count;
    return count;
}

// Schedule A with texts of their own, as a reader leaves it: nothing shared
// with the document it was copied from.
void copyAsRead(const ReturnDocument &from, ReturnDocument &to)
{
    to = from;
    for (int row = 1; row <= to.schedules.ScheduleARows.rowCount; ++row)
        for (int column = 1; column <= to.schedules.ScheduleARows.columnCount; ++column) {
            QString &cell = to.schedules.ScheduleARows.at(row, column);
            if (!cell.isEmpty())
                cell = QString(cell.constData(), cell.size());
        }
}

void runSteps(benchmark::State &state, const ReturnDocument &read)
{
    SilentPrompter prompter;
    Session session(prompter);
    const int locations = countLocations(read);
    for (auto _ : state) {
        state.PauseTiming();
        copyAsRead(read, session.doc);
        state.ResumeTiming();
        ApplyPriorYearImport(session, locations);
        RollForwardImportedReturn(session, locations);
        benchmark::DoNotOptimize(session.doc.page2.grdComputationOfPPT.at(11, 3));
    }
}

void ImportStepsTypical(benchmark::State &state)
{
    runSteps(state, typicalReturn());
}
BENCHMARK(ImportStepsTypical)->Unit(benchmark::kMicrosecond);

void ImportStepsFull(benchmark::State &state)
{
    runSteps(state, fullReturn());
}
BENCHMARK(ImportStepsFull)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--write-returns") == 0)
        return writeReturns(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
