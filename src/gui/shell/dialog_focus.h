#pragma once

#include <QObject>

namespace karno::gui
{

// A dialog opened straight after a message box (Print after "Look at the
// findings?", Open after "Save Modifications?") may come up while the window
// manager still gives the keyboard to the main window behind it: Escape and
// the keys typed for the dialog then reach nothing, or the window behind.
// Every modal dialog the program opens takes the keyboard once it is shown.
class DialogFocus : public QObject
{
public:
    explicit DialogFocus(QObject *parent);
    ~DialogFocus() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace karno::gui
