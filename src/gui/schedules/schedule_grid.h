#pragma once

#include <QPoint>
#include <QTableView>

class QKeyEvent;

namespace karno::gui
{

class PageWindow;
class ScheduleTableModel;
struct GridLayout;

// The active cells (column, row from 1) seen at the latest key-down in any of
// the page's grids and at the one before it.
struct KeyDownPositions {
    QPoint latest;
    QPoint previous;
    void keyDown(const QPoint &cell)
    {
        previous = latest;
        latest = cell;
    }
};

// One schedule grid of the Schedules page: its keys (Enter, Space, F5), the
// highlight of its active cell and its focus rules.
class ScheduleGrid : public QTableView
{
    Q_OBJECT

public:
    ScheduleGrid(ScheduleTableModel *model, KeyDownPositions &positions, PageWindow *page, QWidget *parent);

    ScheduleTableModel *scheduleModel() const { return m_model; }
    const GridLayout &gridLayout() const;

    // The active cell, column and row from 1.
    QPoint activeCell() const;
    void setActiveCell(int column, int row);

    // A key-down in the grid or in its open editor; true when the grid
    // handled it.
    bool gridKeyDown(QKeyEvent *event, QWidget *editor);

    // Height of the grid showing `rows` rows.
    int heightForRows(int rows) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // Typing on a locked cell does not jump to a cell starting with the key.
    void keyboardSearch(const QString &) override { }

private:
    bool containsWidget(const QWidget *widget) const;
    bool hasFocusInside() const;
    void focusEntered();
    void focusLeft();
    void moveOnEnter();
    void clearActiveCell(QWidget *editor);
    bool isEntryColumn(int column) const;

    ScheduleTableModel *m_model;
    KeyDownPositions &m_positions;
    PageWindow *m_page;
};

} // namespace karno::gui
