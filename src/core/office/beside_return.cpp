/*
 * Splits a return's path into its file name, its base name and its absolute folder.
 */
#include "beside_return.h"

#include <QFileInfo>

namespace karno
{

QString returnFileName(const QString &returnPath)
{
    return QFileInfo(returnPath).fileName();
}

QString returnBaseName(const QString &returnPath)
{
    const QString name = returnFileName(returnPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot is no extension: ".D19" stays whole.
    return dot > 0 ? name.left(dot) : name;
}

QString returnFolder(const QString &returnPath)
{
    return QFileInfo(returnPath).absolutePath();
}

} // namespace karno
