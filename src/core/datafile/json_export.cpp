/*
 * Turns a ReturnDocument into indented JSON through JsonWriter. returnJson writes three header
 * values, then calls writeGroup for each group in a fixed order; each call emits every field and
 * every table of the shared lists whose group matches, in list order. writeField picks the JSON
 * type from the pointer the field list hands back, and writeTable writes tables as arrays of
 * strings.
 */
#include "json_export.h"

#include "core/document/field_list.h"
#include "json_writer.h"
#include "return_tables.h"

#include <algorithm>
#include <cstring>

namespace karno
{

namespace
{

void writeField(JsonWriter &json, const FieldInfo &field, ReturnDocument &doc)
{
    const FieldRef ref = field.ref(doc);
    if (std::strcmp(field.name, "ClockAccumulated") == 0)
        return; // exported inside ClockElapsed, as the file stores it
    if (std::strcmp(field.name, "ClockElapsed") == 0) {
        // Example: ClockElapsed 120 and ClockAccumulated 300 export as 300, under the name
        // ClockElapsed.
        json.number(field.name, std::max(doc.clock.ClockElapsed, doc.clock.ClockAccumulated));
        return;
    }
    std::visit(
        [&](auto *value) {
            using T = std::remove_pointer_t<decltype(value)>;
            // The branch is chosen at compile time for each pointer type FieldRef can hold; any
            // type other than QString, int or bool lands on number, which has double and float
            // overloads.
            if constexpr (std::is_same_v<T, QString>)
                json.string(field.name, *value);
            else if constexpr (std::is_same_v<T, int>)
                json.integer(field.name, *value);
            else if constexpr (std::is_same_v<T, bool>)
                json.boolean(field.name, *value);
            else
                json.number(field.name, *value);
        },
        ref);
}

// A one-column table is an array of strings; any other an array of rows.
void writeTable(JsonWriter &json, const TableInfo &table, ReturnDocument &doc)
{
    if (table.columnCount() == 1) {
        QStringList cells;
        // Rows advance by rowStep, so a table keeping every other row (firstRow 1, lastRow 5, step
        // 2) exports rows 1, 3 and 5.
        for (int row = table.firstRow; row <= table.lastRow; row += table.rowStep)
            cells << table.cell(doc, row, table.firstColumn);
        json.stringRow(cells, table.name);
        return;
    }
    json.beginArray(table.name);
    for (int row = table.firstRow; row <= table.lastRow; row += table.rowStep) {
        QStringList cells;
        for (int column = table.firstColumn; column <= table.lastColumn; ++column)
            cells << table.cell(doc, row, column);
        json.stringRow(cells);
    }
    json.endArray();
}

void writeGroup(JsonWriter &json, const char *group, ReturnDocument &doc)
{
    json.beginObject(group);
    for (const FieldInfo &field : returnFields())
        if (std::strcmp(field.group, group) == 0)
            writeField(json, field, doc);
    for (const TableInfo &table : returnTables())
        if (std::strcmp(table.group, group) == 0)
            writeTable(json, table, doc);
    json.endObject();
}

} // namespace

QByteArray returnJson(const ReturnDocument &document, const ReturnJsonHeader &header)
{
    // The field list hands out writable references; the export only reads.
    ReturnDocument &doc = const_cast<ReturnDocument &>(document);
    JsonWriter json;
    json.beginObject();
    json.string("layout", header.layout);
    json.string("ReturnStatus", header.returnStatus);
    json.boolean("ImportedPriorYear", header.importedPriorYear);
    writeGroup(json, "page1", doc);
    writeGroup(json, "page2", doc);
    writeGroup(json, "schedules", doc);
    // LocationAddresses is written by name here, outside the group loop, so it sits between the
    // schedules and the extension group.
    writeTable(json, *findTable("LocationAddresses"), doc);
    for (const char *group : { "extension", "notes", "d3d4", "qhtc", "clock", "letters" })
        writeGroup(json, group, doc);
    json.endObject();
    return json.text();
}

} // namespace karno
