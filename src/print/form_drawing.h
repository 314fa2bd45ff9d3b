#pragma once

#include <QString>

namespace karno
{

class PrintTarget;

// The two faces of the printed forms: the form's own texts and the return's data.
inline const QString FormFace = QStringLiteral("Arial");
inline const QString DataFace = QStringLiteral("Courier New");

// A form text of a layout table: its top-left corner in sheet millimetres.
struct FormText {
    double x;
    double y;
    double size;
    bool bold;
    const char *text;
};

// Prints the table's texts in `face`, each at its place, size and weight.
template <std::size_t N> void printFormTexts(PrintTarget &target, const QString &face, const FormText (&texts)[N]);

// Prints one text at (x, y) when it holds any.
void printDataAt(PrintTarget &target, double x, double y, const QString &text);
// An "X" at (x, y) when `marked`.
void printMark(PrintTarget &target, double x, double y, bool marked);
// A money field (see moneyField) whose amounts end in its 13th position
// from x; a longer amount grows to the left.
void printMoneyField(PrintTarget &target, double x, double y, const QString &cellText);
// A field's text of `width` character positions from x; a longer text still
// ends where the field ends, growing to the left.
void printFieldGrowingLeft(PrintTarget &target, double x, double y, const QString &fieldText, int width);

} // namespace karno

#include "print_target.h"

template <std::size_t N>
void karno::printFormTexts(PrintTarget &target, const QString &face, const FormText (&texts)[N])
{
    target.setFontName(face);
    target.setItalic(false);
    target.setUnderline(false);
    for (const FormText &text : texts) {
        target.setFontSize(text.size);
        target.setBold(text.bold);
        target.printAt(text.x, text.y, QString::fromLatin1(text.text));
    }
}
