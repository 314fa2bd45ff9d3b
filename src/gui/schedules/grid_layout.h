#pragma once

#include <QList>
#include <QString>
#include <Qt>

namespace karno
{
class Session;
struct ReturnDocument;
} // namespace karno

namespace karno::gui
{

// What a cell of a schedule grid accepts and how it shows its value.
enum class CellKind {
    Text, // at most `width` characters
    Date, // digit places and dashes: "99-9999" or "99-99-9999"
    Amount, // a number with `integerDigits` and `decimals`
};

struct ColumnLayout {
    CellKind kind = CellKind::Text;
    int width = 0; // characters of a text cell
    QString datePattern; // a date cell's pattern
    int integerDigits = 0;
    int decimals = 0;
    bool thousandsSeparators = true;
    bool negativeAllowed = true;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int pixelWidth = 100;
};

// One of the five schedule grids of the Schedules page: its cells, where
// they are stored and which rule runs when one changes.
struct GridLayout {
    const char *name = ""; // object name of the grid
    int rows = 0;
    QList<ColumnLayout> columns;
    int entryColumns = 0; // columns 1 to this are typed into and highlighted
    QList<int> spaceClearsColumns;
    int enterMovesRightUpToColumn = 0;
    int enterLeavesAfterColumn = 0; // previous key-down at the last row in this column
    int visibleRows = 6;
    // Schedule A: F5 locks and unlocks its accumulated depreciation, and the
    // page scrolls to its top when the grid gains the focus.
    bool isScheduleA = false;
    // The cell of the document for a location's row and column.
    QString &(*cell)(ReturnDocument &doc, int location, int row, int column) = nullptr;
    // The change rule of the grid (column, row within the location).
    void (*changed)(Session &session, int column, int row) = nullptr;

    int columnCount() const { return static_cast<int>(columns.size()); }
};

const GridLayout &scheduleALayout();
const GridLayout &scheduleBLayout();
const GridLayout &scheduleCLayout();
const GridLayout &scheduleD1Layout();
const GridLayout &scheduleD2Layout();

// Schedule A's computed columns.
constexpr int AccumulatedDepreciationColumn = 6;
constexpr int RemainingCostColumn = 7;

// The text a cell stores for what was typed into it: amounts formatted with
// their decimals (and thousands separators where the cell has them), a date
// with no digit at all as empty, text as typed.
QString cellTextForInput(const ColumnLayout &column, const QString &typed);

// What an editor starts with for a stored text: amounts without thousands
// separators, everything else as stored.
QString editorTextForCell(const ColumnLayout &column, const QString &stored);

// Whether a partly typed amount fits the column (digits, decimals, sign).
bool amountInputAcceptable(const ColumnLayout &column, const QString &typed);

} // namespace karno::gui
