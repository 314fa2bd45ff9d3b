#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace karno::gui
{

// A mask of the return ("##-#######") as a line edit's input mask, with "_"
// shown in the empty digit positions.
QString lineEditMask(const QString &mask);

// A line edit for a masked field; its displayText() is the stored value.
QLineEdit *maskedLineEdit(const char *name, const QString &mask, QWidget *parent);

// Shows a stored value (place holders and literals included) in a masked line edit.
void showMaskedValue(QLineEdit *field, const QString &value);

} // namespace karno::gui
