/*
 * Holds the batch file finder's rules. The start folder comes from the session's settings, the
 * file types and patterns from the tax year's last two digits, and the preview from the return's
 * page 1. searchFolder recurses through a folder tree, sharing one FolderSearch across every
 * level. Once its stopped or filled flag is set, each pending level returns at once.
 */
#include "batch_finder.h"

#include "core/document/return_document.h"
#include "core/session/session.h"
#include "core/settings/settings.h"

#include <QDir>

namespace karno
{

namespace
{

QString twoDigits(int year)
{
    // The last two digits; a year of 2024 gives "24".
    return QString::number(year).right(2);
}

QStringList sortedByName(QStringList names)
{
    // Letter case is ignored in the order, so "b" sorts after "A".
    std::sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QStringList subfolders(const QString &folder)
{
    // Hidden folders are searched too; "." and ".." are left out so the recursion never revisits a
    // folder or climbs to its parent.
    return sortedByName(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden));
}

void searchFolder(const QString &folder, const QString &pattern, const std::function<bool()> &keepGoing, int capacity,
    FolderSearch &search)
{
    // Checked on entry so that a search already ended does no more work.
    if (search.stopped || search.filled)
        return;
    // keepGoing is asked once per folder, before its subfolders. An empty function never stops the
    // search.
    if (keepGoing && !keepGoing()) {
        search.stopped = true;
        return;
    }
    const QStringList children = subfolders(folder);
    // Last subfolder first, each searched fully before the next, and the folder's own files only
    // after all of them.
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        searchFolder(joinFolderAndName(folder, children.at(i)), pattern, keepGoing, capacity, search);
        if (search.stopped || search.filled)
            return;
    }
    for (const QString &name : filesMatching(folder, pattern)) {
        // Checked before each append, so found never exceeds capacity. With exactly capacity
        // matches and no more, filled stays false.
        if (search.found.size() >= capacity) {
            search.filled = true;
            return;
        }
        search.found.append(joinFolderAndName(folder, name));
    }
}

} // namespace

QString batchFinderStartFolder(Session &session, bool importMode)
{
    // Without settings the finder starts in the home folder.
    if (!session.settings)
        return QDir::homePath();
    return session.settings->startingFolder(
        importMode ? Settings::FolderYear::LastYear : Settings::FolderYear::ThisYear);
}

QStringList batchFileTypes(bool importMode)
{
    if (importMode)
        return { QStringLiteral("Corporation(*.D%1)").arg(twoDigits(TaxYear - 1)) };
    return { QStringLiteral("Corporation(*.D%1)").arg(twoDigits(TaxYear)), QStringLiteral("All Files(*.*)") };
}

QString batchFilePattern(bool importMode)
{
    return QStringLiteral("*.D") + twoDigits(importMode ? TaxYear - 1 : TaxYear);
}

QString patternOfFileType(bool importMode, int typeIndex)
{
    // Import mode's list has a single entry, so choosing it changes nothing. When printing, index
    // 0 is this year's pattern, 1 all files, any other empty.
    if (importMode)
        return {};
    if (typeIndex == 0)
        return batchFilePattern(false);
    return typeIndex == 1 ? QStringLiteral("*.*") : QString();
}

QStringList filesMatching(const QString &folder, const QString &pattern)
{
    QStringList filters;
    // Each ";"-separated part is trimmed and empty parts are dropped, so "*.a; *.b" gives two
    // filters and ";;" gives none.
    for (const QString &part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        filters.append(part.trimmed());
    if (filters.isEmpty())
        return {};
    // "*.*" names every file, also those without a dot.
    if (filters.contains(QStringLiteral("*.*")))
        filters.append(QStringLiteral("*"));
    return sortedByName(QDir(folder).entryList(filters, QDir::Files | QDir::Hidden));
}

QString joinFolderAndName(const QString &folder, const QString &name)
{
    // A folder already ending in a separator, such as a root, gets no second one.
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

FolderSearch SearchFolderTree(
    const QString &folder, const QString &pattern, const std::function<bool()> &keepGoing, int capacity)
{
    FolderSearch search;
    searchFolder(folder, pattern, keepGoing, capacity, search);
    return search;
}

QString batchPreviewText(const ReturnDocument &doc, bool fromFoundList)
{
    const Page1 &p = doc.page1;
    const QString crlf = QStringLiteral("\r\n");
    // From the found-files list the mailing address is shown; otherwise the DC business address.
    if (fromFoundList)
        return p.txtName + crlf + p.txtMailingAddress + crlf + p.txtCity + QStringLiteral(", ") + p.txtState
            + QLatin1Char(' ') + p.txtZipCode1 + crlf;
    return p.txtName + crlf + p.txtPrincipalDCBusinessAddress + crlf + p.txtBusinessCity + QStringLiteral(", ")
        + p.txtBusinessState + QLatin1Char(' ') + p.txtZipCode2 + crlf;
}

QString foundFilesFullMessage()
{
    return QStringLiteral("You've filled the listbox. Search being abandoned...");
}

} // namespace karno
