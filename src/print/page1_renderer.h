#pragma once

namespace karno
{

class PrintTarget;
struct ReturnDocument;

// FP-31 page 1 on one portrait sheet.
void PrintPage1(PrintTarget &target, const ReturnDocument &doc);

} // namespace karno
