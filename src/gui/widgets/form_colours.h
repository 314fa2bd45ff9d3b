#pragma once

#include <QColor>

// The colours of the forms' fields and grid cells, in one place.
namespace karno::gui::FormColours
{

// A field or cell being typed into.
inline QColor focused()
{
    return QColor(0, 255, 255);
}
// A field or cell that can be typed into, once left.
inline QColor field()
{
    return QColor(255, 255, 255);
}
// A figure the program works out.
inline QColor computed()
{
    return QColor(0, 255, 0);
}
// The grey of the forms: locked cells, headings and option buttons.
inline QColor grey()
{
    return QColor(0xC0, 0xC0, 0xC0);
}

} // namespace karno::gui::FormColours
