#pragma once

#include <QChar>
#include <QList>
#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>

namespace karno
{

class Session;

// What a column's cells take.
enum class ColumnKind {
    Text, // at most `maxLength` characters
    Amount, // a number of `integerDigits` and `decimals`
    Date, // digit places and dashes through `datePattern`
};

struct TableColumn {
    ColumnKind kind = ColumnKind::Text;
    double widthMm = 20;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int maxLength = 0; // characters an editor takes; 0 for no limit
    int integerDigits = 0;
    int decimals = 0; // decimals that may be typed
    bool wholeDollars = false; // typed cents are rounded to whole dollars
    bool thousandsSeparators = true;
    bool negativeAllowed = true;
    QString datePattern; // "99-9999" or "99-99-9999"
    QChar dateBlank = QLatin1Char(' '); // a digit place not typed, as kept
    bool textAsToolTip = false; // a text longer than the cell shows can be read whole
};

TableColumn textColumn(int maxLength, double widthMm, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
TableColumn amountColumn(int integerDigits, int decimals, double widthMm);
// A percent from 0 to 99.99, no separators, never negative.
TableColumn rateColumn(double widthMm);
TableColumn dateColumn(const char *pattern, QChar blank, double widthMm);
// A column of the grid's own texts, never typed into.
TableColumn labelColumn(double widthMm, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// What a cell is to the preparer.
enum class CellRole {
    Entered, // typed into; highlighted while current
    Computed, // worked out by the program, shaded as such
    Fixed, // a fixed figure of the form
    Locked, // shown grey and never typed into
    Heading, // a text of the form drawn plainly
};

// What Enter does in a grid.
enum class EnterPolicy {
    MoveAlongRow, // to the right, then to the next row's first cell, then out of the grid
    EditCell, // opens the current cell's editor; in the editor it commits
    LeaveGrid, // commits and moves on to the next field
};

// What Space does in an open editor of a column that Space clears.
enum class SpaceInEditor {
    Typed, // a space like any other character
    ClearsEditor, // empties the editor
    CutsCell, // closes the editor and cuts the cell
};

// One grid of the program: its columns and cells, where the cells are kept,
// the rule that runs when one changes and how its keys behave. Rows and
// columns count from 1 as the forms count them.
struct TableDescription {
    const char *name = ""; // the grid's object name
    int rows = 0;
    QList<TableColumn> columns;

    double rowHeightMm = 0; // 0: every row as tall as its text
    double firstRowHeightMm = 0; // 0: as the other rows
    bool wordWrap = false;
    // Row 1 holds the column headings: centred, in their own type.
    bool firstRowIsHeading = false;
    bool headingBold = false;
    int headingPixelSize = 0; // 0: the grid's type size
    double pointSize = 0; // 0: the grid's type size
    // Never focused nor typed into; drawn on the form's grey without lines.
    bool displayOnly = false;

    std::function<CellRole(int row, int column)> role;
    // A text of the grid's own, shown where the return holds no cell.
    std::function<QString(int row, int column)> fixedText;
    // The return's text of a cell, or null for a cell the return does not hold.
    std::function<QString *(Session &session, int row, int column)> cell;
    // The rule that runs once a typed cell has been stored.
    std::function<void(Session &session, int row, int column)> changed;
    bool marksReturnChanged = true;
    // The rule writes no cell of the grid outside the changed cell's row.
    bool ruleStaysInRow = false;

    EnterPolicy enter = EnterPolicy::MoveAlongRow;
    int enterMovesRightBeforeColumn = 0; // MoveAlongRow: right while the column is below this
    // MoveAlongRow on the last row: Enter leaves at once, or only when the key
    // before it was pressed on `leaveColumn`.
    bool enterLeavesAtOnce = true;
    int leaveColumn = 0;

    QList<int> spaceClearsColumns; // Space cuts an entered cell of these columns
    SpaceInEditor spaceInEditor = SpaceInEditor::Typed;

    QPoint firstCell { 1, 1 }; // (column, row) taken when the grid gains the focus on a cell not typed into
    bool backToFirstCellOnLeave = false;
    int unlockableColumn = 0; // F5 locks and unlocks this computed column

    int columnCount() const { return static_cast<int>(columns.size()); }
    double widthMm() const;
};

} // namespace karno
