#pragma once

#include "core/table/table_description.h"

#include <QPoint>
#include <QTableView>

class QKeyEvent;

namespace karno::gui
{

class TableModel;

// The active cells (column, row from 1) seen at the latest key-down and at
// the one before it; the Schedules page's grids share one.
struct KeyDownPositions {
    QPoint latest;
    QPoint previous;
    void keyDown(const QPoint &cell)
    {
        previous = latest;
        latest = cell;
    }
};

// The view of every grid: it owns the keys (Enter, Space, Tab, F5), the
// highlight of the current cell and the focus rules its description names.
// Rows and columns count from 1.
class TableView : public QTableView
{
    Q_OBJECT

public:
    // The view takes the model over.
    TableView(TableModel *model, QWidget *parent);

    TableModel *tableModel() const { return m_model; }
    const TableDescription &description() const;
    const TableColumn &column(const QModelIndex &index) const;

    // The active cell as (column, row); null when there is none.
    QPoint activeCell() const;
    void setActiveCell(int row, int column);

    QString cellText(int row, int column) const;
    // The background the cell is painted with; invalid for the grid's own.
    QColor cellColour(int row, int column) const;
    // The highlighted cell as (column, row); null when there is none.
    QPoint highlightedCell() const { return m_highlighted; }
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // More than one cell is selected (Shift+arrows, Shift+click, Ctrl+A).
    bool rangeSelected() const { return m_rangeSelected; }

    void shareKeyDownPositions(KeyDownPositions *positions) { m_positions = positions; }
    // Sizes the grid to its columns and its first `rows` rows; fewer rows than
    // the grid holds give it a vertical scroll bar.
    void fitToRows(int rows);

    // A key pressed on the grid or in its open editor; true when handled.
    bool handleKey(QKeyEvent *event, QWidget *editor);

signals:
    // The focus came into the grid from outside (before the highlight is set).
    void focusGained();
    // The active cell moved while the grid has the focus, or the focus came in.
    void activeCellMoved();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // Typing on a locked cell does not jump to a cell starting with the key.
    void keyboardSearch(const QString &) override { }

private:
    void showDisplayOnly();
    bool containsWidget(const QWidget *widget) const;
    bool hasFocusInside() const;
    void focusEntered();
    void focusLeft();
    void enterPressed(QWidget *editor);
    void moveOnEnter();
    void commitAndClose(QWidget *editor);
    void cutActiveCell();
    // Tab and Shift+Tab: the next or previous entered cell in reading order,
    // out of the grid past its last (or before its first) one.
    void tabAlongRow(bool forward);
    QPoint nextEnteredCell(const QPoint &from, bool forward) const;
    void leaveGrid(bool forward);
    // The selected cells (or the active one) as tab-separated rows.
    QString selectionText() const;
    QModelIndexList selectedOrActive() const;
    bool isEntered(const QPoint &cell) const;
    void setHighlight(const QPoint &cell);

    TableModel *m_model;
    KeyDownPositions m_ownPositions;
    KeyDownPositions *m_positions = &m_ownPositions;
    QPoint m_highlighted;
    bool m_rangeSelected = false;
};

} // namespace karno::gui
