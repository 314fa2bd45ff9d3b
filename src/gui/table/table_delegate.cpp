/*
 * Builds one line editor for each cell from the column under its index, fills it with the cell
 * text in its editing form, and stores it back in stored form. Painting replaces the selection
 * colour of the view's highlighted cell with the highlight brush, and the event filter lets the
 * view act on each key pressed in an editor before the delegate's default handling.
 */
#include "table_delegate.h"

#include "core/table/cell_entry.h"
#include "gui/widgets/field_conventions.h"
#include "table_palette.h"
#include "table_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace karno::gui
{

namespace
{

// Reports only Acceptable or Invalid, never Intermediate, so each keystroke that leaves text the
// column refuses is rejected.
class AmountValidator : public QValidator
{
public:
    AmountValidator(const TableColumn &column, QObject *parent)
        : QValidator(parent)
        , m_column(column)
    {
    }

    State validate(QString &input, int &) const override
    {
        return amountInputAcceptable(m_column, input) ? Acceptable : Invalid;
    }

private:
    // A reference to the view's column, which must outlive the editor.
    const TableColumn &m_column;
};

} // namespace

TableDelegate::TableDelegate(TableView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

QWidget *TableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const TableColumn &column = m_view->column(index);
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(column.alignment);
    // A maxLength of zero or less keeps QLineEdit's default limit.
    if (column.maxLength > 0)
        editor->setMaxLength(column.maxLength);
    switch (column.kind) {
    case ColumnKind::Text:
        attachField(editor, FieldRule::QuoteFilter);
        break;
    case ColumnKind::Date:
        editor->setInputMask(dateInputMask(column));
        break;
    case ColumnKind::Amount:
        // Parented to the editor, so the validator goes with it.
        editor->setValidator(new AmountValidator(column, editor));
        break;
    }
    return editor;
}

void TableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QLineEdit *>(editor)->setText(
        editorCellText(m_view->column(index), index.data(Qt::EditRole).toString()));
}

void TableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    const TableColumn &column = m_view->column(index);
    // A date keeps its blank places as shown.
    const QString typed = column.kind == ColumnKind::Date ? line->displayText() : line->text();
    model->setData(index, storedCellText(column, typed), Qt::EditRole);
}

void TableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The highlighted cell is held 1-based as (column, row): index row 2, column 0 matches
    // QPoint(1, 3).
    const bool isHighlighted = m_view->highlightedCell() == QPoint(index.column() + 1, index.row() + 1);
    const bool selectionShown = m_view->rangeSelected();
    // With a range selected every cell paints normally; without one, the highlighted cell takes
    // the highlight brush.
    if (!isHighlighted || selectionShown) {
        // A single selected cell is shown by the highlight alone.
        if ((option.state & QStyle::State_Selected) && !selectionShown) {
            QStyleOptionViewItem plain = option;
            plain.state &= ~QStyle::State_Selected;
            QStyledItemDelegate::paint(painter, plain, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem highlighted = option;
    highlighted.state &= ~QStyle::State_Selected;
    // initStyleOption fills text, font and alignment from the index before the highlight brush
    // replaces the background.
    initStyleOption(&highlighted, index);
    highlighted.backgroundBrush = TablePalette::highlight();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &highlighted, painter, widget);
}

bool TableDelegate::eventFilter(QObject *editor, QEvent *event)
{
    // A key the view handles ends here; any other goes to the default handling of the editor's
    // keys.
    if (event->type() == QEvent::KeyPress
        && m_view->handleKey(static_cast<QKeyEvent *>(event), static_cast<QWidget *>(editor)))
        return true;
    return QStyledItemDelegate::eventFilter(editor, event);
}

} // namespace karno::gui
