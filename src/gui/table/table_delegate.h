#pragma once

#include <QStyledItemDelegate>

namespace karno::gui
{

class TableView;

// The editors of a grid's cells, made from their columns: text of a fixed
// length, a date through its pattern, an amount of its digits and decimals.
// Paints the view's highlighted cell and hands every key of an editor to
// the view first.
class TableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TableDelegate(TableView *view);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    TableView *m_view;
};

} // namespace karno::gui
