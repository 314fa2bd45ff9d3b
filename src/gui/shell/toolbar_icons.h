#pragma once

#include <QIcon>
#include <QString>

namespace karno::gui
{

// The toolbar's own small pictures, drawn by the program; an unknown key
// gives an empty icon.
QIcon toolbarIcon(const QString &key);

} // namespace karno::gui
