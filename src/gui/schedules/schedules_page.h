#pragma once

#include "gui/pages/page_window.h"
#include "gui/table/table_view.h"

#include <QList>

class QTableWidget;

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
    void scrollToGrid(TableView *grid);
    void showTotals();
    void bringToFront(QWidget *window);

    Session &m_session;
    KeyDownPositions m_keyDowns;
    QList<TableView *> m_grids;
    QTableWidget *m_scheduleAFooter = nullptr;
    QTableWidget *m_scheduleBFooter = nullptr;
    QWidget *m_locationForm = nullptr;
    QWidget *m_specialInstructions = nullptr;
};

} // namespace karno::gui
