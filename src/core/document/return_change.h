#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace karno
{

// What a piece of work changed in the return, for the views that show it:
// groups of fields by their name in the field list ("page1", "page2",
// "locations", "extension", "notes", "d3d4", "qhtc", "letters"), the
// single-valued fields among them by name ("txtName"), and for the schedules
// the cells of each table.
struct ReturnChange {
    enum class Origin {
        Edit, // the preparer's work, already shown where it was done
        Undo,
        Redo,
        Restart, // New, Open or an import: the whole return is another
    };

    // The smallest block of a schedule table ("ScheduleARows") holding its
    // changed cells.
    struct CellRange {
        QString table;
        int firstRow = 0;
        int lastRow = 0;
        int firstColumn = 0;
        int lastColumn = 0;
        bool operator==(const CellRange &) const = default;
    };

    Origin origin = Origin::Edit;
    QStringList groups;
    // Changed fields of the field list; a group's grids and tables (page 2's
    // computation, the location addresses) count only in `groups`.
    QStringList fields;
    QList<CellRange> cells;

    bool wholeReturn() const { return origin == Origin::Restart; }
    bool touches(const QString &group) const
    {
        return wholeReturn() || groups.contains(group) || (group == QLatin1String("schedules") && !cells.isEmpty());
    }
    // Work changed nothing (a restart always counts as a change).
    bool isEmpty() const { return !wholeReturn() && groups.isEmpty() && cells.isEmpty(); }
};

} // namespace karno
