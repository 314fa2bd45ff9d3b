#pragma once

#include <QString>

namespace karno
{

// The five input masks of the return. "#" is a digit position; every other
// character is a literal that stays in place.
namespace Mask
{
inline const QString FEIN = QStringLiteral("##-#######");
inline const QString SSN = QStringLiteral("###-##-####");
inline const QString TIN = QStringLiteral("#########");
inline const QString Date = QStringLiteral("##/##/####");
inline const QString Phone = QStringLiteral("(###) ###-####");
} // namespace Mask

// The mask with every digit position shown as "_": what a masked field holds
// when nothing was entered.
QString emptyMaskValue(const QString &mask);

namespace EmptyValue
{
inline const QString FEIN = QStringLiteral("__-_______");
inline const QString SSN = QStringLiteral("___-__-____");
inline const QString TIN = QStringLiteral("_________");
inline const QString Date = QStringLiteral("__/__/____");
inline const QString Phone = QStringLiteral("(___) ___-____");
} // namespace EmptyValue

// True when `value` fits `mask`: same length, literals in place, every digit
// position a digit or "_".
bool fitsMask(const QString &value, const QString &mask);

// The digits of a masked value, place holders and literals dropped.
QString maskDigits(const QString &value);

// A masked value as a letter or a list shows it: empty when no digit was
// entered ("(___) ___-____" shows as nothing), else as the field shows it.
QString maskedOrEmpty(const QString &maskedValue);

} // namespace karno
