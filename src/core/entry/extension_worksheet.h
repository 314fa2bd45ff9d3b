#pragma once

namespace karno
{

struct ReturnDocument;

// The FP-129A worksheet (grdEstimatedCost): a change of line 1 (row 1,
// column 3) computes line 3, the balance due, as line 1 times the rate in
// whole dollars, halves up. Any other cell changes nothing.
void EstimatedCostChanged(ReturnDocument &doc, int column, int row);

// "Copy Address From Page 1": page 1's identification number, name, and its
// mailing address (the business address when there is none) into the
// extension request. Does not mark the return changed.
void CopyAddressFromPage1(ReturnDocument &doc);

} // namespace karno
