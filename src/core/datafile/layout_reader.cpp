/*
 * Reads a data file value by value into a FileImage by walking a DataLayout's records in order. A
 * field record reads one value into the pointer it resolves, a cells record fills a block of a
 * table, and constants and skips are read and dropped without checking their text. The first
 * failed read stops the walk.
 */
#include "layout_reader.h"

#include <vector>

namespace karno
{

namespace
{

bool readInto(ValueLexer &lexer, ValueKind kind, FieldRef ref, qsizetype limit)
{
    switch (kind) {
    case ValueKind::String:
        // The kind must match the pointer held in ref; std::get throws std::bad_variant_access if,
        // say, a String record resolves to an int field.
        return lexer.readString(*std::get<QString *>(ref), limit);
    case ValueKind::Integer:
        return lexer.readInteger(*std::get<int *>(ref));
    case ValueKind::Boolean:
        return lexer.readBoolean(*std::get<bool *>(ref));
    case ValueKind::Number: {
        double number = 0;
        // Every number is read as a double and then narrowed for float fields, so a float field
        // gets the value rounded to float precision.
        if (!lexer.readNumber(number))
            return false;
        if (auto *single = std::get_if<float *>(&ref))
            **single = static_cast<float>(number);
        else
            *std::get<double *>(ref) = number;
        return true;
    }
    }
    return false;
}

// The cells of a record, in file order. Most values are empty strings: one
// that falls on a row holding no text leaves the row untouched.
bool readRowByRow(const LayoutRecord &record, ValueLexer &lexer, CellStore &cells)
{
    for (int row = record.firstRow; row <= record.lastRow; ++row)
        for (int column = record.firstColumn; column <= record.lastColumn; ++column) {
            if (lexer.takeEmptyString()) {
                if (cells.rowMayHoldText(row))
                    cells.at(row, column).clear();
            } else if (!lexer.readString(cells.at(row, column))) {
                return false;
            }
        }
    return true;
}

// Column by column, each column's runs of empty values are taken at once;
// of the rows they cover, only those that held text before are emptied.
bool readColumnByColumn(const LayoutRecord &record, ValueLexer &lexer, CellStore &cells)
{
    // thread_local reuses the vector's storage across calls without sharing it between threads.
    // The walk below moves through textRows in order, so the rows must be ascending.
    thread_local std::vector<int> textRows;
    cells.rowsMayHoldText(record.firstRow, record.lastRow, textRows);

    for (int column = record.firstColumn; column <= record.lastColumn; ++column) {
        auto nextTextRow = textRows.cbegin();
        int row = record.firstRow;
        while (row <= record.lastRow) {
            // Example: rows 1 to 10, text rows 3 and 7, and four empty strings next in the file.
            // Rows 1 to 4 are passed over, row 3 is cleared, and the next value is read into row
            // 5.
            const auto empty = static_cast<int>(lexer.takeEmptyStrings(record.lastRow - row + 1));
            for (; nextTextRow != textRows.cend() && *nextTextRow < row + empty; ++nextTextRow)
                cells.at(*nextTextRow, column).clear();
            row += empty;
            if (row > record.lastRow)
                break;
            // A text row about to be read into is passed over here, since the read overwrites it.
            if (nextTextRow != textRows.cend() && *nextTextRow == row)
                ++nextTextRow;
            if (!lexer.readString(cells.at(row, column)))
                return false;
            ++row;
        }
    }
    return true;
}

bool readCells(const LayoutRecord &record, ValueLexer &lexer, ReturnDocument &doc)
{
    CellStore &cells = record.table->cells(doc);
    return record.rowByRow ? readRowByRow(record, lexer, cells) : readColumnByColumn(record, lexer, cells);
}

} // namespace

bool readLayout(const DataLayout &layout, ValueLexer &lexer, FileImage &image, int firstRecord)
{
    int number = 1;
    for (const LayoutRecord &record : layout.records) {
        const int count = record.count();
        // A record whose values all lie before firstRecord is passed over; one that starts before
        // it is read whole. With firstRecord 2, the one-value header record ends at 1 and is
        // skipped.
        if (number + count <= firstRecord) {
            number += count;
            continue;
        }
        bool ok = true;
        switch (record.type) {
        case LayoutRecord::Type::Field:
            ok = readInto(lexer, record.kind, record.field(image), record.limit);
            break;
        case LayoutRecord::Type::Cells:
            ok = readCells(record, lexer, *image.doc);
            break;
        case LayoutRecord::Type::Constant:
        case LayoutRecord::Type::Skip:
            ok = lexer.skipValue(record.limit);
            break;
        }
        if (!ok)
            return false;
        number += count;
    }
    return true;
}

} // namespace karno
