#pragma once

#include "core/entry/d3d4_schedules.h"
#include "gui/pages/page_window.h"

namespace karno
{
class Session;
}

namespace karno::gui
{

class DocumentFields;
class TableView;

// `frmD3D4`: the on-screen Schedules D-3 and D-4 with their header (name,
// two TIN boxes, the tax return year) and the two property grids with their
// totals. Scrolls vertically.
class D3D4Page : public PageWindow
{
    Q_OBJECT

public:
    D3D4Page(Session &session, QWidget *parent = nullptr);

    void showReturn() override;

private:
    void buildHeader();
    TableView *buildGrid(D3D4Schedule schedule, double top);

    Session &m_session;
    DocumentFields *m_fields;
    TableView *m_d3 = nullptr;
    TableView *m_d4 = nullptr;
};

} // namespace karno::gui
