/*
 * Implements one schedule grid as a QTableView over a ScheduleTableModel, using 1-based (column,
 * row) points for the active cell throughout. Key presses from the view or from an open cell
 * editor pass through gridKeyDown. It first records the active cell in the KeyDownPositions shared
 * by the page's grids, then handles Enter, Tab, Space and F5. Focus entering or leaving the grid
 * is tracked through the application's focusChanged signal; it scrolls the owning page and sets or
 * clears the model's highlighted cell. currentChanged moves the highlight only while focus is
 * inside.
 */
#include "schedule_grid.h"

#include "cell_delegate.h"
#include "gui/pages/page_window.h"
#include "gui/widgets/field_conventions.h"
#include "schedule_table_model.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace karno::gui
{

namespace
{
// Fixed pixel height of every row, also used by heightForRows.
constexpr int RowHeight = 20;

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
} // namespace

ScheduleGrid::ScheduleGrid(ScheduleTableModel *model, KeyDownPositions &positions, PageWindow *page, QWidget *parent)
    : QTableView(parent)
    , m_model(model)
    , m_positions(positions)
    , m_page(page)
{
    setObjectName(QLatin1String(model->layout().name));
    // The grid becomes the model's parent, so the model is deleted with the grid.
    model->setParent(this);
    setModel(model);
    setItemDelegate(new CellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const auto &columns = model->layout().columns;
    // Column widths come from the layout in pixels and never change, since both headers use fixed
    // sizes.
    for (int c = 0; c < columns.size(); ++c)
        setColumnWidth(c, columns.at(c).pixelWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The highlight is the cell's background; no selection colour over it.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab moves on to the next schedule, not to the next cell.
    setTabKeyNavigation(false);
    // Any key press opens the editor, so typing on a cell starts an edit. Locked cells stay closed
    // because the model gives them no ItemIsEditable flag.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);

    // focusChanged reports every focus move in the application. Each grid therefore checks the old
    // and new widgets against itself and its children, such as an open editor, and reacts only
    // when focus crosses its own border. Moving between the grid and its editor triggers neither
    // handler.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool wasInside = containsWidget(old);
        const bool isInside = containsWidget(now);
        if (!wasInside && isInside)
            focusEntered();
        else if (wasInside && !isInside)
            focusLeft();
    });
}

const GridLayout &ScheduleGrid::gridLayout() const
{
    return m_model->layout();
}

int ScheduleGrid::heightForRows(int rows) const
{
    // Example: 16 rows with a 1-pixel frame give 16 * 20 + 2 = 322 pixels.
    return rows * RowHeight + 2 * frameWidth();
}

QPoint ScheduleGrid::activeCell() const
{
    const QModelIndex current = currentIndex();
    // Model indexes are 0-based, so row 2, column 0 becomes QPoint(1, 3). A valid cell is never
    // (0, 0), so a null point means there is no current cell.
    return current.isValid() ? QPoint(current.column() + 1, current.row() + 1) : QPoint();
}

void ScheduleGrid::setActiveCell(int column, int row)
{
    // Converts back to the model's 0-based indexes.
    setCurrentIndex(m_model->index(row - 1, column - 1));
}

bool ScheduleGrid::containsWidget(const QWidget *widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

bool ScheduleGrid::hasFocusInside() const
{
    return containsWidget(QApplication::focusWidget());
}

bool ScheduleGrid::isEntryColumn(int column) const
{
    // Columns above entryColumns, and the null column 0, are not entry columns; the highlight and
    // focusEntered skip them.
    return column >= 1 && column <= gridLayout().entryColumns;
}

void ScheduleGrid::keyPressEvent(QKeyEvent *event)
{
    // Keys the grid handles stop here; the rest get the table view's default navigation and edit
    // triggers.
    if (gridKeyDown(event, nullptr))
        return;
    QTableView::keyPressEvent(event);
}

bool ScheduleGrid::gridKeyDown(QKeyEvent *event, QWidget *editor)
{
    const QPoint cell = activeCell();
    // Recorded before any check, even with no active cell, so previous always holds the cell seen
    // at the key-down before this one, in whichever grid took it.
    m_positions.keyDown(cell);
    if (cell.isNull())
        return false;

    if (isEnter(event)) {
        if (editor) {
            // The editor is committed before it closes, so the typed text goes through setData
            // before the active cell moves.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        moveOnEnter();
        return true;
    }
    if (editor && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Tab leaves the grid from an editor as well, since moving between cells with Tab is
        // turned off.
        focusNextPrevChild(event->key() == Qt::Key_Tab);
        return true;
    }
    // Only a bare Space in a column the layout lists clears the cell. Space anywhere else, or with
    // a modifier, falls through and can start an edit.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier
        && gridLayout().spaceClearsColumns.contains(cell.x())) {
        clearActiveCell(editor);
        return true;
    }
    if (event->key() == Qt::Key_F5 && gridLayout().isScheduleA) {
        if (editor) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        // An open editor is committed first, so its text is stored before the column's lock and
        // colour change.
        m_model->toggleAccumulatedColumnLock();
        return true;
    }
    return false;
}

// As Cut: the text goes to the clipboard and the cell is emptied through its
// change rule.
void ScheduleGrid::clearActiveCell(QWidget *editor)
{
    // RevertModelCache drops what the editor holds, so the clipboard receives the stored text, not
    // the typed one.
    if (editor)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    const QModelIndex current = currentIndex();
    if (!(m_model->flags(current) & Qt::ItemIsEditable))
        return;
    const QString text = current.data(Qt::EditRole).toString();
    // An empty cell writes nothing to the clipboard and runs no change rule.
    if (text.isEmpty())
        return;
    QApplication::clipboard()->setText(text);
    m_model->setData(current, QString(), Qt::EditRole);
}

void ScheduleGrid::moveOnEnter()
{
    const GridLayout &grid = gridLayout();
    const QPoint cell = activeCell();
    // Example with enterMovesRightUpToColumn 3 and 5 rows: Enter at (3, 2) goes to (4, 2), Enter
    // at (4, 2) goes to (1, 3), and Enter at (4, 5) stays put. gridKeyDown has already recorded
    // this key, so previous is the cell from the key-down before it. A second Enter on
    // (enterLeavesAfterColumn, rows) finds it equal and leaves.
    if (cell.x() <= grid.enterMovesRightUpToColumn) {
        setActiveCell(cell.x() + 1, cell.y());
    } else if (cell.y() < grid.rows) {
        setActiveCell(1, cell.y() + 1);
    } else if (m_positions.previous == QPoint(grid.enterLeavesAfterColumn, grid.rows)) {
        // The last row cannot go further: a second Enter there leaves the grid.
        EnterToTab(this);
    }
}

void ScheduleGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Moves made by code while focus is elsewhere, such as showCurrentLocation's reset, leave the
    // highlight cleared.
    if (!hasFocusInside())
        return;
    const int column = current.isValid() ? current.column() + 1 : 0;
    // A current cell in a computed column removes the highlight instead of moving it there.
    m_model->setHighlightedCell(isEntryColumn(column) ? QPoint(column, current.row() + 1) : QPoint());
}

void ScheduleGrid::focusEntered()
{
    if (m_page && m_page->verticalBar()) {
        QScrollBar *bar = m_page->verticalBar();
        // Schedule A scrolls the page to its top. Other grids are brought into view within the
        // page height less the tab strip.
        if (gridLayout().isScheduleA) {
            bar->setValue(0);
        } else {
            const int top = mapTo(m_page->panel(), QPoint(0, 0)).y();
            bar->setValue(ScrollFieldIntoView(
                top, height(), bar->value(), bar->maximum(), m_page->height(), conventionsContext().tabStripHeight));
        }
    }
    QPoint cell = activeCell();
    // Focus arriving with no active cell, or on a non-entry column, starts at the first cell. The
    // highlight is set here because currentChanged may not fire when that cell is already current.
    if (!isEntryColumn(cell.x())) {
        setActiveCell(1, 1);
        cell = QPoint(1, 1);
    }
    m_model->setHighlightedCell(cell);
}

void ScheduleGrid::focusLeft()
{
    // A null point clears the highlight and repaints only the cell that had it.
    m_model->setHighlightedCell(QPoint());
}

} // namespace karno::gui
