#pragma once

namespace karno
{

class PrintTarget;
struct ReturnDocument;

// Schedules D-3 and D-4 on one landscape sheet (the driver turns the sheet).
void PrintD3D4(PrintTarget &target, const ReturnDocument &doc);

} // namespace karno
