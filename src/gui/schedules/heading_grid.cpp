/*
 * Builds display-only grids of texts for schedule headings and totals. Each is a QTableWidget of
 * rows × columns with its headers and scroll bars hidden, no editing, selection or focus, a
 * 7-point font and a grey base. Rows have a fixed height of 16 pixels, and the widget is sized to
 * fit its cells exactly. setHeadingText creates a cell's item the first time the cell is given a
 * text, and later calls only change that item's text.
 */
#include "heading_grid.h"

#include "gui/widgets/form_colours.h"

#include <QHeaderView>
#include <QTableWidget>

namespace karno::gui
{

namespace
{
constexpr int HeadingRowHeight = 16;
} // namespace

QTableWidget *headingGrid(
    const char *name, const QList<int> &columnWidths, const QList<QStringList> &rows, QWidget *parent)
{
    auto *grid = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(columnWidths.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(HeadingRowHeight);
    grid->verticalHeader()->setDefaultSectionSize(HeadingRowHeight);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setShowGrid(false);
    QFont small = grid->font();
    small.setPointSizeF(7);
    grid->setFont(small);
    QPalette grey = grid->palette();
    grey.setColor(QPalette::Base, FormColours::grey());
    grid->setPalette(grey);

    // The width is the sum of the column widths plus the frame on both sides. For example, columns
    // of 40 and 180 with a 1-pixel frame give 222.
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < columnWidths.size(); ++c) {
        grid->setColumnWidth(c, columnWidths.at(c));
        width += columnWidths.at(c);
    }
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            setHeadingText(grid, r + 1, c + 1, rows.at(r).at(c));
    // The height is the rows at 16 pixels plus the frame. For example, 2 rows with a 1-pixel frame
    // give 34.
    grid->resize(width, static_cast<int>(rows.size()) * HeadingRowHeight + 2 * grid->frameWidth());
    return grid;
}

void setHeadingText(QTableWidget *grid, int row, int column, const QString &text)
{
    // Rows and columns are counted from 1 by callers and converted to the table's 0-based indices
    // here.
    QTableWidgetItem *item = grid->item(row - 1, column - 1);
    if (!item) {
        item = new QTableWidgetItem;
        // Only ItemIsEnabled is set, so the cell can be neither selected nor edited.
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row - 1, column - 1, item);
    }
    item->setText(text);
}

} // namespace karno::gui
