#pragma once

namespace karno
{

class PrintTarget;
struct ReturnDocument;

// QHTC-CERT, the certification of a Qualified High Technology Company, on one
// portrait sheet; the form is the one of the year before the tax year.
void PrintQHTC(PrintTarget &target, const ReturnDocument &doc);

} // namespace karno
