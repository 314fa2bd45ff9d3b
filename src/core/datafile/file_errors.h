#pragma once

#include <QString>

namespace karno
{

// The error numbers a file message shows after "Error = ".
namespace FileError
{
constexpr int Overflow = 6; // a check value beyond 16 bits
constexpr int TypeMismatch = 13; // a value that is not of its kind
constexpr int FileNotFound = 53;
constexpr int DeviceIO = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62; // the file ends before its last record
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75; // every other failure
constexpr int PathNotFound = 76;
} // namespace FileError

// The plain description of an error number.
QString fileErrorDescription(int errorNumber);

// A file message: the first line, "Error = " and the number, the
// description, a blank line and the last sentence.
QString fileErrorMessage(const QString &firstLine, int errorNumber, const QString &lastSentence);

// Why `path` cannot be opened for reading.
int openForReadingError(const QString &path);

// Why `path` cannot be opened for writing.
int openForWritingError(const QString &path);

// Why writing `bytes` bytes to `path` failed: a full disk or a device error.
int writingError(const QString &path, qint64 bytes);

// The number and the description a message shows for a failed step of a save.
struct SaveError {
    int number;
    QString description;
};

// Why the save of `bytes` bytes to `path` failed at its write, flush or replace
// step, `systemError` being the system's code. A refused replace and a file
// beyond the size limit keep the device error's number but say what happened.
SaveError saveError(const QString &path, qint64 bytes, int systemError, bool replacing);

// A file message with the description given rather than the number's own.
QString fileErrorMessage(const QString &firstLine, const SaveError &error, const QString &lastSentence);

} // namespace karno
