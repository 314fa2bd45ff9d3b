#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace karno
{

// A block of cells copied from a spreadsheet: columns separated by tabs,
// rows by line ends. A last line end (spreadsheets add one) makes no row.
QList<QStringList> splitPastedBlock(const QString &text);

// True when a pasted text is more than one cell's value.
bool isPastedBlock(const QString &text);

} // namespace karno
