/*
 * Splits paths into a folder and a file name, and finds the two folders that letter templates come
 * from: the program's shipped data folder and the user's own template folder.
 */
#include "letter_paths.h"

#include "core/settings/settings_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace karno
{

// Native separators are turned into '/' for the search, and the directory comes back with native
// ones. For example, "a/b/FORMLET1.ctp" gives "a/b" and "FORMLET1.ctp". A path that ends in a
// separator has an empty file name.
QString ParsePathWithFileName(const QString &path, const QString &part)
{
    const QString normal = QDir::fromNativeSeparators(path);
    const qsizetype slash = normal.lastIndexOf(QLatin1Char('/'));
    if (part == QLatin1String("Directory"))
        return slash < 0 ? QString() : QDir::toNativeSeparators(normal.left(slash));
    if (part == QLatin1String("FileName"))
        return slash < 0 ? normal : normal.mid(slash + 1);
    return {};
}

QString programDataFolder(const QString &programFolder)
{
    const QString beside = programFolder + QStringLiteral("/data");
    if (QFileInfo(beside).isDir())
        return beside;
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/karno"));
    if (QFileInfo(installed).isDir())
        return installed;
    // When neither folder exists, the "data" path beside the program is still returned, so a
    // caller can get a folder that is not there.
    return beside;
}

QString programDataFolder()
{
    return programDataFolder(QCoreApplication::applicationDirPath());
}

QString userTemplateFolder()
{
    return userDataFolder() + QStringLiteral("/templates");
}

} // namespace karno
