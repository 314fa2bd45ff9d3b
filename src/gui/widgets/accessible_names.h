#pragma once

#include <QString>

class QObject;
class QWidget;

namespace karno::gui
{

// Gives every entry control under `root` (text fields, check boxes, option
// buttons, lists and grids) the name a screen reader announces for it: the
// name kept for it in this module's table, else the text of the label the
// window shows beside it. Controls that already carry a name keep it.
void nameAccessibleControls(QWidget *root);

// The name read for an entry control; empty when it has none.
QString accessibleNameOf(QWidget *control);

// Names the controls of every window as it is first shown, dialogs and
// message boxes included. Installed once on the application.
void installAccessibleNames(QObject *application);

} // namespace karno::gui
