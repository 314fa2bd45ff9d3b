#pragma once

namespace karno
{

class PrintTarget;
struct ReturnDocument;

// The FP-31P payment voucher with its instructions on one portrait sheet.
void PrintPaymentVoucher(PrintTarget &target, const ReturnDocument &doc);

} // namespace karno
