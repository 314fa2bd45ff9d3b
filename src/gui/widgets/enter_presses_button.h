#pragma once

#include <QObject>

namespace karno::gui
{

// Enter on a focused push button presses it, in every window: in the pages
// and in dialogs whose buttons are not the default one.
class EnterPressesButton : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace karno::gui
