#pragma once

#include "data_layout.h"

#include <initializer_list>

namespace karno
{

// Writes a layout table one line per record or block, in file order.
class LayoutBuilder
{
public:
    enum class Order { ColumnByColumn, RowByRow };

    explicit LayoutBuilder(const QString &header);

    // A field of field_list.h.
    LayoutBuilder &field(const char *group, const char *name);
    LayoutBuilder &fields(const char *group, std::initializer_list<const char *> names);
    // A record kept outside the return (FileImage).
    LayoutBuilder &fileValue(const char *name, ValueKind kind, ImageRef ref);
    // A block of a table: all its kept cells, or the given rows and columns.
    LayoutBuilder &cells(const char *table, Order order);
    LayoutBuilder &cells(const char *table, Order order, int firstRow, int lastRow, int firstColumn, int lastColumn);
    LayoutBuilder &cell(const char *table, int row, int column);
    LayoutBuilder &marker(const QString &text);
    LayoutBuilder &skip(ValueKind kind, int count = 1);

    DataLayout build() const { return m_layout; }

private:
    DataLayout m_layout;
};

// Blocks that stand in the same order in more than one layout.
// The schedule tables, Schedule A first, each column by column.
void addScheduleTables(LayoutBuilder &b);
// The extension request followed by the preparation notes.
void addExtensionAndNotes(LayoutBuilder &b);

} // namespace karno
