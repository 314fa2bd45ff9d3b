#pragma once

#include "core/table/table_description.h"

#include <QColor>
#include <QVariant>

namespace karno::gui::TablePalette
{

// The colours of every grid's cells.
inline QColor highlight()
{
    return QColor(0, 255, 255);
}
inline QColor entered()
{
    return QColor(255, 255, 255);
}
inline QColor computed()
{
    return QColor(0, 255, 0);
}
inline QColor locked()
{
    return QColor(0xC0, 0xC0, 0xC0);
}

// A cell's background for its role; none for a heading, which takes the grid's.
inline QVariant background(CellRole role)
{
    switch (role) {
    case CellRole::Entered:
        return entered();
    case CellRole::Computed:
        return computed();
    case CellRole::Fixed:
    case CellRole::Locked:
        return locked();
    case CellRole::Heading:
        break;
    }
    return {};
}

} // namespace karno::gui::TablePalette
