/*
 * Places the return's values on printed forms, printing nothing for empty texts or unmarked boxes.
 */
#include "form_drawing.h"

#include "form_values.h"

namespace karno
{

void printDataAt(PrintTarget &target, double x, double y, const QString &text)
{
    if (!text.isEmpty())
        target.printAt(x, y, text);
}

void printMark(PrintTarget &target, double x, double y, bool marked)
{
    if (marked)
        target.printAt(x, y, QStringLiteral("X"));
}

void printMoneyField(PrintTarget &target, double x, double y, const QString &cellText)
{
    printFieldGrowingLeft(target, x, y, moneyField(cellText), MoneyFieldWidth);
}

void printFieldGrowingLeft(PrintTarget &target, double x, double y, const QString &fieldText, int width)
{
    const int overflow = fieldOverflow(fieldText, width);
    // Moving x left by the printed width of the first `overflow` characters keeps the text's end
    // where the field's last position ends.
    target.printAt(x - target.textWidth(fieldText.left(overflow)), y, fieldText);
}

} // namespace karno
