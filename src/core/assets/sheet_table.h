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

// An asset list: the header row's names and the rows below it. Row numbers
// shown to the preparer count as the spreadsheet does, the header being 1.
struct SheetTable {
    QStringList header;
    QList<QList<SheetCell>> rows;

    // The cell of a data row (from 0) in a column (from 0), empty when the row
    // is shorter.
    SheetCell cell(int row, int column) const;
    int columnCount() const;
};

// A table, or the reason it could not be read.
struct SheetReadResult {
    SheetTable table;
    QString error; // empty when the table was read
};

} // namespace karno
