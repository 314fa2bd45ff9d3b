/*
 * Turns file failures into numbered errors and messages. Reading and writing errors are worked out
 * by checking the path in the file system. Save errors come from the system's code, falling back
 * to free space on the target's volume. fileErrorMessage lays each error out as the first line,
 * "Error = " with the number, the description, a blank line and the last sentence.
 */
#include "file_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>

namespace karno
{

QString fileErrorDescription(int errorNumber)
{
    switch (errorNumber) {
    case FileError::Overflow:
        return QStringLiteral("Overflow");
    case FileError::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case FileError::FileNotFound:
        return QStringLiteral("File not found");
    case FileError::DeviceIO:
        return QStringLiteral("Device I/O error");
    case FileError::DiskFull:
        return QStringLiteral("Disk full");
    case FileError::InputPastEnd:
        return QStringLiteral("Input past end of file");
    case FileError::PermissionDenied:
        return QStringLiteral("Permission denied");
    case FileError::PathNotFound:
        return QStringLiteral("Path not found");
    // Covers 75 and any number without its own case, 0 included.
    default:
        return QStringLiteral("Path/File access error");
    }
}

QString fileErrorMessage(const QString &firstLine, int errorNumber, const QString &lastSentence)
{
    return fileErrorMessage(firstLine, SaveError { errorNumber, fileErrorDescription(errorNumber) }, lastSentence);
}

// For example, ("The file could not be opened.", 53, …) gives "The file could not be
// opened.\nError = 53\nFile not found\n\n…".
QString fileErrorMessage(const QString &firstLine, const SaveError &error, const QString &lastSentence)
{
    return firstLine + QLatin1Char('\n') + QStringLiteral("Error = ") + QString::number(error.number)
        + QLatin1Char('\n') + error.description + QStringLiteral("\n\n") + lastSentence;
}

namespace
{

bool folderExists(const QString &path)
{
    // The folder is taken from the absolute path, so a relative name is checked in the current
    // directory.
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

} // namespace

int openForReadingError(const QString &path)
{
    const QFileInfo info(path);
    // An empty path is "File not found" when reading, but 75 when writing.
    if (path.isEmpty())
        return FileError::FileNotFound;
    if (!info.exists())
        return folderExists(path) ? FileError::FileNotFound : FileError::PathNotFound;
    if (info.isDir())
        return FileError::PathFileAccess;
    if (!info.isReadable())
        return FileError::PermissionDenied;
    // The file exists and is readable yet did not open: the general error.
    return FileError::PathFileAccess;
}

int openForWritingError(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty())
        return FileError::PathFileAccess;
    // A missing folder is reported before anything about the file itself.
    if (!folderExists(path))
        return FileError::PathNotFound;
    if (info.isDir())
        return FileError::PathFileAccess;
    if (info.exists() && !info.isWritable())
        return FileError::PermissionDenied;
    // Writing needs write rights on the folder too. An existing writable file in a read-only
    // folder still gets 70 here.
    if (!QFileInfo(info.absolutePath()).isWritable())
        return FileError::PermissionDenied;
    return FileError::PathFileAccess;
}

int writingError(const QString &path, qint64 bytes)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    // bytesAvailable is negative when unknown; requiring it to be at least 0 keeps that from
    // reading as a full disk. With 1000 bytes free and 4096 to write, the result is 61.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < bytes)
        return FileError::DiskFull;
    return FileError::DeviceIO;
}

SaveError saveError(const QString &path, qint64 bytes, int systemError, bool replacing)
{
    // A failed replace is reported as such, whatever the system's code.
    if (replacing)
        return { FileError::DeviceIO, QStringLiteral("File could not be replaced") };
    if (systemError == EFBIG)
        return { FileError::DeviceIO, QStringLiteral("File too large") };
    // ENOSPC and, where the system defines it, EDQUOT both read as a full disk. Other codes fall
    // through to writingError's free-space check.
    bool full = systemError == ENOSPC;
#ifdef EDQUOT
    full = full || systemError == EDQUOT; // the user's quota is used up
#endif
    if (full)
        return { FileError::DiskFull, fileErrorDescription(FileError::DiskFull) };
    const int number = writingError(path, bytes);
    return { number, fileErrorDescription(number) };
}

} // namespace karno
