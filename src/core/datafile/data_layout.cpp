/*
 * Counts and locates values in a layout table. Each LayoutRecord stands for one value, except a
 * Cells record, which stands for a rectangle of table cells. A record number is found by walking
 * the records from 1 and adding each record's count until the wanted one is reached.
 */
#include "data_layout.h"

namespace karno
{

int LayoutRecord::count() const
{
    if (type != Type::Cells)
        return 1;
    // For example, rows 2 to 4 and columns 1 to 3 stand for 3 × 3 = 9 values.
    return (lastRow - firstRow + 1) * (lastColumn - firstColumn + 1);
}

int DataLayout::recordCount() const
{
    int total = 0;
    for (const LayoutRecord &record : records)
        total += record.count();
    return total;
}

int recordNumber(const DataLayout &layout, const QString &group, const QString &name)
{
    int number = 1;
    for (const LayoutRecord &record : layout.records) {
        // Only Field records match, and the first match wins.
        if (record.type == LayoutRecord::Type::Field && record.group == group && record.name == name)
            return number;
        number += record.count();
    }
    return 0;
}

int cellRecordNumber(const DataLayout &layout, const QString &table, int row, int column)
{
    int number = 1;
    for (const LayoutRecord &record : layout.records) {
        if (record.type == LayoutRecord::Type::Cells && record.name == table && row >= record.firstRow
            && row <= record.lastRow && column >= record.firstColumn && column <= record.lastColumn) {
            const int rows = record.lastRow - record.firstRow + 1;
            const int columns = record.lastColumn - record.firstColumn + 1;
            const int r = row - record.firstRow;
            const int c = column - record.firstColumn;
            // For rows 0 to 2 and columns 0 to 1, cell (1,1) is number + 4 when column by column
            // (1×3+1), and number + 3 when row by row (1×2+1).
            return number + (record.rowByRow ? r * columns + c : c * rows + r);
        }
        number += record.count();
    }
    return 0;
}

} // namespace karno
