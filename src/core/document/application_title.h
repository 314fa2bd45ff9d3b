#pragma once

#include "return_document.h"

#include <QString>

namespace karno
{

// The application's title, the title of several message boxes.
inline QString applicationTitle()
{
    return QStringLiteral("Personal Property Tax - ") + QString::number(TaxYear);
}

} // namespace karno
