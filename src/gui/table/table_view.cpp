/*
 * Drives one grid described by a TableDescription: the constructor sizes columns and rows from
 * sheet millimetres, sets up selection and edit triggers, and watches application-wide focus
 * changes to learn when the focus crosses into or out of the grid. Keys reach handleKey from
 * event() for Tab and from keyPressEvent for the rest, or with an editor when a key comes from an
 * open editor. handleKey records the active cell in the KeyDownPositions before it decides
 * anything. Cell changes go to the TableModel through paste, clearCells and setData, and the view
 * keeps only the highlighted cell and whether a range is selected. Rows and columns count from 1
 * at this class's interface and from 0 in model indexes.
 */
#include "table_view.h"

#include "core/table/pasted_block.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "table_delegate.h"
#include "table_model.h"
#include "table_palette.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

namespace karno::gui
{

TableView::TableView(TableModel *model, QWidget *parent)
    : QTableView(parent)
    , m_model(model)
{
    const TableDescription &d = model->description();
    setObjectName(QLatin1String(d.name));
    // The view becomes the model's parent, so the model is deleted with the view.
    model->setParent(this);
    setModel(model);
    setItemDelegate(new TableDelegate(this));
    // A pointSize of zero or less keeps the inherited font.
    if (d.pointSize > 0) {
        QFont small = font();
        small.setPointSizeF(d.pointSize);
        setFont(small);
    }
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Widths come from the description's columns, converted from millimetres, and stay fixed
    // because the header's resize mode is Fixed.
    for (int c = 0; c < d.columnCount(); ++c)
        setColumnWidth(c, sheetPixels(d.columns.at(c).widthMm));
    setWordWrap(d.wordWrap);
    if (d.wordWrap)
        setTextElideMode(Qt::ElideNone);
    if (d.rowHeightMm > 0) {
        const int height = sheetPixels(d.rowHeightMm);
        // The header will not make a section smaller than its minimum, so the minimum is lowered
        // first. std::min only ever lowers it, never raises it.
        verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(height);
    } else {
        // Without a fixed height, rows are fitted to their contents once, here.
        resizeRowsToContents();
    }
    // Set after the default size so the first row, and only it, takes its own height.
    if (d.firstRowHeightMm > 0)
        setRowHeight(0, sheetPixels(d.firstRowHeightMm));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The highlight is painted over the cell's background; a range of cells
    // chosen with Shift (or Ctrl+A) shows the selection colour.
    setSelectionMode(d.displayOnly ? QAbstractItemView::NoSelection : QAbstractItemView::ExtendedSelection);
    // Counts the cells in every selection range; for example, a 3×2 range gives 6. The viewport is
    // repainted only when the one-versus-many state flips, not on every selection change.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        qsizetype cells = 0;
        for (const QItemSelectionRange &range : selectionModel()->selection())
            cells += qsizetype(range.width()) * range.height();
        const bool range = cells > 1;
        if (range != m_rangeSelected) {
            m_rangeSelected = range;
            viewport()->update();
        }
    });
    // Tab is taken in event(): it moves along the row as in a spreadsheet,
    // and F6 leaves the grid.
    setTabKeyNavigation(false);
    // Enter is not a trigger here. handleKey takes it and applies the description's EnterPolicy.
    setEditTriggers(
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    if (d.displayOnly)
        showDisplayOnly();
    // firstCell holds (column, row) as x and y, while setActiveCell takes row first.
    setActiveCell(d.firstCell.y(), d.firstCell.x());

    // An open editor is a descendant of the view, so moving the focus between the grid and its
    // editor is neither an entry nor a leave. Only a crossing between outside and inside calls
    // focusEntered or focusLeft.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const bool wasInside = containsWidget(old);
        const bool isInside = containsWidget(now);
        if (!wasInside && isInside)
            focusEntered();
        else if (wasInside && !isInside)
            focusLeft();
    });
}

void TableView::showDisplayOnly()
{
    // A display-only grid takes no focus and no edits. Its base is painted with the locked colour,
    // so it reads as printed text.
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setTextElideMode(Qt::ElideNone);
    QPalette grey = palette();
    grey.setColor(QPalette::Base, TablePalette::locked());
    setPalette(grey);
}

const TableDescription &TableView::description() const
{
    return m_model->description();
}

const TableColumn &TableView::column(const QModelIndex &index) const
{
    return description().columns.at(index.column());
}

QPoint TableView::activeCell() const
{
    const QModelIndex current = currentIndex();
    // Null means no current cell. The null test is sound because a real cell has column and row of
    // at least 1.
    return current.isValid() ? QPoint(current.column() + 1, current.row() + 1) : QPoint();
}

void TableView::setActiveCell(int row, int column)
{
    // A row or column outside the grid gives an invalid index, which leaves no current cell.
    setCurrentIndex(m_model->index(row - 1, column - 1));
}

QString TableView::cellText(int row, int column) const
{
    return m_model->cellText(row, column);
}

QColor TableView::cellColour(int row, int column) const
{
    // The highlight overrides the model's background. m_highlighted is (column, row), so the
    // comparison is built in that order.
    if (m_highlighted == QPoint(column, row))
        return TablePalette::highlight();
    // Gives an invalid QColor when the model has no background, as for a heading.
    return m_model->index(row - 1, column - 1).data(Qt::BackgroundRole).value<QColor>();
}

void TableView::fitToRows(int rows)
{
    // For example, fitting 10 rows of a 20-row grid turns the scroll bar on and widens the grid by
    // the bar's width. The height is the sum of the first 10 row heights plus both frames.
    const bool scrolls = rows < description().rows;
    setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    int width = 2 * frameWidth();
    for (int c = 0; c < description().columnCount(); ++c)
        width += columnWidth(c);
    if (scrolls)
        width += verticalScrollBar()->sizeHint().width();
    int height = 2 * frameWidth();
    for (int r = 0; r < rows; ++r)
        height += rowHeight(r);
    setFixedSize(width, height);
}

bool TableView::containsWidget(const QWidget *widget) const
{
    // isAncestorOf covers the viewport and any open editor.
    return widget && (widget == this || isAncestorOf(widget));
}

bool TableView::hasFocusInside() const
{
    return containsWidget(QApplication::focusWidget());
}

bool TableView::isEntered(const QPoint &cell) const
{
    // A null cell is never entered, so callers can pass activeCell() without checking it.
    return !cell.isNull() && m_model->cellRole(cell.y(), cell.x()) == CellRole::Entered;
}

void TableView::setHighlight(const QPoint &cell)
{
    // An unchanged highlight returns early, so no repaint is done.
    if (m_highlighted == cell)
        return;
    const QPoint previous = m_highlighted;
    m_highlighted = cell;
    // Only the old and new cells' rectangles are repainted, and a null point is skipped.
    for (const QPoint &p : { previous, cell })
        if (!p.isNull())
            viewport()->update(visualRect(m_model->index(p.y() - 1, p.x() - 1)));
}

bool TableView::event(QEvent *event)
{
    // QWidget turns Tab into a focus move before keyPressEvent sees it.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Ctrl+Tab and Alt+Tab are left to QWidget. An unhandled Tab also falls through to the
        // base class.
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && handleKey(key, nullptr))
            return true;
    }
    return QTableView::event(event);
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event, nullptr))
        return;
    QTableView::keyPressEvent(event);
}

bool TableView::handleKey(QKeyEvent *event, QWidget *editor)
{
    const QPoint cell = activeCell();
    // Recorded even when there is no active cell and before any branch, so moveOnEnter's previous
    // position is the cell at the key-down before this one.
    m_positions->keyDown(cell);
    if (cell.isNull())
        return false;
    const TableDescription &d = description();
    const int key = event->key();

    if (event->matches(QKeySequence::Paste)) {
        const QString clipboard = QApplication::clipboard()->text();
        // A block copied from a spreadsheet fills cells, never one editor.
        if (editor && !isPastedBlock(clipboard))
            return false;
        if (editor)
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        m_model->paste(currentIndex(), clipboard);
        return true;
    }
    // With an editor open, Copy is left to the editor.
    if (!editor && event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selectionText());
        return true;
    }
    if (!editor
        && (event->matches(QKeySequence::Cut) || (key == Qt::Key_Delete && event->modifiers() == Qt::NoModifier))) {
        // Cut copies and then empties the cells; Delete empties them without touching the
        // clipboard. Both act on the selection, or on the active cell when nothing is selected.
        if (key != Qt::Key_Delete)
            QApplication::clipboard()->setText(selectionText());
        m_model->clearCells(selectedOrActive());
        return true;
    }
    if (isEnterKey(event)) {
        enterPressed(editor);
        return true;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The editor is committed before moving, so typed text is stored in the cell it was typed
        // in.
        if (editor)
            commitAndClose(editor);
        tabAlongRow(key == Qt::Key_Tab && !shift);
        return true;
    }
    if (key == Qt::Key_F6 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (editor)
            commitAndClose(editor);
        leaveGrid(!shift);
        return true;
    }
    // Space acts only in the description's listed columns and only on an entered cell. Elsewhere
    // it falls through to the default handling.
    if (key == Qt::Key_Space && event->modifiers() == Qt::NoModifier && d.spaceClearsColumns.contains(cell.x())
        && isEntered(cell)) {
        if (!editor) {
            cutActiveCell();
            return true;
        }
        switch (d.spaceInEditor) {
        case SpaceInEditor::Typed:
            return false;
        case SpaceInEditor::ClearsEditor:
            static_cast<QLineEdit *>(editor)->clear();
            return true;
        case SpaceInEditor::CutsCell:
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            cutActiveCell();
            return true;
        }
    }
    // F5 is handled only when the description names an unlockable column.
    if (key == Qt::Key_F5 && d.unlockableColumn > 0) {
        if (editor)
            commitAndClose(editor);
        m_model->toggleColumnLock();
        return true;
    }
    return false;
}

void TableView::commitAndClose(QWidget *editor)
{
    // commitData must come before closeEditor, or the editor's text is discarded.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QPoint TableView::nextEnteredCell(const QPoint &from, bool forward) const
{
    const int columns = description().columnCount();
    const int rows = description().rows;
    int column = from.x();
    int row = from.y();
    // Steps in reading order and wraps at row ends. With 4 columns, forward from (4,2) goes to
    // (1,3), and backward from (1,1) reaches row 0 and returns null. The loop ends because the row
    // eventually leaves the range.
    for (;;) {
        column += forward ? 1 : -1;
        if (column > columns) {
            column = 1;
            ++row;
        } else if (column < 1) {
            column = columns;
            --row;
        }
        if (row < 1 || row > rows)
            return QPoint();
        if (isEntered(QPoint(column, row)))
            return QPoint(column, row);
    }
}

void TableView::tabAlongRow(bool forward)
{
    // With no entered cell further along, the focus leaves the grid in the same direction.
    const QPoint next = nextEnteredCell(activeCell(), forward);
    if (next.isNull())
        leaveGrid(forward);
    else
        setActiveCell(next.y(), next.x());
}

void TableView::leaveGrid(bool forward)
{
    // The grid's own Tab handling is off, so this is the plain focus chain.
    QTableView::focusNextPrevChild(forward);
}

QModelIndexList TableView::selectedOrActive() const
{
    QModelIndexList cells = selectionModel()->selectedIndexes();
    // With nothing selected, the active cell stands in.
    if (cells.isEmpty() && currentIndex().isValid())
        cells.append(currentIndex());
    return cells;
}

QString TableView::selectionText() const
{
    const QModelIndexList cells = selectedOrActive();
    if (cells.isEmpty())
        return QString();
    // Takes the bounding rectangle of the cells. A cell inside it that is not selected gives an
    // empty field so the columns line up; for example, a selection of (0,0) and (1,2) gives 2
    // lines of 3 fields.
    int top = cells.first().row(), bottom = top, left = cells.first().column(), right = left;
    for (const QModelIndex &cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    QStringList rows;
    for (int row = top; row <= bottom; ++row) {
        QStringList line;
        for (int column = left; column <= right; ++column) {
            const QModelIndex cell = m_model->index(row, column);
            // Uses the displayed text, not the edit text.
            line << (cells.contains(cell) ? cell.data(Qt::DisplayRole).toString() : QString());
        }
        rows << line.join(QLatin1Char('\t'));
    }
    // Lines are joined without a trailing newline.
    return rows.join(QLatin1Char('\n'));
}

void TableView::enterPressed(QWidget *editor)
{
    if (editor)
        commitAndClose(editor);
    switch (description().enter) {
    case EnterPolicy::MoveAlongRow:
        moveOnEnter();
        break;
    case EnterPolicy::EditCell:
        // When Enter has just closed an editor, the cell is not reopened. The next Enter opens it
        // again.
        if (!editor && (m_model->flags(currentIndex()) & Qt::ItemIsEditable))
            edit(currentIndex());
        break;
    case EnterPolicy::LeaveGrid:
        EnterToTab(this);
        break;
    }
}

void TableView::moveOnEnter()
{
    const TableDescription &d = description();
    const QPoint cell = activeCell();
    // For example, with enterMovesRightBeforeColumn 3, Enter moves from column 1 to 2, then from 2
    // to 3, then to column 1 of the next row. On the last row past that column, nothing happens
    // unless the grid leaves at once or the previous key-down was on (leaveColumn, last row).
    if (cell.x() < d.enterMovesRightBeforeColumn)
        setActiveCell(cell.y(), cell.x() + 1);
    else if (cell.y() < d.rows)
        setActiveCell(cell.y() + 1, 1);
    else if (d.enterLeavesAtOnce || m_positions->previous == QPoint(d.leaveColumn, d.rows))
        // A grid that leaves on a second Enter has its last cell pressed twice.
        EnterToTab(this);
}

// As Cut: the text goes to the clipboard and the cell is emptied through its rule.
void TableView::cutActiveCell()
{
    const QModelIndex current = currentIndex();
    const QString text = current.data(Qt::EditRole).toString();
    // An empty cell changes neither the clipboard nor the cell, and no rule is run.
    if (text.isEmpty())
        return;
    QApplication::clipboard()->setText(text);
    // Storing an empty text runs the cell's rule, as an edit does.
    m_model->setData(current, QString(), Qt::EditRole);
}

void TableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Moves made while the focus is elsewhere neither highlight a cell nor signal.
    QTableView::currentChanged(current, previous);
    if (!hasFocusInside())
        return;
    const QPoint cell = activeCell();
    // Only an entered cell is highlighted; any other cell clears the highlight.
    setHighlight(isEntered(cell) ? cell : QPoint());
    emit activeCellMoved();
}

void TableView::focusEntered()
{
    emit focusGained();
    // Coming in on a cell that is not entered, the focus goes to the description's first cell.
    if (!isEntered(activeCell()))
        setActiveCell(description().firstCell.y(), description().firstCell.x());
    const QPoint cell = activeCell();
    setHighlight(isEntered(cell) ? cell : QPoint());
    emit activeCellMoved();
}

void TableView::focusLeft()
{
    // The highlight is cleared on every leave; the active cell returns to the first cell only when
    // the description asks for it.
    setHighlight(QPoint());
    if (description().backToFirstCellOnLeave)
        setActiveCell(description().firstCell.y(), description().firstCell.x());
}

} // namespace karno::gui
