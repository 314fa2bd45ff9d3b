// One Schedule A cell change on a return whose 2,000 rows are all filled:
// the row, the location's totals, the carry of all locations to page 2 and
// page 2 itself.
#include "core/entry/page2_computation.h"
#include "core/entry/recalculate_return.h"
#include "core/entry/schedule_a.h"
#include "core/session/session.h"
#include "core/transfer/rollover.h"
#include "support/sample_returns.h"
#include "support/silent_prompter.h"

#include <benchmark/benchmark.h>

namespace
{

using karno::test::SilentPrompter;

// The prompter is declared before the session, so it exists when the session is built.
struct FullReturn {
    SilentPrompter prompter;
    karno::Session session { prompter };
    FullReturn()
    {
        session.doc = karno::test::fullScheduleAReturn();
        // The full recalculation runs once, in the constructor, before any timing.
        karno::RecalculateReturn(session);
    }
};

void ScheduleACellChange(benchmark::State &state)
{
    FullReturn full;
    // A reference to the cost cell in column 5 of location 5, row 100; assigning through it
    // changes the document directly.
    QString &cost = full.session.doc.schedules.ScheduleARows.at(karno::scheduleATableRow(5, 100), 5);
    const QString costs[2] = { QStringLiteral("12,345.67"), QStringLiteral("2,345.60") };
    int i = 0;
    for (auto _ : state) {
        // i++ & 1 alternates between the two costs, so every iteration is a real change.
        cost = costs[i++ & 1];
        // Recalculates after the cell change of location 5, row 100, column 5.
        karno::RecalcScheduleARow(full.session, 5, 5, 100);
        // Reads a page 2 cell, so the result of the recalculation counts as used.
        benchmark::DoNotOptimize(full.session.doc.page2.grdComputationOfPPT.at(11, 3));
    }
}
BENCHMARK(ScheduleACellChange)->Unit(benchmark::kMicrosecond);

void CarryScheduleTotalsAlone(benchmark::State &state)
{
    FullReturn full;
    for (auto _ : state)
        karno::CarryScheduleTotals(full.session.doc);
}
BENCHMARK(CarryScheduleTotalsAlone)->Unit(benchmark::kMicrosecond);

void RolloverOfAllRows(benchmark::State &state)
{
    FullReturn full;
    for (auto _ : state) {
        // The rollover runs again on the same document in each iteration, so later iterations work
        // on rows already rolled over.
        karno::RolloverDepreciation(full.session, 10);
        karno::RefreshTotalsAfterRollover(full.session.doc);
    }
}
BENCHMARK(RolloverOfAllRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
