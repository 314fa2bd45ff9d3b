#pragma once

namespace karno
{

class Session;

// Recomputes the whole return as if each entry had just been typed: every
// Schedule A row that holds any text (as a change of its cost), every
// location's Schedule B total, the carry to page 2 with both of its columns,
// and line 3 of the extension worksheet.
void RecalculateReturn(Session &session);

} // namespace karno
