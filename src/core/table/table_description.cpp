/*
 * Fills a TableColumn for each kind of column, leaving every field it does not set at the struct's
 * defaults. It also sums a grid's width.
 */
#include "table_description.h"

namespace karno
{

TableColumn textColumn(int maxLength, double widthMm, Qt::Alignment alignment)
{
    TableColumn c;
    c.maxLength = maxLength;
    c.widthMm = widthMm;
    c.alignment = alignment;
    return c;
}

TableColumn amountColumn(int integerDigits, int decimals, double widthMm)
{
    TableColumn c;
    c.kind = ColumnKind::Amount;
    c.integerDigits = integerDigits;
    c.decimals = decimals;
    c.widthMm = widthMm;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

TableColumn rateColumn(double widthMm)
{
    // Two integer digits and two decimals give the 0 to 99.99 range. Separators and the minus sign
    // are then turned off.
    TableColumn c = amountColumn(2, 2, widthMm);
    c.thousandsSeparators = false;
    c.negativeAllowed = false;
    return c;
}

TableColumn dateColumn(const char *pattern, QChar blank, double widthMm)
{
    TableColumn c;
    c.kind = ColumnKind::Date;
    c.datePattern = QLatin1String(pattern);
    c.dateBlank = blank;
    c.widthMm = widthMm;
    c.alignment = Qt::AlignCenter;
    return c;
}

TableColumn labelColumn(double widthMm, Qt::Alignment alignment)
{
    // A text column whose maxLength of 0 means no limit.
    return textColumn(0, widthMm, alignment);
}

double TableDescription::widthMm() const
{
    // The sum of the columns' widths; 0 for a grid without columns.
    double width = 0;
    for (const TableColumn &column : columns)
        width += column.widthMm;
    return width;
}

} // namespace karno
