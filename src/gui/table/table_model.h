#pragma once

#include "core/table/table_description.h"

#include <QAbstractTableModel>

namespace karno
{
class Session;
}

namespace karno::gui
{

// A grid's cells as a view of the return, through its description. Nothing
// is copied: showing the return anew is a repaint. An edit runs the grid's
// rule, marks the return changed and reports the cells that may have moved.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TableModel(Session &session, const TableDescription &description, QObject *parent = nullptr);

    const TableDescription &description() const { return m_description; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stores the text as the cell keeps it (see storedCellText), then runs the
    // rule. An unchanged text runs nothing.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // A pasted text into a cell that is typed into, kept as the cell keeps a
    // typed entry; a text the cell cannot take is refused with a message and
    // leaves the cell as it was. True when the cell took the text.
    bool paste(const QModelIndex &index, const QString &text);

    // Row and column from 1.
    QString cellText(int row, int column) const;
    // The role of a cell now (an unlocked column's cells are entered).
    CellRole cellRole(int row, int column) const;

    // The return's cells shown anew (after a location switch, New or Open).
    void refresh();

    // Locks or unlocks the description's unlockable column (Schedule A's
    // accumulated depreciation).
    void toggleColumnLock();

signals:
    // A cell was changed by the user (row and column from 1).
    void cellEdited(int row, int column);

private:
    Session &m_session;
    const TableDescription &m_description;
    bool m_unlocked = false;
};

} // namespace karno::gui
