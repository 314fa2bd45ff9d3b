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
        result.errorNumber = openForReadingError(path);
        return result;
    case BoundedRead::Status::NotRegularFile:
    case BoundedRead::Status::TooLarge:
        result.errorNumber = FileError::PathFileAccess;
        break;
    case BoundedRead::Status::ReadError:
        result.errorNumber = FileError::DeviceIO;
        break;
    }
    result.opened = true;
    return result;
}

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

void completeCurrentFileRead(ReturnDocument &doc, const FileImage &image)
{
    upgradePreparerNumber(doc.page2.txtPreparerPTIN, doc.page2.mskPreparerFEIN, doc.page2.mskPreparerSSN);
    upgradePreparerNumber(doc.extension.txtPreparerPTIN, doc.extension.mskPreparerFEIN, doc.extension.mskPreparerSSN);
    doc.clock.ClockAccumulated = image.clockElapsed;
    doc.clock.ClockElapsed = 0;
    doc.page2.grdComputationOfPPT.at(8, 3) = ExclusionText;
}

ReturnFileRead readReturnFile(const QString &path, ReturnDocument &into)
{
    ReturnFileRead result;
    DataFileBytes file = readDataFileBytes(path);
    if (!file.opened) {
        result.problem = notOpenedProblem(file.errorNumber);
        return result;
    }
    result.status = ReturnFileRead::Status::Corrupted;
    if (file.errorNumber != 0) {
        result.problem = corruptedProblem(file.errorNumber);
        return result;
    }
    ValueLexer lexer(std::move(file.bytes));
    if (!lexer.readString(result.layoutName)) {
        result.problem = corruptedProblem(lexer.errorNumber());
        return result;
    }
    result.kind = dataFileKind(result.layoutName);
    if (result.kind == DataFileKind::Unknown) {
        result.status = ReturnFileRead::Status::Unrecognized;
        result.problem = unrecognizedProblem(path);
        return result;
    }
    result.image.doc = &into;
    if (!readLayout(layoutOf(result.kind), lexer, result.image)) {
        result.problem = corruptedProblem(lexer.errorNumber());
        return result;
    }
    if (result.kind == DataFileKind::Current)
        completeCurrentFileRead(into, result.image);
    result.status = ReturnFileRead::Status::Read;
    return result;
}

} // namespace karno
