/*
 * Supplies the editors for schedule-grid cells, each a frameless QLineEdit set up from the cell's
 * column layout in the model. A text cell gets a maximum length and quote filtering, a date cell
 * gets an input mask, and an amount cell gets a validator. setEditorData loads the editor through
 * editorTextForCell, setModelData stores cellTextForInput of what was typed, and the editor's key
 * presses go to the grid's gridKeyDown before the default handling.
 */
#include "cell_delegate.h"

#include "gui/widgets/field_conventions.h"
#include "schedule_grid.h"
#include "schedule_table_model.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace karno::gui
{

namespace
{

class AmountValidator : public QValidator
{
public:
    AmountValidator(const ColumnLayout &column, QObject *parent)
        : QValidator(parent)
        , m_column(column)
    {
    }

    // The validator only ever answers Acceptable or Invalid, never Intermediate, so a keystroke
    // that makes the text fail amountInputAcceptable is refused at once.
    State validate(QString &input, int &) const override
    {
        return amountInputAcceptable(m_column, input) ? Acceptable : Invalid;
    }

private:
    // The validator keeps a reference, so the column layout must outlive the editor.
    const ColumnLayout &m_column;
};

// "99-9999" as a line edit's mask: digit places that may stay blank.
QString dateInputMask(const QString &pattern)
{
    // In a Qt input mask, '0' is a digit that may stay blank and "; " makes a blank show as a
    // space. For example, "99-9999" becomes "00-0000; ".
    QString mask = pattern;
    mask.replace(QLatin1Char('9'), QLatin1Char('0'));
    return mask + QStringLiteral("; ");
}

const ColumnLayout &columnOf(const QModelIndex &index)
{
    // The cast requires that the index belongs to a ScheduleTableModel. columns.at() asserts that
    // the column exists in the layout.
    return static_cast<const ScheduleTableModel *>(index.model())->layout().columns.at(index.column());
}

} // namespace

CellDelegate::CellDelegate(ScheduleGrid *grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

QWidget *CellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const ColumnLayout &column = columnOf(index);
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(column.alignment);
    switch (column.kind) {
    case CellKind::Text:
        editor->setMaxLength(column.width);
        // A typed or pasted double quote becomes an apostrophe.
        connect(editor, &QLineEdit::textEdited, editor, [editor](const QString &text) {
            if (!text.contains(QLatin1Char('"')))
                return;
            const int caret = editor->cursorPosition();
            editor->setText(FilterQuotes(text));
            // setText puts the caret at the end, so the caret is moved back to where the user was
            // typing.
            editor->setCursorPosition(caret);
        });
        break;
    case CellKind::Date:
        editor->setInputMask(dateInputMask(column.datePattern));
        break;
    case CellKind::Amount:
        editor->setValidator(new AmountValidator(column, editor));
        break;
    }
    return editor;
}

void CellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    line->setText(editorTextForCell(columnOf(index), index.data(Qt::EditRole).toString()));
}

void CellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    const ColumnLayout &column = columnOf(index);
    // A date keeps its blank places (" " for a digit not typed) as shown.
    const QString typed = column.kind == CellKind::Date ? line->displayText() : line->text();
    model->setData(index, cellTextForInput(column, typed), Qt::EditRole);
}

bool CellDelegate::eventFilter(QObject *editor, QEvent *event)
{
    // The grid sees each key first. When gridKeyDown returns true, the key is consumed and the
    // editor never receives it.
    if (event->type() == QEvent::KeyPress
        && m_grid->gridKeyDown(static_cast<QKeyEvent *>(event), static_cast<QWidget *>(editor)))
        return true;
    return QStyledItemDelegate::eventFilter(editor, event);
}

} // namespace karno::gui
