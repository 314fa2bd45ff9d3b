#include "layout_reader.h"

namespace karno
{

namespace
{

bool readInto(ValueLexer &lexer, ValueKind kind, FieldRef ref, qsizetype limit)
{
    switch (kind) {
    case ValueKind::String:
        return lexer.readString(*std::get<QString *>(ref), limit);
    case ValueKind::Integer:
        return lexer.readInteger(*std::get<int *>(ref));
    case ValueKind::Boolean:
        return lexer.readBoolean(*std::get<bool *>(ref));
    case ValueKind::Number: {
        double number = 0;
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
bool readCells(const LayoutRecord &record, ValueLexer &lexer, ReturnDocument &doc)
{
    CellStore &cells = record.table->cells(doc);
    const auto readCell = [&](int row, int column) {
        if (lexer.takeEmptyString()) {
            if (cells.rowMayHoldText(row))
                cells.at(row, column).clear();
            return true;
        }
        return lexer.readString(cells.at(row, column));
    };
    if (record.rowByRow) {
        for (int row = record.firstRow; row <= record.lastRow; ++row)
            for (int column = record.firstColumn; column <= record.lastColumn; ++column)
                if (!readCell(row, column))
                    return false;
    } else {
        for (int column = record.firstColumn; column <= record.lastColumn; ++column)
            for (int row = record.firstRow; row <= record.lastRow; ++row)
                if (!readCell(row, column))
                    return false;
    }
    return true;
}

} // namespace

bool readLayout(const DataLayout &layout, ValueLexer &lexer, FileImage &image, int firstRecord)
{
    int number = 1;
    for (const LayoutRecord &record : layout.records) {
        const int count = record.count();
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
