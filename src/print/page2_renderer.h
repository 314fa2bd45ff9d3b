#pragma once

namespace karno
{

class PrintTarget;
struct ReturnDocument;

// FP-31 page 2 on one portrait sheet.
void PrintPage2(PrintTarget &target, const ReturnDocument &doc);

} // namespace karno
