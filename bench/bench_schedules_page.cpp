// The Schedules page on a return whose tables are all filled: switching the
// location the grids show, and one Schedule A cell changed through the grid
// (the row, the location's totals, the carry to page 2, the footers), each
// followed by a repaint of the page.
#include "core/entry/recalculate_return.h"
#include "core/session/return_model.h"
#include "core/session/session.h"
#include "gui/schedules/schedules_page.h"
#include "gui/table/table_model.h"
#include "support/sample_returns.h"
#include "support/silent_prompter.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace
{

using karno::test::SilentPrompter;

struct FullPage {
    SilentPrompter prompter;
    karno::Session session { prompter };
    karno::gui::SchedulesPage page { session, nullptr };

    FullPage()
    {
        // Every cell of Schedules B to D-2 filled, and 2,000 plausible Schedule A rows.
        session.doc = karno::test::filledReturn();
        session.doc.schedules.ScheduleARows = karno::test::fullScheduleAReturn().schedules.ScheduleARows;
        karno::RecalculateReturn(session);
        page.resize(1000, 800);
        page.show();
        page.showReturn();
        QCoreApplication::processEvents();
    }
};

void LocationSwitch(benchmark::State &state)
{
    FullPage full;
    int location = 1;
    for (auto _ : state) {
        location = location % karno::LocationCount + 1;
        full.session.state.CurrentLocation = location;
        full.page.showCurrentLocation();
        full.page.repaint();
    }
}
BENCHMARK(LocationSwitch)->Unit(benchmark::kMillisecond);

// One Schedule A cost of location 5 changed back and forth through the grid,
// recorded as a step of the return's history when `history` is given.
void changeCosts(benchmark::State &state, FullPage &full, karno::ReturnModel *history)
{
    full.session.state.CurrentLocation = 5;
    full.page.showCurrentLocation();
    karno::gui::TableModel *model = full.page.grid("grdScheduleA")->tableModel();
    const QModelIndex cost = model->index(99, 4);
    const QString costs[2] = { QStringLiteral("12,345.67"), QStringLiteral("2,345.60") };
    int i = 0;
    for (auto _ : state) {
        model->setData(cost, costs[i++ & 1]);
        if (history)
            history->commit();
        full.page.repaint();
    }
}

void ScheduleACellChange(benchmark::State &state)
{
    FullPage full;
    changeCosts(state, full, nullptr);
}
BENCHMARK(ScheduleACellChange)->Unit(benchmark::kMillisecond);

// The same change as the desktop makes it: recorded as a step of the
// return's history for undo.
void ScheduleACellChangeRecorded(benchmark::State &state)
{
    FullPage full;
    karno::ReturnModel history(full.session);
    full.session.model = &history;
    changeCosts(state, full, &history);
    full.session.model = nullptr;
}
BENCHMARK(ScheduleACellChangeRecorded)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
