/*
 * Splits a path at its last separator; backslashes count as separators only on Windows builds.
 */
#include "setting_names.h"

namespace karno
{

QString folderOfPath(const QString &path)
{
    qsizetype last = path.lastIndexOf(QLatin1Char('/'));
#ifdef Q_OS_WIN
    last = qMax(last, path.lastIndexOf(QLatin1Char('\\')));
#endif
    return last < 0 ? QString() : path.left(last + 1);
}

} // namespace karno
