#include "gui/widgets/enter_presses_button.h"

#include "gui/widgets/field_conventions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace karno::gui
{

bool EnterPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isEnterKey(key) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Only the button that has the focus, and only when the key reaches it
    // first (not passed on from a child).
    auto *button = qobject_cast<QPushButton *>(watched);
    if (!button || button != QApplication::focusWidget() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace karno::gui
