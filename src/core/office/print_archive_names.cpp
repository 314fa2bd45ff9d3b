/*
 * Names the print archive. A return's jobs go in a folder under the Printed folder named by the
 * return's base name, and each file name starts with the job's minute stamp. lastPrinted reads
 * that stamp back from the file names.
 */
#include "print_archive_names.h"

#include "beside_return.h"

#include <QDir>

namespace karno
{

namespace
{

// The hour and minute are separated by a dot rather than a colon, so the stamp can be part of a
// file name on any common file system.
const QString StampFormat = QStringLiteral("yyyy-MM-dd hh.mm");

} // namespace

QString printArchiveFolder(const QString &returnPath)
{
    return QDir(returnFolder(returnPath)).filePath(PrintedFolderName + QLatin1Char('/') + returnBaseName(returnPath));
}

QString printArchiveFileName(const QDateTime &when, const QStringList &pageTags)
{
    QString name = when.toString(StampFormat);
    for (const QString &tag : pageTags)
        name += QLatin1Char(' ') + tag;
    return name + QStringLiteral(".pdf");
}

QDateTime lastPrinted(const QString &returnPath)
{
    const QDir folder(printArchiveFolder(returnPath));
    if (!folder.exists())
        return {};
    QDateTime newest;
    const QStringList names = folder.entryList({ QStringLiteral("*.pdf") }, QDir::Files);
    for (const QString &name : names) {
        // Only the first 16 characters, the stamp, are parsed, so page tags after it do not
        // matter; names that do not start with a valid stamp are skipped.
        const QDateTime stamp = QDateTime::fromString(name.left(StampFormat.size()), StampFormat);
        if (stamp.isValid() && (!newest.isValid() || stamp > newest))
            newest = stamp;
    }
    return newest;
}

} // namespace karno
