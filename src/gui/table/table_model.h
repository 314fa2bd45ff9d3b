#pragma once

#include "core/table/table_description.h"

#include <QAbstractTableModel>

namespace karno
{
class Session;
}

namespace karno::gui
{

// The keys of a grid, as the tooltip of its entry cells says them.
QString gridKeysHelp();

// A grid's cells as a view of the return, through its description. Nothing
// is copied: showing the return anew is a repaint. An edit runs the grid's
// rule, marks the return changed and reports the cells that may have moved.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TableModel(Session &session, const TableDescription &description, QObject *parent = nullptr);

    const TableDescription &description() const { return m_description; }
    Session &session() const { return m_session; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stores the text as the cell keeps it (see storedCellText), then runs the
    // rule. An unchanged text runs nothing.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // A pasted text into a cell that is typed into, kept as the cell keeps a
    // typed entry; a text the cell cannot take is refused with a message and
    // leaves the cell as it was. A block (tab-separated columns, a line a
    // row) fills the cells from `index` on, each through the same rules; the
    // values that could not be taken and the rules' warnings are listed in
    // one message. True when a cell changed.
    bool paste(const QModelIndex &index, const QString &text);

    // Empties the entered cells among `cells`, each through its rule; the
    // rules' messages come in one box. True when a cell changed.
    bool clearCells(const QModelIndexList &cells);

    // Row and column from 1.
    QString cellText(int row, int column) const;
    // The role of a cell now (an unlocked column's cells are entered).
    CellRole cellRole(int row, int column) const;

    // The column headings a screen reader reads with each cell, by column
    // from 1; without them a grid whose first row holds its headings reads
    // those.
    void setAccessibleHeadings(const QStringList &headings) { m_accessibleHeadings = headings; }

    // The return's cells shown anew (after a location switch, New or Open).
    void refresh();

    // Locks or unlocks the description's unlockable column (Schedule A's
    // accumulated depreciation).
    void toggleColumnLock();

signals:
    // A cell was changed by the user (row and column from 1).
    void cellEdited(int row, int column);

private:
    QString accessibleText(int row, int column) const;
    static QString accessibleDescription(CellRole role);
    bool pasteOne(const QModelIndex &index, const QString &text);
    bool pasteBlock(const QModelIndex &start, const QList<QStringList> &block);

    Session &m_session;
    const TableDescription &m_description;
    bool m_unlocked = false;
    QStringList m_accessibleHeadings;
};

} // namespace karno::gui
