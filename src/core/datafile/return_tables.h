#pragma once

#include "core/document/return_document.h"

#include <utility>
#include <vector>

namespace karno
{

// A grid or location table of the return, with the cells the return keeps.
struct TableInfo {
    const char *group; // as in field_list.h: "page2", "schedules", ...
    const char *name;
    int firstRow;
    int lastRow;
    int rowStep; // 2 where only every other row is kept
    int firstColumn;
    int lastColumn;
    CellStore &(*cells)(ReturnDocument &doc);

    // A cell's text, read without noting its row as written.
    const QString &cell(ReturnDocument &doc, int row, int column) const
    {
        return std::as_const(cells(doc)).at(row, column);
    }
    int rowCount() const { return (lastRow - firstRow) / rowStep + 1; }
    int columnCount() const { return lastColumn - firstColumn + 1; }
};

// Every table of the return, in the order the groups are listed in
// ReturnDocument.
const std::vector<TableInfo> &returnTables();

// The table named `name`, or nullptr.
const TableInfo *findTable(const char *name);

} // namespace karno
