#include "client_list.h"

#include "beside_return.h"
#include "client_list_index.h"
#include "core/datafile/data_file_names.h"
#include "core/document/return_document.h"
#include "core/io/durable_save.h"
#include "core/io/file_name_bytes.h"
#include "print_archive_names.h"

#include <QDir>
#include <QDirIterator>

namespace karno
{

namespace
{

bool isCopiesFolder(const QString &name)
{
    return name.compare(BackupsFolderName, Qt::CaseInsensitive) == 0
        || name.compare(PrintedFolderName, Qt::CaseInsensitive) == 0;
}

void collectReturns(const QDir &folder, QStringList &files)
{
    // What crashed saves left in a client folder goes when it is looked at.
    removeAbandonedTemporaries(folder.path());
    const QString pattern = QStringLiteral("*.") + dataFileExtension(TaxYear);
    const QFileInfoList entries = folder.entryInfoList(
        { pattern }, QDir::Files | QDir::Readable | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries)
        if (!entry.fileName().startsWith(QStringLiteral(".~lock.")))
            files << entry.filePath();
    // Qt's listing leaves out names that are not valid UTF-8.
    for (const QString &name : escapedNamesIn(folder.path()))
        if (name.endsWith(pattern.mid(1), Qt::CaseInsensitive) && !name.startsWith(QStringLiteral(".~lock.")))
            files << folder.filePath(name);
    const QFileInfoList subfolders = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &sub : subfolders)
        if (!isCopiesFolder(sub.fileName()))
            collectReturns(QDir(sub.filePath()), files);
}

} // namespace

QStringList findReturnFiles(const QString &folder)
{
    QStringList files;
    collectReturns(QDir(folder), files);
    return files;
}

std::vector<ClientRow> readClientList(const QStringList &files, const std::atomic<bool> &cancel,
    const std::function<void(int done)> &fileRead, const QString &indexFolder)
{
    std::optional<ClientListIndex> index;
    if (!indexFolder.isEmpty())
        index.emplace(indexFolder);
    std::vector<ClientRow> rows;
    rows.reserve(static_cast<size_t>(files.size()));
    for (const QString &file : files) {
        if (cancel.load())
            break;
        std::optional<ClientRow> kept = index ? index->rowOf(file) : std::nullopt;
        if (kept) {
            // Printing adds to the archive without changing the return.
            const QDateTime printed = lastPrinted(file);
            kept->lastPrinted = printed.isValid() ? printed.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QString();
        } else {
            const QByteArray stamp = index ? index->stampOf(file) : QByteArray();
            kept = readClientRow(file);
            if (index)
                index->keep(file, stamp, *kept);
        }
        rows.push_back(std::move(*kept));
        if (fileRead)
            fileRead(static_cast<int>(rows.size()));
    }
    if (index && !cancel.load())
        index->save(files);
    return rows;
}

} // namespace karno
