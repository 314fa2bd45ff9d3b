#include "return_document.h"

namespace karno
{

Page2::Page2()
{
    grdComputationOfPPT.at(8, 3) = ExclusionText;
    grdComputationOfPPT.at(10, 3) = TaxRateText;
}

Locations::Locations()
{
    LocationAddresses.at(1, 1) = DefaultLocation1Line1;
}

D3D4::D3D4()
{
    grdScheduleD3.at(6, 3) = D3D4TotalLabel;
    grdScheduleD4.at(6, 3) = D3D4TotalLabel;
}

void Schedules::clear()
{
    ScheduleARows.clear();
    ScheduleATotals.clear();
    ScheduleBRows.clear();
    ScheduleBTotals.clear();
    ScheduleCRows.clear();
    ScheduleD1Rows.clear();
    ScheduleD2Rows.clear();
}

void ReturnDocument::reset()
{
    // The groups with a grid are copied from new ones made once: a copy
    // reuses the grid's cells where building a group anew allocates them.
    static const Page2 newPage2;
    static const Locations newLocations;
    static const Extension newExtension;
    static const D3D4 newD3D4;
    page1 = Page1 {};
    page2 = newPage2;
    schedules.clear();
    locations = newLocations;
    extension = newExtension;
    notes = Notes {};
    d3d4 = newD3D4;
    qhtc = Qhtc {};
    clock = Clock {};
    letters = Letters {};
}

} // namespace karno
