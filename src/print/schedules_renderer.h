#pragma once

namespace karno
{

class PrintTarget;
struct ReturnDocument;

// Schedules A, B, C, D-1 and D-2 of every location that has an address, each
// location from a new sheet and over as many continuation sheets as its rows
// need. The layout is scaled to the printer's printable area.
void PrintSchedules(PrintTarget &target, const ReturnDocument &doc);

} // namespace karno
