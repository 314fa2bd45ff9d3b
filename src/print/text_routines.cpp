/*
 * Positions and draws single lines of text on a PrintTarget. Each routine measures the text with
 * the target's current font, computes a cursor position from those measurements and then prints.
 * Horizontal positions are multiplied by sx, and vertical ones by sy or s. The cell labels switch
 * to a bold 7.5 × s font and afterwards leave the size at 7.5 × s in regular weight.
 */
#include "text_routines.h"

#include "print_target.h"

#include <QStringList>

namespace karno
{

namespace
{

// The width and height of this one digit are the cell labels' margin unit; the capital letter's
// height is the line height used by PrintCenteredAbove.
const QString Digit = QStringLiteral("9");
const QString CapitalM = QStringLiteral("M");

} // namespace

void PrintCentered(PrintTarget &target, double x1, double x2, double y, double sx, double sy, const QString &text)
{
    // The midpoint of x1..x2 minus half the text width; e.g. x1 10, x2 50 and a text 8 wide give
    // 10 + 20 − 4 = 26 before scaling by sx.
    target.setCursor(sx * (x1 + (x2 - x1) / 2 - target.textWidth(text) / 2), sy * y);
    target.print(text);
}

void PrintCenteredAbove(PrintTarget &target, double x1, double x2, double y, double sx, double sy, const QString &text)
{
    // Moving the cursor up by one capital-letter height puts the text's foot on y rather than its
    // top.
    target.setCursor(sx * (x1 + (x2 - x1) / 2 - target.textWidth(text) / 2), sy * (y - target.textHeight(CapitalM)));
    target.print(text);
}

void PrintCellLabel(PrintTarget &target, double x, double y, double sx, double s, const QString &text)
{
    target.setBold(true);
    target.setFontSize(7.5 * s);
    target.setCursor(sx * (x + target.textWidth(Digit)), s * (y - target.textHeight(Digit)));
    target.print(text);
    target.setBold(false);
    // Only the weight is restored: text printed after a label keeps the label's 7.5 × s size.
    target.setFontSize(7.5 * s);
}

void PrintCellLabelRight(PrintTarget &target, double x, double y, double sx, double s, const QString &text)
{
    target.setBold(true);
    target.setFontSize(7.5 * s);
    target.setCursor(sx * (x - target.textWidth(text) - target.textWidth(Digit)), s * (y - target.textHeight(Digit)));
    target.print(text);
    target.setBold(false);
    target.setFontSize(7.5 * s);
}

void PrintJustified(PrintTarget &target, double right, const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '));
    // At least one blank divides the gap, so a single word causes no division by zero. E.g. "a b
    // c" measuring 20 with 30 left to `right` gives each of the two blanks 5 more.
    const int blanks = std::max<qsizetype>(1, words.size() - 1);
    const double extra = (right - target.currentX - target.textWidth(text)) / blanks;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        target.printContinue(words[i] + QLatin1Char(' '));
        target.currentX += extra;
    }
    // The last word is placed from the right edge, so the line ends exactly at `right` whatever
    // the widened blanks added up to.
    target.currentX = right - target.textWidth(words.last());
    target.print(words.last());
}

void PrintCenteredOnPage(PrintTarget &target, const QString &text)
{
    target.currentX = (target.printableWidthMm() - target.textWidth(text)) / 2;
    target.print(text);
}

int DeviceLineWidth(const PrintTarget &target, int devicePixels)
{
    Q_UNUSED(target); // the printer's own pixels: nothing to convert
    return devicePixels;
}

} // namespace karno
