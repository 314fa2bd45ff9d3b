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
    const QString field = moneyField(cellText);
    const int overflow = moneyFieldOverflow(field);
    target.printAt(x - target.textWidth(field.left(overflow)), y, field);
}

} // namespace karno
