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

// Every table of the return is one CellTable, its cells in one array: the
// cells of a record are reached by steps from its first cell rather than
// through the table's accessor, once the accessor confirms the steps.
bool readCells(const LayoutRecord &record, ValueLexer &lexer, ReturnDocument &doc)
{
    const auto cell = record.table->cell;
    const int rows = record.lastRow - record.firstRow + 1;
    const int columns = record.lastColumn - record.firstColumn + 1;
    QString *first = &cell(doc, record.firstRow, record.firstColumn);
    const qsizetype rowStep = rows > 1 ? &cell(doc, record.firstRow + 1, record.firstColumn) - first : 0;
    const qsizetype columnStep = columns > 1 ? &cell(doc, record.firstRow, record.firstColumn + 1) - first : 0;
    const bool stepsHold
        = &cell(doc, record.lastRow, record.lastColumn) == first + (rows - 1) * rowStep + (columns - 1) * columnStep;
    const auto at = [&](int r, int c) -> QString & {
        return stepsHold ? first[r * rowStep + c * columnStep] : cell(doc, record.firstRow + r, record.firstColumn + c);
    };
    if (record.rowByRow) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (!lexer.readString(at(r, c)))
                    return false;
    } else {
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                if (!lexer.readString(at(r, c)))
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
