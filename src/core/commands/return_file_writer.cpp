#include "return_file_writer.h"

#include "core/datafile/data_layout.h"
#include "core/datafile/file_errors.h"
#include "core/datafile/layout_writer.h"
#include "core/io/durable_save.h"
#include "core/office/file_stamps.h"
#include "core/office/office_settings.h"
#include "core/office/version_backups.h"
#include "core/session/caption.h"
#include "core/session/return_model.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "core/settings/settings_location.h"
#include "file_settings.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <memory>

namespace karno
{

namespace
{

const QString NotSaved = QStringLiteral("Because of this error, no data was saved.");

// The first value of the file at `path`, if it can be read.
bool readFirstValue(const QString &path, QString &value)
{
    QFile file(path);
    // Only a regular file is opened: a pipe in its place would wait for ever.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    ValueLexer lexer(file.read(4096));
    return lexer.readString(value);
}

// The bytes are built in one buffer kept from one save to the next, so that
// a batch of hundreds of files does not allocate a large block for each. The
// copy returned shares it until the caller lets go.
QByteArray fileBytes(Session &session)
{
    thread_local QByteArray buffer;
    FileImage image;
    image.doc = &session.doc;
    image.comments = fileComments();
    image.version = fileVersion();
    image.saveDate = fileSaveDate();
    image.returnStatus = session.state.ReturnStatus;
    image.clockElapsed = std::max(session.doc.clock.ClockElapsed, session.doc.clock.ClockAccumulated);
    writeLayout(currentLayout(), image, buffer);
    return buffer;
}

// The file a save replaces is kept as a version backup first, as many as the
// preparer's settings keep, when its bytes differ from the new ones. The
// settings are read only when there is a file to keep: most saves of a batch
// into a new folder replace nothing. A version that could not be kept is
// put in `problem`, to be reported once the save is done (the replace may
// run on a thread of the batch).
DurableSaveOptions backupBeforeReplacing(
    const Session &session, const QByteArray &bytes, const std::shared_ptr<QString> &problem)
{
    const ProfileFile settingsFile = session.settings ? session.settings->file : ProfileFile(runSettingsFilePath());
    DurableSaveOptions options;
    options.beforeReplace = [settingsFile, bytes, problem](const QString &target) {
        if (!QFileInfo(target).isFile())
            return true;
        const BackupOutcome kept
            = keepBackupBeforeReplacing(target, readOfficeSettings(settingsFile).backupsKept, bytes);
        if (!kept)
            *problem = kept.message(target);
        return bool(kept);
    };
    return options;
}

// Tells the preparer of a version that could not be kept; the save itself
// went through.
void reportBackupProblem(Session &session, const QString &problem)
{
    if (!problem.isEmpty())
        session.prompter.inform(applicationTitle(), problem, MessageIcon::Warning);
}

WriteOutcome fail(Session &session, const QString &title, const QString &message)
{
    session.prompter.inform(title, message, MessageIcon::Critical);
    session.state.ChangeTrackingOn = true;
    return WriteOutcome::Failed;
}

} // namespace

QString fileComments()
{
    return QStringLiteral("KARNO District of Columbia personal property tax return FP-31, tax year ")
        + QString::number(TaxYear);
}

QString fileVersion()
{
    return QStringLiteral("Version ") + QStringLiteral(KARNO_VERSION);
}

QString fileSaveDate()
{
    return QDate::currentDate().toString(QStringLiteral("M/d/yyyy"));
}

namespace
{

// The program's words for an error, followed by the system's reason where
// they do not say what happened themselves ("Path/File access error").
SaveError withSystemReason(SaveError error, int systemError)
{
    const bool saysWhy = error.description != fileErrorDescription(FileError::PathFileAccess)
        && error.description != fileErrorDescription(FileError::DeviceIO)
        && error.description != QStringLiteral("File could not be replaced")
        && error.description != QStringLiteral("The folder could not be flushed");
    if (systemError != 0 && !saysWhy)
        error.description += QStringLiteral(" (") + qt_error_string(systemError) + QLatin1Char(')');
    return error;
}

SaveError openFailure(const QString &path, qsizetype size, int systemError)
{
    if (systemError == ENOSPC) // no room for one more file
        return saveError(path, size, systemError, false);
    const int number = openForWritingError(path);
    return { number, fileErrorDescription(number) };
}

// Tells the preparer why a save failed; Written when it did not.
WriteOutcome reportSaveFailure(Session &session, const QString &path, qsizetype size, const SaveResult &saved)
{
    switch (saved.failedStep) {
    case SaveStep::None:
        break;
    case SaveStep::Open:
        return fail(session, QStringLiteral("File NOT Opened"),
            fileErrorMessage(QStringLiteral("The file could not be opened for output."),
                withSystemReason(openFailure(path, size, saved.error), saved.error), NotSaved));
    case SaveStep::Write:
    case SaveStep::Flush:
        return fail(session, QStringLiteral("File Output Error"),
            fileErrorMessage(QStringLiteral("An error occurred while writing to the output file."),
                withSystemReason(saveError(path, size, saved.error, false), saved.error), NotSaved));
    case SaveStep::Replace:
        // Until the replace the previous file is untouched, so the return
        // stays marked unsaved.
        return fail(session, applicationTitle(),
            fileErrorMessage(QStringLiteral("An error occurred while closing the output file."),
                withSystemReason(saveError(path, size, saved.error, true), saved.error),
                QStringLiteral("Your data was NOT saved.")));
    case SaveStep::FolderFlush:
        // The file holds the new data; only its name may not survive a power
        // cut. The return stays marked unsaved so that it is saved again.
        fail(session, applicationTitle(),
            fileErrorMessage(QStringLiteral("An error occurred while closing the output file."),
                withSystemReason(
                    { FileError::DeviceIO, QStringLiteral("The folder could not be flushed") }, saved.error),
                QStringLiteral("Your data was saved, but the folder could not be flushed to the disk, so the "
                               "new file may be lost if the power fails. Save again to be sure.")));
        return WriteOutcome::WrittenNotFlushed;
    }
    return WriteOutcome::Written;
}

// The first steps of a write, before the save: true, with `outcome` set,
// when the file is not to be saved.
bool refusedOrUnwritable(Session &session, const QString &path, WriteOutcome &outcome)
{
    session.state.ChangeTrackingOn = false;

    QString firstValue;
    if (readFirstValue(path, firstValue) && firstValue == PriorYearHeader) {
        session.state.ChangeTrackingOn = true;
        outcome = WriteOutcome::Refused;
        return true;
    }
    // The new file would replace a read-only target, a folder or a device:
    // refuse it as the file system would refuse writing into it.
    const QFileInfo target(path);
    if (target.exists() && (!target.isFile() || !target.isWritable())) {
        outcome = reportSaveFailure(session, path, 0, { SaveStep::Open, 0 });
        return true;
    }
    return false;
}

} // namespace

WriteOutcome WriteReturnFile(Session &session, const QString &path)
{
    WriteOutcome outcome = WriteOutcome::Written;
    if (refusedOrUnwritable(session, path, outcome))
        return outcome;

    const QByteArray bytes = fileBytes(session);
    const auto backupProblem = std::make_shared<QString>();
    const SaveResult saved = saveDurably(path, bytes, backupBeforeReplacing(session, bytes, backupProblem));
    reportBackupProblem(session, *backupProblem);
    outcome = reportSaveFailure(session, path, bytes.size(), saved);
    if (outcome != WriteOutcome::Written)
        return outcome;

    rememberFileStamp(path); // what a later save compares with
    session.setCaption(fileCaption(path, false));
    session.state.FormsChanged = false;
    session.state.ChangeTrackingOn = true;
    if (session.model)
        session.model->saved();
    dialogDirectory(session, QStringLiteral("Set"), QStringLiteral("Save As"), path);
    return WriteOutcome::Written;
}

void WriteReturnFileInBatch(Session &session, const QString &path, const std::function<void()> &beforeReport,
    const std::function<void(WriteOutcome)> &written)
{
    WriteOutcome outcome = WriteOutcome::Written;
    if (refusedOrUnwritable(session, path, outcome)) {
        written(outcome);
        return;
    }

    // The return now lives in its temporary: the batch may go on to the next.
    const QByteArray bytes = fileBytes(session);
    const qsizetype size = bytes.size();
    const auto backupProblem = std::make_shared<QString>();
    saveDurablyInBatch(path, bytes, backupBeforeReplacing(session, bytes, backupProblem),
        [&session, path, size, beforeReport, written, backupProblem](const SaveResult &saved) {
            if (!saved.saved() || !backupProblem->isEmpty())
                beforeReport();
            reportBackupProblem(session, *backupProblem);
            const WriteOutcome result = reportSaveFailure(session, path, size, saved);
            if (result == WriteOutcome::Written)
                dialogDirectory(session, QStringLiteral("Set"), QStringLiteral("Save As"), path);
            written(result);
        });
    session.state.FormsChanged = false;
    session.state.ChangeTrackingOn = true;
}

} // namespace karno
