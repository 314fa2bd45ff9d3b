/*
 * Turns a document mask into a QLineEdit input mask, and builds and fills such masked fields.
 */
#include "masked_field.h"

#include "core/document/masks.h"

#include <QLineEdit>

namespace karno::gui
{

QString lineEditMask(const QString &mask)
{
    QString converted;
    for (QChar c : mask) {
        // '#' becomes QLineEdit's required-digit code '0'; other characters that QLineEdit reads
        // as mask codes are escaped into literals, so "##-A" turns into "00-\A".
        if (c == QLatin1Char('#'))
            converted += QLatin1Char('0');
        else if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c))
            converted += QLatin1Char('\\') + c;
        else
            converted += c;
    }
    // The ";_" suffix makes unfilled places show as underscores.
    return converted + QStringLiteral(";_");
}

QLineEdit *maskedLineEdit(const char *name, const QString &mask, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setInputMask(lineEditMask(mask));
    return field;
}

void showMaskedValue(QLineEdit *field, const QString &value)
{
    // The digits go into their places; place holders stay empty.
    QString digitsInPlace = value;
    digitsInPlace.replace(QLatin1Char('_'), QLatin1Char(' '));
    field->setText(digitsInPlace);
}

} // namespace karno::gui
