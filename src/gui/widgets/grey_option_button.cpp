#include "gui/widgets/grey_option_button.h"

#include "gui/widgets/form_colours.h"

namespace karno::gui
{

GreyOptionButton::GreyOptionButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    setAutoFillBackground(true);
    paintGrey();
}

void GreyOptionButton::focusOutEvent(QFocusEvent *event)
{
    // The field rules see the focus loss first (as an event filter) and
    // paint the button white; the grey comes back after them.
    QRadioButton::focusOutEvent(event);
    paintGrey();
}

void GreyOptionButton::paintGrey()
{
    QPalette palette = this->palette();
    // Only the background: the circle stays white, so that an unselected
    // button does not look disabled.
    palette.setColor(QPalette::Window, FormColours::grey());
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);
}

} // namespace karno::gui
