#include "table_view.h"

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
    model->setParent(this);
    setModel(model);
    setItemDelegate(new TableDelegate(this));
    if (d.pointSize > 0) {
        QFont small = font();
        small.setPointSizeF(d.pointSize);
        setFont(small);
    }
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < d.columnCount(); ++c)
        setColumnWidth(c, sheetPixels(d.columns.at(c).widthMm));
    setWordWrap(d.wordWrap);
    if (d.wordWrap)
        setTextElideMode(Qt::ElideNone);
    if (d.rowHeightMm > 0) {
        const int height = sheetPixels(d.rowHeightMm);
        verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(height);
    } else {
        resizeRowsToContents();
    }
    if (d.firstRowHeightMm > 0)
        setRowHeight(0, sheetPixels(d.firstRowHeightMm));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The highlight is painted over the cell's background; no selection colour.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab moves on to the next field, not to the next cell.
    setTabKeyNavigation(false);
    setEditTriggers(
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    if (d.displayOnly)
        showDisplayOnly();
    setActiveCell(d.firstCell.y(), d.firstCell.x());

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
    return current.isValid() ? QPoint(current.column() + 1, current.row() + 1) : QPoint();
}

void TableView::setActiveCell(int row, int column)
{
    setCurrentIndex(m_model->index(row - 1, column - 1));
}

QString TableView::cellText(int row, int column) const
{
    return m_model->cellText(row, column);
}

QColor TableView::cellColour(int row, int column) const
{
    if (m_highlighted == QPoint(column, row))
        return TablePalette::highlight();
    return m_model->index(row - 1, column - 1).data(Qt::BackgroundRole).value<QColor>();
}

void TableView::fitToRows(int rows)
{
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
    return widget && (widget == this || isAncestorOf(widget));
}

bool TableView::hasFocusInside() const
{
    return containsWidget(QApplication::focusWidget());
}

bool TableView::isEntered(const QPoint &cell) const
{
    return !cell.isNull() && m_model->cellRole(cell.y(), cell.x()) == CellRole::Entered;
}

void TableView::setHighlight(const QPoint &cell)
{
    if (m_highlighted == cell)
        return;
    const QPoint previous = m_highlighted;
    m_highlighted = cell;
    for (const QPoint &p : { previous, cell })
        if (!p.isNull())
            viewport()->update(visualRect(m_model->index(p.y() - 1, p.x() - 1)));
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
    m_positions->keyDown(cell);
    if (cell.isNull())
        return false;
    const TableDescription &d = description();
    const int key = event->key();

    if (!editor && event->matches(QKeySequence::Paste)) {
        m_model->paste(currentIndex(), QApplication::clipboard()->text());
        return true;
    }
    if (isEnterKey(event)) {
        enterPressed(editor);
        return true;
    }
    if (editor && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        commitAndClose(editor);
        focusNextPrevChild(key == Qt::Key_Tab);
        return true;
    }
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
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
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
    if (text.isEmpty())
        return;
    QApplication::clipboard()->setText(text);
    m_model->setData(current, QString(), Qt::EditRole);
}

void TableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!hasFocusInside())
        return;
    const QPoint cell = activeCell();
    setHighlight(isEntered(cell) ? cell : QPoint());
    emit activeCellMoved();
}

void TableView::focusEntered()
{
    emit focusGained();
    if (!isEntered(activeCell()))
        setActiveCell(description().firstCell.y(), description().firstCell.x());
    const QPoint cell = activeCell();
    setHighlight(isEntered(cell) ? cell : QPoint());
    emit activeCellMoved();
}

void TableView::focusLeft()
{
    setHighlight(QPoint());
    if (description().backToFirstCellOnLeave)
        setActiveCell(description().firstCell.y(), description().firstCell.x());
}

} // namespace karno::gui
