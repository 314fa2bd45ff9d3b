#pragma once

#include "gui/pages/page_window.h"
#include "gui/table/table_view.h"

#include <QList>

namespace karno
{
class Session;
}

namespace karno::gui
{

// The Schedules page `frmSchedules`: Schedules A to D-2 of the current
// location, with the column headings above each grid and the location's
// totals below Schedules A and B.
class SchedulesPage : public PageWindow
{
    Q_OBJECT

public:
    SchedulesPage(Session &session, QWidget *parent);

    // The windows the page's two buttons bring to the front.
    void setCompanionWindows(QWidget *locationForm, QWidget *specialInstructions);

    void showReturn() override;
    // Refills the grids and totals with the current location's rows and makes
    // row 1, column 1 the active cell of each grid.
    void showCurrentLocation();

    TableView *grid(const char *name) const;

private:
    // A grid showing `visibleRows` rows with its top at `top` millimetres.
    TableView *addGrid(const TableDescription &table, double top, int visibleRows);
    // A display-only grid of headings, placed by its caller.
    TableView *addHeadingGrid(const TableDescription &table);
    // A heading grid showing the totals of `schedule`'s rows.
    TableView *addTotalsGrid(const TableDescription &table, TableView *schedule);
    void scrollToGrid(TableView *grid);
    void scrollToActiveCell(TableView *grid);
    void bringToFront(QWidget *window);

    Session &m_session;
    KeyDownPositions m_keyDowns;
    QList<TableView *> m_grids;
    QList<TableView *> m_headingGrids;
    QWidget *m_locationForm = nullptr;
    QWidget *m_specialInstructions = nullptr;
};

} // namespace karno::gui
