/*
 * Records and replays one step's changes to a return. between compares the two returns group by
 * group and keeps a before/after copy of each group that differs. It also keeps the names of the
 * changed single fields within those groups and one entry per differing schedule cell. change()
 * folds these into group names plus one bounding cell range per table for the views, and apply
 * writes either side back. A CellChange holds only a table index, so tables() and TableNames must
 * list the tables in the same order.
 */
#include "document_delta.h"

#include "field_list.h"

#include <algorithm>
#include <array>

namespace karno
{

namespace
{

// Shared by both tables() overloads and TableNames; adding a table means changing all three in the
// same order.
constexpr std::size_t ScheduleTableCount = 7;

// The writable view, used by apply to put cell texts back.
std::array<CellStore *, ScheduleTableCount> tables(Schedules &s)
{
    return { &s.ScheduleARows, &s.ScheduleATotals, &s.ScheduleBRows, &s.ScheduleBTotals, &s.ScheduleCRows,
        &s.ScheduleD1Rows, &s.ScheduleD2Rows };
}

// The read-only view, used by between to compare cells.
std::array<const CellStore *, ScheduleTableCount> tables(const Schedules &s)
{
    return { &s.ScheduleARows, &s.ScheduleATotals, &s.ScheduleBRows, &s.ScheduleBTotals, &s.ScheduleCRows,
        &s.ScheduleD1Rows, &s.ScheduleD2Rows };
}

// Indexed like tables(); change() reports each table's range under its name here.
const char *const TableNames[ScheduleTableCount] = { "ScheduleARows", "ScheduleATotals", "ScheduleBRows",
    "ScheduleBTotals", "ScheduleCRows", "ScheduleD1Rows", "ScheduleD2Rows" };

// Texts that share their data are equal without comparing characters: most
// cells of a step's "before" and "after" are the same string.
bool sameText(const QString &a, const QString &b)
{
    // The same data pointer and size mean the same characters; otherwise the characters are
    // compared.
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

// The fields of `groups` whose values differ between the two returns.
QStringList changedFields(const ReturnDocument &before, const ReturnDocument &after, const QStringList &groups)
{
    QStringList names;
    // No group changed, so no field can differ and the field walk is skipped.
    if (groups.isEmpty())
        return names;
    // The field list hands out writable references; they are only read here.
    auto &was = const_cast<ReturnDocument &>(before);
    auto &is = const_cast<ReturnDocument &>(after);
    for (const FieldInfo &field : returnFields()) {
        if (!groups.contains(QLatin1String(field.group)))
            continue;
        // Both refs come from the same field, so they hold the same pointer type and std::get
        // cannot pick a wrong alternative.
        const bool same
            = std::visit([&](auto *from) { return *from == *std::get<decltype(from)>(field.ref(is)); }, field.ref(was));
        if (!same)
            names << QLatin1String(field.name);
    }
    return names;
}

} // namespace

DocumentDelta DocumentDelta::between(const ReturnDocument &before, const ReturnDocument &after)
{
    DocumentDelta delta;
    const auto group = [](auto &slot, const auto &from, const auto &to) {
        if (!(from == to))
            slot.emplace(from, to);
    };
    group(delta.m_page1, before.page1, after.page1);
    group(delta.m_page2, before.page2, after.page2);
    group(delta.m_locations, before.locations, after.locations);
    group(delta.m_extension, before.extension, after.extension);
    group(delta.m_notes, before.notes, after.notes);
    group(delta.m_d3d4, before.d3d4, after.d3d4);
    group(delta.m_qhtc, before.qhtc, after.qhtc);
    group(delta.m_letters, before.letters, after.letters);
    // Only groups already found changed are searched for fields; the origin passed here does not
    // affect the group names.
    delta.m_fields = changedFields(before, after, delta.change(ReturnChange::Origin::Edit).groups);

    const auto fromTables = tables(before.schedules);
    const auto toTables = tables(after.schedules);
    for (std::size_t index = 0; index < ScheduleTableCount; ++index) {
        const CellStore &from = *fromTables[index];
        const CellStore &to = *toTables[index];
        // A row never written on either side is empty on both.
        for (int row = 1; row <= to.rows(); ++row) {
            // A row is skipped only when neither side noted it; a row noted on one side is
            // compared cell by cell.
            if (!from.rowMayHoldText(row) && !to.rowMayHoldText(row))
                continue;
            for (int column = 1; column <= to.columns(); ++column) {
                const QString &was = from.at(row, column);
                const QString &is = to.at(row, column);
                // Each differing cell becomes its own entry with both texts, so undo and redo
                // restore the exact strings.
                if (!sameText(was, is))
                    delta.m_cells.push_back({ static_cast<int>(index), row, column, was, is });
            }
        }
    }
    return delta;
}

bool DocumentDelta::isEmpty() const
{
    // m_fields is not checked: it only names fields of groups that are themselves recorded.
    return !m_page1 && !m_page2 && !m_locations && !m_extension && !m_notes && !m_d3d4 && !m_qhtc && !m_letters
        && m_cells.empty();
}

ReturnChange DocumentDelta::change(ReturnChange::Origin origin) const
{
    ReturnChange change;
    change.origin = origin;
    const auto group = [&change](const auto &slot, const char *name) {
        if (slot)
            change.groups << QLatin1String(name);
    };
    group(m_page1, "page1");
    group(m_page2, "page2");
    group(m_locations, "locations");
    group(m_extension, "extension");
    group(m_notes, "notes");
    group(m_d3d4, "d3d4");
    group(m_qhtc, "qhtc");
    group(m_letters, "letters");
    change.fields = m_fields;

    // One optional range per table, indexed by CellChange::table.
    std::array<std::optional<ReturnChange::CellRange>, ScheduleTableCount> ranges;
    for (const CellChange &cell : m_cells) {
        auto &range = ranges[std::size_t(cell.table)];
        // The first cell of a table starts its range; later cells widen it. Cells (3,2) and (7,5)
        // give rows 3 to 7 and columns 2 to 5, which also covers unchanged cells in between.
        if (!range) {
            range = ReturnChange::CellRange { QLatin1String(TableNames[cell.table]), cell.row, cell.row, cell.column,
                cell.column };
            continue;
        }
        range->firstRow = std::min(range->firstRow, cell.row);
        range->lastRow = std::max(range->lastRow, cell.row);
        range->firstColumn = std::min(range->firstColumn, cell.column);
        range->lastColumn = std::max(range->lastColumn, cell.column);
    }
    // Ranges are added in table order, not in the order the cells changed.
    for (const auto &range : ranges)
        if (range)
            change.cells << *range;
    return change;
}

void DocumentDelta::applyBefore(ReturnDocument &doc) const
{
    apply(doc, false);
}

void DocumentDelta::applyAfter(ReturnDocument &doc) const
{
    apply(doc, true);
}

void DocumentDelta::apply(ReturnDocument &doc, bool after) const
{
    // Only recorded groups are overwritten; every other group of the document is left as it is.
    const auto group = [after](const auto &slot, auto &target) {
        if (slot)
            target = after ? slot->after : slot->before;
    };
    group(m_page1, doc.page1);
    group(m_page2, doc.page2);
    group(m_locations, doc.locations);
    group(m_extension, doc.extension);
    group(m_notes, doc.notes);
    group(m_d3d4, doc.d3d4);
    group(m_qhtc, doc.qhtc);
    group(m_letters, doc.letters);
    const auto targets = tables(doc.schedules);
    // Writing through the non-const at() notes the row, so a later clear() or between() sees the
    // restored text.
    for (const CellChange &change : m_cells)
        targets[std::size_t(change.table)]->at(change.row, change.column) = after ? change.after : change.before;
}

} // namespace karno
