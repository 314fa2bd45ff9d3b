/*
 * Shows and edits the tax computation of page 2 in a table of 17 rows and 3 columns whose 1-based
 * rows and columns match the return's cell indices; Qt's 0-based indices are converted at each
 * access. cellKind decides per cell whether it is typed, computed, fixed or locked, which sets
 * both editability and colour. A typed amount goes through the delegate to enterAmount, which
 * stores it in the session's document, recomputes page 2, copies every amount back from the
 * document and marks the return changed. Key and focus handling move the current cell and repaint
 * its highlight.
 */
#include "page12_computation_grid.h"

#include "core/document/cell_entry.h"
#include "core/entry/page2_computation.h"
#include "core/session/session.h"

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

constexpr int DescriptionColumn = 1;
constexpr int ColumnA = 2;
constexpr int ColumnB = 3;
constexpr int ExclusionRow = 8;
constexpr int RateRow = 10;

QString yearText()
{
    return QString::number(TaxYear);
}

// One text per grid row, the first being the header of the description column; writeLineTexts
// reads RowCount entries with at(), so the list must keep 17 entries.
QStringList lineTexts()
{
    return {
        QStringLiteral("Line Description"),
        QStringLiteral("1.  Books, DVDs and other reference material (from Schedule A)"),
        QStringLiteral("2.  Furniture, fixtures, machinery and equipment (from Schedule A)"),
        QStringLiteral("3.  Unregistered motor vehicles, unregistered trailers and other tangible personal property "
                       "(from Schedule A)"),
        QStringLiteral("4.  Supplies (from Schedule B)"),
        QStringLiteral("5.  Total original cost of tangible personal property (Add lines 1 through 4, Column A)  "
                       "                     >"),
        QStringLiteral("6.  Remaining Cost (Current Value) of personal property (Add lines 1 thru 4, Column B)"),
        QStringLiteral("7.  Deduct: Exclusion"),
        QStringLiteral("8.  Taxable Remaining Cost (Current Value) of personal property (Line 6 minus line 7. If line "
                       "7 is equal to or greater than line 6, make no more entries, sign below and mail)"),
        QStringLiteral("    TAX RATE ($3.40 per hundred)"),
        QStringLiteral("9.  TAX (Line 8 amount multiplied by .0340 tax rate)"),
        QStringLiteral("10.  Tax paid (if any) with FR-129A, request for extension of time to file"),
        QStringLiteral("11.  If his is an amended ") + yearText()
            + QStringLiteral(" return, payments made with original ") + yearText() + QStringLiteral("  FP-31"),
        QStringLiteral("12.  If this is an amended ") + yearText()
            + QStringLiteral("  return, refunds requested with original ") + yearText() + QStringLiteral("  return"),
        QStringLiteral("13.  Subtract Line 12 from the sum of Lines 10 and 11"),
        QStringLiteral("14.  Balance due (Line 9 minus Line 13. If less than zero, enter zero)"),
        QStringLiteral("15.  Overpayment (If Line 13 is greater than Line 9, enter amount overpaid)"),
    };
}

// The editor of an amount cell takes digits, thousands separators and one
// decimal point.
class AmountDelegate : public QStyledItemDelegate
{
public:
    explicit AmountDelegate(ComputationGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor->setMaxLength(15);
        // Accepts, for example, "1,234.56" or "1234."; a minus sign or a second point is refused,
        // so negative amounts cannot be typed.
        editor->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*(\\.[0-9]*)?")), editor));
        return editor;
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        // The 0-based index is turned 1-based, and the text goes to enterAmount instead of the
        // model item; showReturn then refreshes the shown text from the document.
        m_grid->enterAmount(index.row() + 1, index.column() + 1, static_cast<QLineEdit *>(editor)->text());
    }

private:
    ComputationGrid *m_grid;
};

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

ComputationGrid::CellKind ComputationGrid::cellKind(int row, int column)
{
    // Row 1 is the header and column 1 the line texts, so neither is ever editable.
    if (row == 1 || column == DescriptionColumn)
        return CellKind::Locked;
    if (column == ColumnA) {
        if (row >= 2 && row <= 5)
            return CellKind::Entered;
        return row == 6 ? CellKind::Computed : CellKind::Locked;
    }
    if ((row >= 2 && row <= 5) || (row >= 12 && row <= 14))
        return CellKind::Entered;
    if (row == ExclusionRow || row == RateRow)
        return CellKind::Fixed;
    if (row == 7 || row == 9 || row == 11 || row >= 15)
        return CellKind::Computed;
    return CellKind::Locked;
}

ComputationGrid::ComputationGrid(Session &session, QWidget *parent)
    : QTableWidget(RowCount, ColumnCount, parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("grdComputationOfPPT"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(
        QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(true);
    setTabKeyNavigation(false);
    setItemDelegate(new AmountDelegate(this));

    // Every cell gets an item here, so item() is non-null for all in-range cells later; only typed
    // cells are editable.
    for (int row = 1; row <= RowCount; ++row) {
        for (int column = 1; column <= ColumnCount; ++column) {
            auto *item = new QTableWidgetItem;
            const CellKind kind = cellKind(row, column);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (kind == CellKind::Entered)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (column != DescriptionColumn && row != 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row - 1, column - 1, item);
            // Cells start unhighlighted; the highlight is set once the grid has the focus.
            paintCell(row, column, false);
        }
    }
    writeLineTexts();
    connect(this, &QTableWidget::currentCellChanged, this, &ComputationGrid::currentMoved);
    // setCurrentCell takes 0-based indices: (1, 1) is row 2, Column A, the first typed cell.
    setCurrentCell(1, 1);
}

void ComputationGrid::writeLineTexts()
{
    const QStringList texts = lineTexts();
    for (int row = 1; row <= RowCount; ++row)
        item(row - 1, DescriptionColumn - 1)->setText(texts.at(row - 1));
    QFont bold = font();
    bold.setBold(true);
    item(0, ColumnA - 1)->setText(QStringLiteral(" Column A            Original Cost"));
    item(0, ColumnB - 1)->setText(QStringLiteral(" Column B             Remaining Cost        (Current Value)"));
    for (int column = 1; column <= ColumnCount; ++column) {
        item(0, column - 1)->setFont(bold);
        item(0, column - 1)->setTextAlignment(Qt::AlignCenter);
    }
    // Fixed cells get their text only here; showReturn skips them, so the document never
    // overwrites them.
    item(ExclusionRow - 1, ColumnB - 1)->setText(ExclusionText);
    item(RateRow - 1, ColumnB - 1)->setText(TaxRateText);
}

void ComputationGrid::fitHeightToRows()
{
    resizeRowsToContents();
    // The frame is counted on both sides, top and bottom, so no vertical scrolling is needed with
    // scroll bars off.
    int height = 2 * frameWidth();
    for (int row = 0; row < RowCount; ++row)
        height += rowHeight(row);
    setFixedHeight(height);
}

void ComputationGrid::setColumnWidths(int description, int amount)
{
    setColumnWidth(DescriptionColumn - 1, description);
    setColumnWidth(ColumnA - 1, amount);
    setColumnWidth(ColumnB - 1, amount);
    // As with the height, twice the frame width is added so all three columns fit without a
    // horizontal scroll bar.
    setFixedWidth(description + 2 * amount + 2 * frameWidth());
    fitHeightToRows();
}

QString ComputationGrid::cellText(int row, int column) const
{
    // Row and column must lie within 1..RowCount and 1..ColumnCount.
    return item(row - 1, column - 1)->text();
}

QColor ComputationGrid::cellColor(int row, int column) const
{
    return item(row - 1, column - 1)->background().color();
}

void ComputationGrid::showReturn()
{
    const auto &cells = m_session.doc.page2.grdComputationOfPPT;
    // Every amount cell but the fixed ones is copied from the document, including computed cells
    // changed by a recompute.
    for (int row = 2; row <= RowCount; ++row) {
        for (int column = ColumnA; column <= ColumnB; ++column) {
            if (cellKind(row, column) != CellKind::Fixed)
                item(row - 1, column - 1)->setText(cells.at(row, column));
        }
    }
}

void ComputationGrid::enterAmount(int row, int column, const QString &typed)
{
    // Only typed cells accept amounts; both the delegate and the space-key cut go through this
    // check.
    if (cellKind(row, column) != CellKind::Entered)
        return;
    const QString amount = typedAmountText(typed, 0);
    QString &cell = m_session.doc.page2.grdComputationOfPPT.at(row, column);
    // Committing an unchanged amount neither recomputes nor marks the return changed.
    if (cell == amount && cellText(row, column) == amount)
        return;
    cell = amount;
    // The column typed in is passed to the recompute; showReturn follows because any computed cell
    // may have changed.
    RecalcPage2(m_session.doc, column);
    showReturn();
    m_session.MarkReturnChanged();
}

void ComputationGrid::keyPressEvent(QKeyEvent *event)
{
    const int row = currentRow() + 1;
    const int column = currentColumn() + 1;
    // Enter and Space are handled here only outside editing; while an editor is open they reach
    // the base class.
    if (state() != QAbstractItemView::EditingState) {
        if (isEnter(event)) {
            // On a cell that is not typed, Enter is swallowed.
            if (cellKind(row, column) == CellKind::Entered)
                edit(currentIndex());
            return;
        }
        if (event->key() == Qt::Key_Space) {
            // Space cuts an entered cell; a locked cell keeps its text.
            if (cellKind(row, column) == CellKind::Entered && !cellText(row, column).isEmpty()) {
                // Example: a cell showing "1500" puts "1500" on the clipboard, then takes an empty
                // entry through enterAmount with the usual recompute.
                QApplication::clipboard()->setText(cellText(row, column));
                enterAmount(row, column, QString());
            }
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void ComputationGrid::keyboardSearch(const QString &)
{
    // Typing on a locked cell does not jump to a line text that begins with
    // the typed character.
}

void ComputationGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    // A current cell on the header row, in the text column or absent is moved to row 2, Column A,
    // so the highlight lands on an amount cell.
    if (currentRow() < 1 || currentColumn() < ColumnA - 1)
        setCurrentCell(1, ColumnA - 1);
    paintCell(currentRow() + 1, currentColumn() + 1, true);
}

void ComputationGrid::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    // The cell editor taking the focus is not a focus loss of the grid.
    if (ownsFocus())
        return;
    // Setting the cell fires currentMoved, which repaints the previous cell; the new one is then
    // painted unhighlighted.
    setCurrentCell(1, ColumnA - 1);
    paintCell(currentRow() + 1, currentColumn() + 1, false);
}

void ComputationGrid::currentMoved(int row, int column, int previousRow, int previousColumn)
{
    // Qt passes -1 when there is no previous or no new cell, and those are skipped.
    if (previousRow >= 0 && previousColumn >= 0)
        paintCell(previousRow + 1, previousColumn + 1, false);
    if (row >= 0 && column >= 0)
        paintCell(row + 1, column + 1, ownsFocus());
}

bool ComputationGrid::ownsFocus() const
{
    QWidget *focused = QApplication::focusWidget();
    // The cell editor is a child of the grid, so its focus counts as the grid's.
    return focused && (focused == this || isAncestorOf(focused));
}

void ComputationGrid::paintCell(int row, int column, bool highlighted)
{
    QTableWidgetItem *cell = item(row - 1, column - 1);
    if (!cell)
        return;
    // Fixed and locked cells share the grey, and only typed cells show the highlight, so a current
    // computed or locked cell is not marked.
    switch (cellKind(row, column)) {
    case CellKind::Entered:
        cell->setBackground(highlighted ? highlightColor() : enteredColor());
        break;
    case CellKind::Computed:
        cell->setBackground(computedColor());
        break;
    default:
        cell->setBackground(lockedColor());
        break;
    }
}

} // namespace karno::gui
