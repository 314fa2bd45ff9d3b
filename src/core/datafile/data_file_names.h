#pragma once

#include <QString>

namespace karno
{

// "D19": the data file extension of `year`.
inline QString dataFileExtension(int year)
{
    return QStringLiteral("D%1").arg(year % 100, 2, 10, QLatin1Char('0'));
}

// The file chooser filter for the data files of `year`.
inline QString dataFileFilter(int year)
{
    return QStringLiteral("Company Files (%1) (*.%1)").arg(dataFileExtension(year));
}

} // namespace karno
