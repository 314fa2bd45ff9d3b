#pragma once

#include <QStyledItemDelegate>

namespace karno::gui
{

class ScheduleGrid;

// The editors of a schedule grid's cells: text of a fixed width, a date of
// digit places and dashes, or an amount with its digits and decimals. The
// typed text is stored as the cell shows it.
class CellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CellDelegate(ScheduleGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    ScheduleGrid *m_grid;
};

} // namespace karno::gui
