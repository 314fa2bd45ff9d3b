#pragma once

#include "return_change.h"
#include "return_document.h"

#include <optional>
#include <vector>

namespace karno
{

// What one step of work changed in a return: enough to take the return back
// to how it was before the step, and forward to how it was after it. The
// schedules' cells are kept one by one; the other groups, which are small,
// whole. The clock is no part of it: time worked is never undone.
class DocumentDelta
{
public:
    static DocumentDelta between(const ReturnDocument &before, const ReturnDocument &after);

    bool isEmpty() const;
    // The return as it was before the step (undo) or after it (redo).
    void applyBefore(ReturnDocument &doc) const;
    void applyAfter(ReturnDocument &doc) const;

    // The groups and cells the step changed, for the views.
    ReturnChange change(ReturnChange::Origin origin) const;

    // How many schedule cells the step changed.
    std::size_t cellCount() const { return m_cells.size(); }

private:
    struct CellChange {
        int table; // index into the schedules' tables
        int row;
        int column;
        QString before;
        QString after;
    };
    template <typename Group> struct GroupChange {
        GroupChange(const Group &was, const Group &is)
            : before(was)
            , after(is)
        {
        }
        Group before;
        Group after;
    };

    void apply(ReturnDocument &doc, bool after) const;

    std::optional<GroupChange<Page1>> m_page1;
    std::optional<GroupChange<Page2>> m_page2;
    std::optional<GroupChange<Locations>> m_locations;
    std::optional<GroupChange<Extension>> m_extension;
    std::optional<GroupChange<Notes>> m_notes;
    std::optional<GroupChange<D3D4>> m_d3d4;
    std::optional<GroupChange<Qhtc>> m_qhtc;
    std::optional<GroupChange<Letters>> m_letters;
    std::vector<CellChange> m_cells;
    QStringList m_fields; // names of the changed fields of the field list
};

} // namespace karno
