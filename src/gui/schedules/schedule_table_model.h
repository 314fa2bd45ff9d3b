#pragma once

#include "grid_layout.h"

#include <QAbstractTableModel>
#include <QPoint>

namespace karno
{
class Session;
}

namespace karno::gui
{

// A schedule grid's cells as a view of the return: the rows of the current
// location in the document's table. Nothing is copied, so showing another
// location is a reset of the view.
class ScheduleTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    ScheduleTableModel(Session &session, const GridLayout &layout, QObject *parent = nullptr);

    const GridLayout &layout() const { return m_layout; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stores the text as the cell shows it, then runs the grid's change rule
    // and records the edit. An unchanged text runs nothing.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The cell's stored text (row and column from 1).
    QString cellText(int row, int column) const;

    // The location shown anew (after a switch, New or Open).
    void reload();

    // The one highlighted cell, or none (a null point).
    void setHighlightedCell(const QPoint &columnRow);
    QPoint highlightedCell() const { return m_highlighted; }

    // Schedule A's accumulated depreciation: locked and grey until F5.
    bool accumulatedColumnUnlocked() const { return m_accumulatedUnlocked; }
    void toggleAccumulatedColumnLock();

signals:
    // A cell was changed by the user (row and column from 1).
    void cellEdited(int column, int row);

private:
    bool isComputedLocked(int column) const;
    QString &cell(int row, int column) const;

    Session &m_session;
    const GridLayout &m_layout;
    QPoint m_highlighted; // x column, y row, from 1; null for none
    bool m_accumulatedUnlocked = false;
};

} // namespace karno::gui
