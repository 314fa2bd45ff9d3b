#pragma once

#include "core/table/table_description.h"
#include "gui/widgets/form_colours.h"

#include <QVariant>

namespace karno::gui::TablePalette
{

// The colours of every grid's cells.
inline QColor highlight()
{
    return FormColours::focused();
}
inline QColor entered()
{
    return FormColours::field();
}
inline QColor computed()
{
    return FormColours::computed();
}
inline QColor locked()
{
    return FormColours::grey();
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
