/*
 * Reads a data file without asking anything. startDataFile reads the whole file (at most
 * MaxDataFileBytes), takes its first value and picks the file's kind from it. readReturnFile then
 * reads the rest with that kind's layout into a ReturnDocument, and completes files of this year's
 * layout. Each failure is turned into a status and a DataFileProblem whose title and text the
 * caller shows.
 */
#include "data_file_read.h"

#include "core/document/application_title.h"
#include "core/document/return_document.h"
#include "core/io/bounded_read.h"
#include "file_errors.h"
#include "layout_reader.h"
#include "reader_steps.h"

namespace karno
{

namespace
{

const QString NotLoaded = QStringLiteral("Because of this error, no data was loaded.");

} // namespace

// Only a file that could not be opened leaves `opened` false. Every other failure counts as
// opened, with errorNumber set, so it is reported as corrupted rather than missing.
DataFileBytes readDataFileBytes(const QString &path)
{
    DataFileBytes result;
    BoundedRead file = readBoundedFile(path, MaxDataFileBytes);
    switch (file.status) {
    case BoundedRead::Status::Read:
        result.opened = true;
        result.bytes = std::move(file.bytes);
        return result;
    case BoundedRead::Status::NotOpened:
        // The file system is asked why. For example, a missing file in an existing folder gives
        // 53, and a missing folder gives 76.
        result.errorNumber = openForReadingError(path);
        return result;
    // A file that is not regular, or one over MaxDataFileBytes, is read as nothing and gets 75.
    case BoundedRead::Status::NotRegularFile:
    case BoundedRead::Status::TooLarge:
        result.errorNumber = FileError::PathFileAccess;
        break;
    case BoundedRead::Status::ReadError:
        result.errorNumber = FileError::DeviceIO;
        break;
    }
    // Marks the file as reached but unusable: startDataFile turns the nonzero errorNumber into a
    // corrupted-file message.
    result.opened = true;
    return result;
}

// Names are compared exactly; any other first value is Unknown.
DataFileKind dataFileKind(const QString &layoutName)
{
    if (layoutName == CurrentHeader)
        return DataFileKind::Current;
    if (layoutName == PriorYearHeader)
        return DataFileKind::PriorYear;
    if (layoutName == LegacyHeader)
        return DataFileKind::Legacy;
    return DataFileKind::Unknown;
}

const DataLayout &layoutOf(DataFileKind kind)
{
    switch (kind) {
    case DataFileKind::PriorYear:
        return priorYearLayout();
    case DataFileKind::Legacy:
        return legacyLayout();
    case DataFileKind::Current:
    case DataFileKind::Unknown:
        break;
    }
    // Unknown falls back to this year's layout. Both callers here stop before reading an Unknown
    // file.
    return currentLayout();
}

DataFileProblem notOpenedProblem(int errorNumber)
{
    return { QStringLiteral("File NOT Opened"),
        fileErrorMessage(QStringLiteral("The file could not be opened."), errorNumber, NotLoaded) };
}

DataFileProblem corruptedProblem(int errorNumber)
{
    return { QStringLiteral("Incorrect or Corrupted File "),
        fileErrorMessage(QStringLiteral("The file is either corrupted, outdated, or not a supported file type."),
            errorNumber, NotLoaded) };
}

DataFileProblem unrecognizedProblem(const QString &path)
{
    return { applicationTitle(), QStringLiteral("Sorry, Unrecognizable File Format:\n\n") + path };
}

// The clock time the file carried is banked in ClockAccumulated and ClockElapsed restarts at 0. A
// file holding 120 gives 120 and 0, and fileBytes then writes max(0, 120) = 120 until ClockElapsed
// passes it.
void completeCurrentFileRead(ReturnDocument &doc, const FileImage &image)
{
    upgradePreparerNumber(doc.page2.txtPreparerPTIN, doc.page2.mskPreparerFEIN, doc.page2.mskPreparerSSN);
    upgradePreparerNumber(doc.extension.txtPreparerPTIN, doc.extension.mskPreparerFEIN, doc.extension.mskPreparerSSN);
    doc.clock.ClockAccumulated = image.clockElapsed;
    doc.clock.ClockElapsed = 0;
    // This cell always gets ExclusionText, whatever the file held.
    doc.page2.grdComputationOfPPT.at(8, 3) = ExclusionText;
}

StartedDataFile startDataFile(const QString &path)
{
    StartedDataFile started;
    DataFileBytes file = readDataFileBytes(path);
    if (!file.opened) {
        started.problem = notOpenedProblem(file.errorNumber);
        return started;
    }
    // Set before the remaining checks, so each early return below reports a corrupted file.
    started.status = DataFileStatus::Corrupted;
    if (file.errorNumber != 0) {
        started.problem = corruptedProblem(file.errorNumber);
        return started;
    }
    started.lexer = ValueLexer(std::move(file.bytes));
    // When even the first value cannot be read, the lexer's own error number is shown.
    if (!started.lexer.readString(started.layoutName)) {
        started.problem = corruptedProblem(started.lexer.errorNumber());
        return started;
    }
    started.kind = dataFileKind(started.layoutName);
    if (started.kind == DataFileKind::Unknown) {
        started.status = DataFileStatus::Unrecognized;
        started.problem = unrecognizedProblem(path);
        return started;
    }
    started.status = DataFileStatus::Read;
    return started;
}

ReturnFileRead readReturnFile(const QString &path, ReturnDocument &into)
{
    StartedDataFile file = startDataFile(path);
    ReturnFileRead result;
    result.status = file.status;
    result.kind = file.kind;
    result.layoutName = file.layoutName;
    result.problem = file.problem;
    if (file.status != DataFileStatus::Read)
        return result;
    // The result points at `into`, so `into` must outlive the result.
    result.image.doc = &into;
    if (!readLayout(layoutOf(file.kind), file.lexer, result.image)) {
        result.status = DataFileStatus::Corrupted;
        result.problem = corruptedProblem(file.lexer.errorNumber());
        return result;
    }
    // Prior-year and legacy files are left exactly as read.
    if (file.kind == DataFileKind::Current)
        completeCurrentFileRead(into, result.image);
    return result;
}

} // namespace karno
