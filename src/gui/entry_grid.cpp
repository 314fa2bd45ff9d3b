/*
 * Extends QTableWidget with a grid whose public methods count rows and columns from 1 and convert
 * to Qt's 0-based indexes on each call. The caller's cellKind decides for each cell whether it is
 * text, date, amount or locked. The delegate builds a matching line editor and, on commit, stores
 * the text that storedText returns. The current cell shows by its background colour rather than by
 * a selection; highlightable chooses which cells take it. Enter goes to the enterPressed callback
 * both from the grid and from an open editor, and space clears cells marked spaceClears. Writes
 * made through showCellText and setCellBackground set m_showing, so only user edits emit
 * cellEdited.
 */
#include "entry_grid.h"

#include "core/document/cell_entry.h"
#include "gui/widgets/field_conventions.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace karno::gui
{

namespace
{

const QColor ActiveColor(0, 255, 255);
const QColor InactiveColor(Qt::white);
// In the input mask, 0 allows a digit without requiring one, and the text after the semicolon is
// the blank character shown in unfilled positions.
const QString DateCellMask = QStringLiteral("00-00-0000;_");

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// Makes each cell's editor from its kind and writes back what the cell stores.
class EntryGridDelegate : public QStyledItemDelegate
{
public:
    explicit EntryGridDelegate(EntryGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // cellKind takes 1-based positions, so the model's indexes are shifted by one.
        const GridCellKind kind = m_grid->cellKind(index.row() + 1, index.column() + 1);
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        switch (kind.type) {
        case GridCellKind::Type::Text:
            editor->setMaxLength(kind.width);
            attachField(editor, FieldRule::QuoteFilter);
            break;
        case GridCellKind::Type::Date:
            editor->setInputMask(DateCellMask);
            break;
        case GridCellKind::Type::Amount:
            // The integer part may also hold one comma per three digits. For integerDigits 7 and
            // decimals 2 this allows up to 9 digits and commas, an optional leading minus, and at
            // most two decimals.
            editor->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9,]{0,%1}(\\.[0-9]{0,%2})?")
                                                                       .arg(kind.integerDigits + kind.integerDigits / 3)
                                                                       .arg(kind.decimals)),
                    editor));
            break;
        // A locked cell still gets a plain editor; it is applyLocks that removes the editable flag
        // from such cells.
        case GridCellKind::Type::Locked:
            break;
        }
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *line = static_cast<QLineEdit *>(editor);
        const QString text = index.data().toString();
        const GridCellKind kind = m_grid->cellKind(index.row() + 1, index.column() + 1);
        if (kind.type == GridCellKind::Type::Date) {
            QString inPlace = text;
            line->setText(inPlace.replace(QLatin1Char('_'), QLatin1Char(' ')));
            // The cursor starts at the first position, so typing fills the date from its first
            // digit.
            line->setCursorPosition(0);
        } else if (kind.type == GridCellKind::Type::Amount) {
            // The amount is edited without its thousands separators.
            line->setText(QString(text).remove(QLatin1Char(',')));
        } else {
            line->setText(text);
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *line = static_cast<QLineEdit *>(editor);
        // Both texts are passed because dates are stored from displayText, with the mask's dashes,
        // while other kinds use the text as typed.
        const QString stored
            = m_grid->storedText(index.row() + 1, index.column() + 1, line->text(), line->displayText());
        // Only a real change reaches the model, so opening and closing an editor without an edit
        // emits neither itemChanged nor cellEdited.
        if (stored != index.data().toString())
            model->setData(index, stored);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QLineEdit *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Enter commits and closes the editor itself, then asks the grid to report the key.
            // Returning true keeps the default delegate handling from acting on the same key.
            if (isEnter(key)) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_grid->editorEnter();
                return true;
            }
            const QModelIndex index = m_grid->currentIndex();
            // In cells marked spaceClears, space empties the editor instead of typing a space.
            if (key->key() == Qt::Key_Space && m_grid->cellKind(index.row() + 1, index.column() + 1).spaceClears) {
                editor->clear();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    EntryGrid *m_grid;
};

EntryGrid::EntryGrid(const char *name, int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
    setObjectName(QLatin1String(name));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The active cell shows by its colour, not by a selection.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Typing any key starts an edit, as do a double click and the platform edit key.
    setEditTriggers(
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // With tab navigation off, Tab leaves the grid for the next widget instead of moving between
    // cells.
    setTabKeyNavigation(false);
    setItemDelegate(new EntryGridDelegate(this));
    // Every cell gets an item, so item() in the accessors never returns null for a position inside
    // the grid.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            setItem(row, column, new QTableWidgetItem);
    // Until the caller sets cellKind, every cell gets a default-constructed kind.
    cellKind = [](int, int) { return GridCellKind {}; };

    // A grid gets the page's scrolling into view; its highlight is its own.
    attachField(this, FieldRules());
    // The old cell is always cleared, but the new one is lit only while the grid has the focus, so
    // an unfocused grid shows no active cell.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column, int oldRow, int oldColumn) {
        if (oldRow >= 0 && oldColumn >= 0)
            highlight(oldRow + 1, oldColumn + 1, false);
        if (row >= 0 && column >= 0 && hasFocus())
            highlight(row + 1, column + 1, true);
    });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *changed) {
        // Writes made by showCellText and setCellBackground set m_showing, so they emit no
        // cellEdited.
        if (!m_showing)
            emit cellEdited(changed->row() + 1, changed->column() + 1);
    });
}

QString EntryGrid::cellText(int row, int column) const
{
    // row and column are 1-based and must lie inside the grid.
    return item(row - 1, column - 1)->text();
}

void EntryGrid::showCellText(int row, int column, const QString &text)
{
    m_showing = true;
    item(row - 1, column - 1)->setText(text);
    m_showing = false;
}

void EntryGrid::setCellBackground(int row, int column, const QColor &color)
{
    m_showing = true;
    item(row - 1, column - 1)->setBackground(color);
    m_showing = false;
}

void EntryGrid::applyLocks()
{
    for (int row = 1; row <= rowCount(); ++row) {
        for (int column = 1; column <= columnCount(); ++column) {
            QTableWidgetItem *cell = item(row - 1, column - 1);
            const bool locked = cellKind(row, column).type == GridCellKind::Type::Locked;
            // Locked cells stay enabled and selectable, so they can still become the current cell
            // and be highlighted.
            cell->setFlags(locked ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                  : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        }
    }
}

void EntryGrid::setActiveCell(int row, int column)
{
    setCurrentCell(row - 1, column - 1);
}

QString EntryGrid::storedText(int row, int column, const QString &typed, const QString &shown) const
{
    const GridCellKind kind = cellKind(row, column);
    switch (kind.type) {
    case GridCellKind::Type::Text:
        return FilterQuotes(typed);
    case GridCellKind::Type::Date:
        return typedDateText(shown);
    case GridCellKind::Type::Amount:
        // Amounts are stored in the form typedAmountText gives for the cell's decimals and integer
        // digits.
        return typedAmountText(typed, kind.decimals, true, kind.integerDigits);
    case GridCellKind::Type::Locked:
        break;
    }
    // A locked cell falls out of the switch and stores its text unchanged.
    return typed;
}

void EntryGrid::keyPressEvent(QKeyEvent *event)
{
    const int row = currentRow() + 1;
    const int column = currentColumn() + 1;
    if (isEnter(event)) {
        // Enter never reaches QTableWidget. A current row of -1 gives row 0 here, which means
        // there is no current cell and no callback.
        if (enterPressed && row > 0)
            enterPressed(row, column);
        return;
    }
    // currentRow gives -1 when there is no current cell, so row > 0 stands for having one.
    if (event->key() == Qt::Key_Space && row > 0 && cellKind(row, column).spaceClears) {
        clearActiveCell();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void EntryGrid::clearActiveCell()
{
    QTableWidgetItem *cell = currentItem();
    // An empty cell is left alone, so the clipboard keeps what it held.
    if (!cell || cell->text().isEmpty())
        return;
    // As Cut: the text goes to the clipboard.
    QApplication::clipboard()->setText(cell->text());
    // m_showing is not set here, so clearing the cell emits cellEdited as a user edit would.
    cell->setText(QString());
}

void EntryGrid::editorEnter()
{
    // Runs once the editor has closed and the grid has the focus back.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The current cell is read when the queued call runs, after the commit, not when Enter
            // was pressed.
            if (enterPressed && currentRow() >= 0)
                enterPressed(currentRow() + 1, currentColumn() + 1);
        },
        Qt::QueuedConnection);
}

void EntryGrid::highlight(int row, int column, bool on)
{
    // Cells that highlightable refuses keep whatever background they have.
    if (!highlightable(row, column))
        return;
    setCellBackground(row, column, on ? ActiveColor : InactiveColor);
}

void EntryGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    // focusGained runs before the highlight is drawn.
    if (focusGained)
        focusGained();
    if (currentRow() >= 0)
        highlight(currentRow() + 1, currentColumn() + 1, true);
}

void EntryGrid::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    // The cell's own editor taking the focus does not count as leaving.
    if (isAncestorOf(QApplication::focusWidget()))
        return;
    // On a real focus loss the active cell goes back to white.
    if (currentRow() >= 0)
        highlight(currentRow() + 1, currentColumn() + 1, false);
}

} // namespace karno::gui
