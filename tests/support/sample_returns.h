#pragma once

#include "core/document/return_document.h"

namespace karno::test {

// A return with every field and every cell of every table filled with a
// distinct value of its kind (texts within their widths, masks filled with
// digits), different for each seed.
ReturnDocument filledReturn(int seed = 1);

// A return whose 2,000 Schedule A rows all hold a plausible asset (category,
// type, date, rate, cost) with the computed columns empty.
ReturnDocument fullScheduleAReturn();

} // namespace karno::test
