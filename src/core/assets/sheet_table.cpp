/*
 * Turns a sheet's raw rows into a SheetTable: every cell is trimmed, the header is the first of
 * the leading rows that guessAssetMapping maps to enough fields, and the filled rows above it are
 * recorded as skipped with their sheet row numbers.
 */
#include "sheet_table.h"

#include "asset_mapping.h"

#include <algorithm>

namespace karno
{

namespace
{

// A title block is a few lines; further down the rows are data.
constexpr int HeaderSearchRows = 10;
// A row counts as the header only when guessAssetMapping maps at least this many of its cells to
// fields.
constexpr int FieldsAHeaderNames = 2;

QStringList texts(const QList<SheetCell> &cells)
{
    QStringList list;
    for (const SheetCell &cell : cells)
        list << cell.text;
    return list;
}

int namedFieldCount(const QList<SheetCell> &cells)
{
    const AssetMapping mapping = guessAssetMapping(texts(cells));
    // A field guessAssetMapping could not place has column -1 and is not counted.
    return static_cast<int>(
        std::count_if(mapping.columns.begin(), mapping.columns.end(), [](int column) { return column >= 0; }));
}

} // namespace

SheetCell SheetTable::cell(int row, int column) const
{
    // Any position outside the rows or past a short row gives a default cell: empty text, not a
    // number.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

int SheetTable::columnCount() const
{
    // The header counts too, so a header wider than every data row still sets the width.
    qsizetype count = header.size();
    for (const auto &row : rows)
        count = std::max(count, row.size());
    return static_cast<int>(count);
}

SheetTable tableWithHeaderFound(QList<QList<SheetCell>> rows, int firstRowNumber)
{
    for (auto &row : rows)
        for (SheetCell &cell : row)
            cell.text = cell.text.trimmed();
    // Stays 0 when no searched row qualifies, which makes the first row the header.
    int headerIndex = 0;
    const int searched = std::min<int>(HeaderSearchRows, static_cast<int>(rows.size()));
    for (int i = 0; i < searched; ++i) {
        if (namedFieldCount(rows[i]) >= FieldsAHeaderNames) {
            headerIndex = i;
            break;
        }
    }
    SheetTable table;
    table.headerRowNumber = firstRowNumber + headerIndex;
    for (int i = 0; i < headerIndex; ++i) {
        QStringList filled = texts(rows[i]);
        // Blank cells are dropped before joining, so an all-blank row above the header is not
        // recorded.
        filled.removeAll(QString());
        if (!filled.isEmpty())
            table.skippedRows << SkippedSheetRow { firstRowNumber + i, filled.join(QLatin1Char(' ')) };
    }
    // With no rows at all the header stays empty and rows.mid gives an empty list.
    if (headerIndex < rows.size())
        table.header = texts(rows[headerIndex]);
    table.rows = rows.mid(headerIndex + 1);
    return table;
}

} // namespace karno
