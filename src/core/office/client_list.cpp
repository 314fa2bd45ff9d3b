#include "client_list.h"

#include "beside_return.h"
#include "client_list_index.h"
#include "core/datafile/data_file_names.h"
#include "core/document/return_document.h"
#include "core/io/durable_save.h"
#include "core/io/file_name_bytes.h"
#include "print_archive_names.h"
#include "workflow.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <algorithm>
#include <thread>

namespace karno
{

namespace
{

bool isCopiesFolder(const QString &name)
{
    return name.compare(BackupsFolderName, Qt::CaseInsensitive) == 0
        || name.compare(PrintedFolderName, Qt::CaseInsensitive) == 0;
}

// The files of `extension` under `folder`; with `tidy`, what crashed saves
// left in each folder goes when it is looked at.
void collectFiles(const QDir &folder, const QString &extension, bool tidy, QStringList &files)
{
    if (tidy)
        removeAbandonedTemporaries(folder.path());
    const QString pattern = QStringLiteral("*.") + extension;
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
            collectFiles(QDir(sub.filePath()), extension, tidy, files);
}

// The return's folder and name without the extension, as a client is known.
QString clientKey(const QString &path)
{
    return QDir(returnFolder(path)).filePath(returnBaseName(path)).toLower();
}

} // namespace

QStringList findReturnFiles(const QString &folder)
{
    QStringList files;
    collectFiles(QDir(folder), dataFileExtension(TaxYear), true, files);
    return files;
}

QStringList findClientFiles(const QString &folder)
{
    QStringList files = findReturnFiles(folder);
    QSet<QString> thisYear;
    for (const QString &file : files)
        thisYear.insert(clientKey(file));
    QStringList lastYear;
    collectFiles(QDir(folder), dataFileExtension(TaxYear - 1), false, lastYear);
    for (const QString &file : lastYear)
        if (!thisYear.contains(clientKey(file)))
            files << file;
    return files;
}

namespace
{

QSet<QString> foldersOf(const QStringList &files)
{
    QSet<QString> folders;
    for (const QString &file : files)
        folders.insert(returnFolder(file));
    return folders;
}

// The workflow files in the folders of `files`, one listing per folder: on a
// share, looking for each return's file would cost a round trip per return.
QSet<QString> workflowFilesBeside(const QStringList &files)
{
    QSet<QString> found;
    for (const QString &folder : foldersOf(files)) {
        const QStringList names
            = QDir(folder).entryList({ QStringLiteral(".*.workflow") }, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names)
            found.insert(QDir(folder).filePath(name));
    }
    return found;
}

// The print archive folders beside the returns of `files`, one listing per
// folder, for the same reason.
QSet<QString> printArchivesBeside(const QStringList &files)
{
    QSet<QString> found;
    for (const QString &folder : foldersOf(files)) {
        const QDir printed(QDir(folder).filePath(PrintedFolderName));
        for (const QString &name : printed.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            found.insert(printed.filePath(name));
    }
    return found;
}

// The state of each file as the index compares it. On a share each look is
// a round trip to the server, which answers many at once: several threads
// look in turn.
std::vector<QByteArray> stampsOf(
    const ClientListIndex &index, const QStringList &files, const std::atomic<bool> &cancel)
{
    std::vector<QByteArray> stamps(static_cast<size_t>(files.size()));
    std::atomic<qsizetype> next { 0 };
    const auto look = [&] {
        for (qsizetype at = next++; at < files.size() && !cancel.load(); at = next++)
            stamps[size_t(at)] = index.stampOf(files[at]);
    };
    constexpr qsizetype FilesPerThread = 64;
    const qsizetype threads = std::clamp<qsizetype>(files.size() / FilesPerThread, 1, 16);
    std::vector<std::thread> helpers;
    for (qsizetype i = 1; i < threads; ++i)
        helpers.emplace_back(look);
    look();
    for (std::thread &helper : helpers)
        helper.join();
    return stamps;
}

void setWorkflow(ClientRow &row, const WorkflowFields &fields)
{
    row.status = fields.status.isEmpty() ? NotStartedStatus : fields.status;
    row.preparer = fields.preparer;
    row.dueDate = fields.dueDate;
    row.extensionFiled = fields.extensionFiled;
}

} // namespace

void addWorkflow(ClientRow &row)
{
    if (isPriorYearFile(row.path))
        row.status = ToRollForwardStatus;
    else
        setWorkflow(row, readWorkflow(row.path));
}

std::vector<ClientRow> readClientList(const QStringList &files, const std::atomic<bool> &cancel,
    const std::function<void(int done)> &fileRead, const QString &indexFolder, const RowsReady &rowsReady)
{
    std::optional<ClientListIndex> index;
    if (!indexFolder.isEmpty())
        index.emplace(indexFolder);
    std::vector<std::optional<ClientRow>> listed(static_cast<size_t>(files.size()));
    int done = 0;
    const QSet<QString> workflowFiles = workflowFilesBeside(files);
    auto listedRow = [&](size_t at, ClientRow row) {
        if (isPriorYearFile(row.path))
            row.status = ToRollForwardStatus;
        else
            setWorkflow(
                row, workflowFiles.contains(workflowFilePath(row.path)) ? readWorkflow(row.path) : WorkflowFields {});
        listed[at] = std::move(row);
        if (fileRead)
            fileRead(++done);
    };

    // First what the index holds of the files that did not change: on a
    // share that is nearly all of them, and they are shown at once.
    std::vector<QByteArray> stamps;
    if (index) {
        stamps = stampsOf(*index, files, cancel);
        const QSet<QString> archives = printArchivesBeside(files);
        std::vector<ClientRow> ready;
        for (qsizetype at = 0; at < files.size() && !cancel.load(); ++at) {
            std::optional<ClientRow> kept = index->rowOf(files[at], stamps[size_t(at)]);
            if (!kept)
                continue;
            // Printing adds to the archive without changing the return.
            const QDateTime printed
                = archives.contains(printArchiveFolder(files[at])) ? lastPrinted(files[at]) : QDateTime();
            kept->lastPrinted = printed.isValid() ? printed.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QString();
            listedRow(size_t(at), std::move(*kept));
            if (rowsReady)
                ready.push_back(*listed[size_t(at)]);
        }
        if (rowsReady && !ready.empty())
            rowsReady(std::move(ready));
    }
    // Then the files that are new or changed, one by one.
    for (qsizetype at = 0; at < files.size(); ++at) {
        if (listed[size_t(at)])
            continue;
        if (cancel.load())
            break;
        const QByteArray stamp = index ? stamps[size_t(at)] : QByteArray();
        ClientRow row = readClientRow(files[at]);
        if (index)
            index->keep(files[at], stamp, row);
        listedRow(size_t(at), std::move(row));
        if (rowsReady)
            rowsReady({ *listed[size_t(at)] });
    }
    if (index && !cancel.load())
        index->save(files);
    std::vector<ClientRow> rows;
    rows.reserve(listed.size());
    for (std::optional<ClientRow> &row : listed)
        if (row)
            rows.push_back(std::move(*row));
    return rows;
}

} // namespace karno
