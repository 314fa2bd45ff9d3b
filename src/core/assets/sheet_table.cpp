#include "sheet_table.h"

#include <algorithm>

namespace karno
{

SheetCell SheetTable::cell(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

int SheetTable::columnCount() const
{
    qsizetype count = header.size();
    for (const auto &row : rows)
        count = std::max(count, row.size());
    return static_cast<int>(count);
}

} // namespace karno
