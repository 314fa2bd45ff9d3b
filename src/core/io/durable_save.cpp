#include "durable_save.h"

#include "file_system.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

namespace karno
{

namespace
{

constexpr int RandomPartLength = 6;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// Our random parts always mix a digit, a capital and a small letter, so that a
// preparer's own "ACME.D19.backup" or "ACME.D19.old123" is never taken for one.
bool isRandomPart(QStringView part)
{
    if (part.size() != RandomPartLength)
        return false;
    bool digit = false;
    bool upper = false;
    bool lower = false;
    for (const QChar c : part) {
        digit = digit || isDigit(c);
        upper = upper || isUpper(c);
        lower = lower || isLower(c);
        if (!isDigit(c) && !isUpper(c) && !isLower(c))
            return false;
    }
    return digit && upper && lower;
}

QString randomPart()
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString part;
    do {
        part.clear();
        for (int i = 0; i < RandomPartLength; ++i)
            part += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
    } while (!isRandomPart(part));
    return part;
}

thread_local SaveBatch *currentBatch = nullptr;

// The file name a temporary of ours stands in for ("ACME.D19" for
// "ACME.D19.a1B2c3"); empty for any other file name.
QString temporaryTargetName(const QString &fileName)
{
    const qsizetype dot = fileName.size() - 1 - RandomPartLength;
    if (dot < 1 || fileName.at(dot) != QLatin1Char('.') || !isRandomPart(QStringView(fileName).mid(dot + 1)))
        return {};
    return fileName.left(dot);
}

// Our temporaries in `folder`, by the file name each stands in for.
QHash<QString, QStringList> listStaleTemporaries(const QString &folder)
{
    QHash<QString, QStringList> stale;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        const QString targetName = temporaryTargetName(entries.fileName());
        if (!targetName.isEmpty())
            stale[targetName].append(entries.filePath());
    }
    return stale;
}

// Temporaries of this file name that an interrupted save left behind.
void removeStaleTemporaries(FileSystem &fileSystem, const QString &folder, const QString &targetName)
{
    const QStringList stale = currentBatch ? currentBatch->takeStaleTemporaries(folder, targetName)
                                           : listStaleTemporaries(folder).value(targetName);
    for (const QString &path : stale)
        fileSystem.remove(path); // one that stays is harmless
}

// The file a save writes: the file a symbolic link names, or `path` itself.
QString savedFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return info.absoluteFilePath();
}

SaveResult failure(SaveStep step, int error)
{
    return { step, error };
}

} // namespace

SaveResult saveDurably(const QString &path, const QByteArray &bytes, const DurableSaveOptions &options)
{
    FileSystem &fileSystem = activeFileSystem();
    const QString target = savedFile(path);
    const QFileInfo targetInfo(target);
    if (path.isEmpty() || targetInfo.isDir())
        return failure(SaveStep::Open, EISDIR);
    const QString folder = targetInfo.absolutePath();
    removeStaleTemporaries(fileSystem, folder, targetInfo.fileName());

    const QString permissionsOf = targetInfo.exists() ? target : QString();
    QString temporary;
    int handle = -1;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        temporary = target + QLatin1Char('.') + randomPart();
        error = fileSystem.createNew(temporary, permissionsOf, handle);
    }
    if (error != 0)
        return failure(SaveStep::Open, error);

    SaveStep failedStep = SaveStep::None;
    error = fileSystem.writeAll(handle, bytes);
    if (error != 0) {
        failedStep = SaveStep::Write;
    } else {
        error = fileSystem.syncData(handle);
        if (error != 0)
            failedStep = SaveStep::Flush;
    }
    const int closeError = fileSystem.close(handle);
    if (failedStep == SaveStep::None && closeError != 0) {
        failedStep = SaveStep::Flush;
        error = closeError;
    }
    if (failedStep != SaveStep::None) {
        fileSystem.remove(temporary);
        return failure(failedStep, error);
    }

    if (options.beforeReplace) {
        try {
            options.beforeReplace(target);
        } catch (...) {
            // A failed step before the replace (a backup) never costs the save.
        }
    }

    error = fileSystem.rename(temporary, target);
    if (error != 0) {
        fileSystem.remove(temporary);
        return failure(SaveStep::Replace, error);
    }
    error = fileSystem.syncFolder(folder);
    if (error != 0)
        return failure(SaveStep::FolderFlush, error);
    return {};
}

SaveBatch::SaveBatch()
    : m_outer(currentBatch)
{
    currentBatch = this;
}

SaveBatch::~SaveBatch()
{
    currentBatch = m_outer;
}

QStringList SaveBatch::takeStaleTemporaries(const QString &folder, const QString &targetName)
{
    auto listed = m_staleByFolder.find(folder);
    if (listed == m_staleByFolder.end())
        listed = m_staleByFolder.insert(folder, listStaleTemporaries(folder));
    return listed->take(targetName);
}

} // namespace karno
