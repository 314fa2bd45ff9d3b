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

} // namespace karno
