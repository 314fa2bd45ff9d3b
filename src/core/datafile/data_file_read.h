#pragma once

#include "data_layout.h"
#include "value_lexer.h"

#include <QByteArray>
#include <QString>

namespace karno
{

struct ReturnDocument;

// Reading a data file without asking anything: what the file holds, or what
// is wrong with it in the words the program's messages use. Whoever opens a
// return decides what to ask and what to show.

// A data file bigger than this is not a return.
constexpr qint64 MaxDataFileBytes = 64 * 1024 * 1024;

struct DataFileBytes {
    bool opened = false; // false: the file could not be opened (errorNumber says why)
    // Opened, but a device, a pipe or a file too big to be a return, or a read
    // error: read as nothing, a corrupted file.
    int errorNumber = 0;
    QByteArray bytes;
};

// The whole file, read at once and closed.
DataFileBytes readDataFileBytes(const QString &path);

enum class DataFileKind { Current, PriorYear, Legacy, Unknown };

// The kind of file whose first value is `layoutName`.
DataFileKind dataFileKind(const QString &layoutName);
// The layout table of a known kind.
const DataLayout &layoutOf(DataFileKind kind);

// The messages of a file that cannot be read.
struct DataFileProblem {
    QString title;
    QString text;
};
DataFileProblem notOpenedProblem(int errorNumber);
DataFileProblem corruptedProblem(int errorNumber);
DataFileProblem unrecognizedProblem(const QString &path);

// This year's file read: the preparer numbers filled from the FEIN or SSN
// when empty, the clock stopped with its time banked, page 2's exclusion.
void completeCurrentFileRead(ReturnDocument &doc, const FileImage &image);

enum class DataFileStatus { Read, NotOpened, Corrupted, Unrecognized };

// A file read whole and its first value taken: for a known layout the lexer
// stands at record 2.
struct StartedDataFile {
    DataFileStatus status = DataFileStatus::NotOpened;
    QString layoutName;
    DataFileKind kind = DataFileKind::Unknown;
    DataFileProblem problem; // when not Read
    ValueLexer lexer { QByteArray() };
};
StartedDataFile startDataFile(const QString &path);

// A whole file read into `into` (a new return's values in every field).
struct ReturnFileRead {
    using Status = DataFileStatus;
    Status status = Status::NotOpened;
    DataFileKind kind = DataFileKind::Unknown;
    QString layoutName;
    FileImage image;
    DataFileProblem problem; // when not Read
};
// This year's files are completed as above; older layouts are left as read,
// not rolled forward.
ReturnFileRead readReturnFile(const QString &path, ReturnDocument &into);

} // namespace karno
