#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace karno
{

// One cell of an asset list as read: its text, and whether the workbook
// stored it as a number (a date stored as a serial number is one).
struct SheetCell {
    QString text;
    bool number = false;

    bool operator==(const SheetCell &) const = default;
};

// A row above the header that was passed over: a title, a date.
struct SkippedSheetRow {
    int sheetRow = 0;
    QString text; // its filled cells, separated by blanks

    bool operator==(const SkippedSheetRow &) const = default;
};

// An asset list: the header row's names and the rows below it. Row numbers
// shown to the preparer count as the spreadsheet does.
struct SheetTable {
    QStringList header;
    QList<QList<SheetCell>> rows;
    // The sheet's row number of the header; the rows follow it.
    int headerRowNumber = 1;
    // The filled rows above the header.
    QList<SkippedSheetRow> skippedRows;
    // The workbook counts its serial dates from 1904 rather than from 1900.
    bool dates1904 = false;

    // The cell of a data row (from 0) in a column (from 0), empty when the row
    // is shorter.
    SheetCell cell(int row, int column) const;
    int columnCount() const;
    // The sheet's row number of a data row (from 0).
    int sheetRowNumber(int row) const { return headerRowNumber + 1 + row; }
};

// A table, or the reason it could not be read.
struct SheetReadResult {
    SheetTable table;
    QString error; // empty when the table was read
};

// The table of a sheet's rows (the first being sheet row `firstRowNumber`):
// the header is the first of the leading rows whose cells name at least two
// asset fields ("ACME Bakery - fixed assets" above "Description, Date, Cost"
// is a title); when none does, the first row. Rows above the header are left
// out and named in `skippedRows`. Every text is trimmed.
SheetTable tableWithHeaderFound(QList<QList<SheetCell>> rows, int firstRowNumber = 1);

} // namespace karno
