/*
 * Builds a DataLayout, the ordered list of records that says which value stands at each position
 * of a data file. Each builder call appends records in call order, so the order of calls is the
 * file order, and the header passed to the constructor becomes the first record. Field and table
 * names are looked up when the layout is built, and an unknown name throws std::logic_error, so a
 * misspelling fails on the first build of the layout rather than when a file is read.
 */
#include "layout_builder.h"

#include <stdexcept>

namespace karno
{

namespace
{

ValueKind valueKindOf(FieldKind kind)
{
    // Maps a field's form kind to the kind of value the file holds for it; kinds not listed, Text
    // among them, are strings.
    switch (kind) {
    case FieldKind::Check:
        return ValueKind::Integer;
    case FieldKind::Choice:
        return ValueKind::Boolean;
    case FieldKind::Number:
        return ValueKind::Number;
    default:
        return ValueKind::String;
    }
}

const TableInfo &tableNamed(const char *name)
{
    const TableInfo *table = findTable(name);
    if (!table)
        throw std::logic_error(std::string("layout names an unknown table: ") + name);
    return *table;
}

} // namespace

LayoutBuilder::LayoutBuilder(const QString &header)
{
    m_layout.header = header;
    // The header is also stored as record 1, a Constant; readLayout starts at record 2 by default,
    // so it does not read this record again.
    marker(header);
}

LayoutBuilder &LayoutBuilder::field(const char *group, const char *name)
{
    const FieldInfo *info = findField(group, name);
    if (!info)
        throw std::logic_error(std::string("layout names an unknown field: ") + group + "." + name);
    LayoutRecord record;
    record.type = LayoutRecord::Type::Field;
    record.kind = valueKindOf(info->kind);
    record.group = QString::fromLatin1(group);
    record.name = QString::fromLatin1(name);
    // The lambda keeps only the FieldInfo pointer and resolves it against image.doc on each call,
    // so one layout serves every FileImage.
    record.field = [info](FileImage &image) { return info->ref(*image.doc); };
    // Only the fields without a width (the letters) may be large.
    record.limit = info->kind == FieldKind::Text && info->width == 0 ? LargeValueLimit : SmallValueLimit;
    m_layout.records.push_back(std::move(record));
    return *this;
}

LayoutBuilder &LayoutBuilder::fields(const char *group, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        field(group, name);
    return *this;
}

LayoutBuilder &LayoutBuilder::fileValue(const char *name, ValueKind kind, ImageRef ref)
{
    LayoutRecord record;
    record.type = LayoutRecord::Type::Field;
    record.kind = kind;
    record.group = QStringLiteral("file");
    record.name = QString::fromLatin1(name);
    // Unlike field, no limit is set here, so the record keeps LayoutRecord's default limit.
    record.field = std::move(ref);
    m_layout.records.push_back(std::move(record));
    return *this;
}

LayoutBuilder &LayoutBuilder::cells(const char *table, Order order)
{
    const TableInfo &info = tableNamed(table);
    // The full row range of a table with rowStep 2 would also cover the rows it does not keep, so
    // such tables must be given as explicit blocks through the six-argument overload.
    if (info.rowStep != 1)
        throw std::logic_error(std::string("a block of every other row: name its cells: ") + table);
    return cells(table, order, info.firstRow, info.lastRow, info.firstColumn, info.lastColumn);
}

LayoutBuilder &LayoutBuilder::cells(
    const char *table, Order order, int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    LayoutRecord record;
    record.type = LayoutRecord::Type::Cells;
    record.kind = ValueKind::String;
    record.table = &tableNamed(table);
    record.group = QString::fromLatin1(record.table->group);
    record.name = QString::fromLatin1(table);
    record.firstRow = firstRow;
    record.lastRow = lastRow;
    record.firstColumn = firstColumn;
    record.lastColumn = lastColumn;
    record.rowByRow = order == Order::RowByRow;
    m_layout.records.push_back(std::move(record));
    return *this;
}

LayoutBuilder &LayoutBuilder::cell(const char *table, int row, int column)
{
    // A one-cell block: with one row and one column, the order makes no difference.
    return cells(table, Order::ColumnByColumn, row, row, column, column);
}

LayoutBuilder &LayoutBuilder::marker(const QString &text)
{
    LayoutRecord record;
    record.type = LayoutRecord::Type::Constant;
    record.kind = ValueKind::String;
    record.constant = text;
    m_layout.records.push_back(std::move(record));
    return *this;
}

LayoutBuilder &LayoutBuilder::skip(ValueKind kind, int count)
{
    for (int i = 0; i < count; ++i) {
        LayoutRecord record;
        record.type = LayoutRecord::Type::Skip;
        record.kind = kind;
        // Each skipped value is its own record with the large limit, so a skipped value of any
        // length is passed over when reading; the kind only decides which empty value the writer
        // puts there.
        record.limit = LargeValueLimit;
        m_layout.records.push_back(std::move(record));
    }
    return *this;
}

void addScheduleTables(LayoutBuilder &b)
{
    using Order = LayoutBuilder::Order;
    for (const char *table : { "ScheduleARows", "ScheduleATotals", "ScheduleBRows", "ScheduleBTotals", "ScheduleCRows",
             "ScheduleD1Rows", "ScheduleD2Rows" })
        b.cells(table, Order::ColumnByColumn);
}

void addExtensionAndNotes(LayoutBuilder &b)
{
    b.fields("extension",
        { "mskFedEmployerIDNo", "mskSSN", "txtName", "txtPrincipalDCBusinessAddress", "txtBusinessAddress2",
            "txtBusinessCity", "txtBusinessState", "txtZipCode2", "txtZipCode2plus4", "chkAddressChange" });
    b.cell("grdEstimatedCost", 1, 3).cell("grdEstimatedCost", 3, 3);
    b.fields("extension",
        { "chkFP31", "chkFP32", "chkFP33", "chkFP34", "txtPrintName", "mskOwnerDate", "mskDayTimePhone", "txtFirmName",
            "txtAddress", "chkPowerOfAttorney", "mskPreparerDate", "mskPreparerFEIN", "txtPreparerPTIN",
            "mskPreparerSSN", "mskDayTimePhonePreparer", "TaxpayerIDNo", "chkFEIN", "chkSSN" });
    b.fields(
        "notes", { "mskDateReturnCompleted", "mskDateReturnFiled", "mskDateOfExtensionRequest", "txtGeneralNotes" });
}

} // namespace karno
