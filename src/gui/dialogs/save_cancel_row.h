#pragma once

#include <functional>

class QHBoxLayout;
class QWidget;

namespace karno::gui
{

// The "Save" (cmdSave) and "Cancel" (cmdCancel) buttons of a settings dialog,
// at the right of a row. Neither is an auto-default button: Enter in a field
// belongs to the field.
QHBoxLayout *saveCancelRow(QWidget *dialog, const std::function<void()> &save, const std::function<void()> &cancel);

} // namespace karno::gui
