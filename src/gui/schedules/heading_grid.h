#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace karno::gui
{

// A display-only grid of texts (grey, locked, never focused): the column
// headings above a schedule and the totals below Schedules A and B.
// `rows` holds the texts row by row; a missing text is an empty cell.
QTableWidget *headingGrid(
    const char *name, const QList<int> &columnWidths, const QList<QStringList> &rows, QWidget *parent);

// Sets one cell's text (row and column from 1).
void setHeadingText(QTableWidget *grid, int row, int column, const QString &text);

} // namespace karno::gui
