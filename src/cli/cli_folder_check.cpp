/*
 * Tells why a path cannot serve as a folder, using stat so that a path that cannot be examined
 * carries the system's errno text.
 */
#include "cli_folder_check.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace karno::cli
{

QString folderProblem(const QString &path)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("not a folder (%1)").arg(qt_error_string(errno));
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("not a folder");
    return {};
}

} // namespace karno::cli
