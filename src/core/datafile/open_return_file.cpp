/*
 * Opens a return data file chosen by the user. OpenReturnFile first settles unsaved edits, then
 * dispatch reads the whole file, takes its first value as the layout header and passes the lexer
 * to the reader for the current, prior-year or legacy layout. Each kind of read or format failure
 * becomes its own outcome, and its message is shown here. Outside a batch, a prior-year or legacy
 * file is read only after the user agrees to import it. Change tracking is off for all of
 * dispatch, and ImportedPriorYear, FormsChanged and the recent files are settled around it from
 * the outcome.
 */
#include "open_return_file.h"

#include "core/io/bounded_read.h"
#include "core/session/caption.h"
#include "core/session/session.h"
#include "data_layout.h"
#include "file_errors.h"
#include "file_settings.h"
#include "readers.h"

#include <QFile>

namespace karno
{

namespace
{

const QString NotLoaded = QStringLiteral("Because of this error, no data was loaded.");

// A running batch imports without asking. Otherwise only Yes imports: No, Cancel or closing the
// question (Cancel is the default) all give false, which the callers turn into Cancelled.
bool confirmImport(Session &session)
{
    if (session.state.BatchActive)
        return true;
    const Answer answer = session.prompter.ask({ QStringLiteral("Import Prior Year Data?"),
        QStringLiteral("Do you wish to import %1 data into %2?").arg(TaxYear - 1).arg(TaxYear), ButtonSet::YesNoCancel,
        Answer::Cancel, MessageIcon::Question });
    return answer == Answer::Yes;
}

// The whole file, read at once and closed; false with an error number when
// it cannot be opened. A device, a pipe or a file too big to be a return is
// read as nothing: a corrupted file.
bool readWholeFile(const QString &path, QByteArray &bytes, int &errorNumber)
{
    // Only NotOpened returns false, which leads to the "File NOT Opened" message. The other
    // failures return true with errorNumber set, and dispatch checks that next and reports a
    // corrupted file.
    BoundedRead file = readBoundedFile(path, MaxDataFileBytes);
    switch (file.status) {
    case BoundedRead::Status::Read:
        bytes = std::move(file.bytes);
        return true;
    case BoundedRead::Status::NotOpened:
        errorNumber = openForReadingError(path);
        return false;
    case BoundedRead::Status::NotRegularFile:
    case BoundedRead::Status::TooLarge:
        errorNumber = FileError::PathFileAccess;
        break;
    case BoundedRead::Status::ReadError:
        errorNumber = FileError::DeviceIO;
        break;
    }
    bytes.clear();
    return true;
}

OpenOutcome reportCorrupted(Session &session, int errorNumber)
{
    session.prompter.inform(QStringLiteral("Incorrect or Corrupted File "),
        fileErrorMessage(QStringLiteral("The file is either corrupted, outdated, or not a "
                                        "supported file type."),
            errorNumber, NotLoaded),
        MessageIcon::Critical);
    return OpenOutcome::Corrupted;
}

// Loaded and Cancelled pass through without a message; only Failed is reported, with the first
// error number the lexer kept.
OpenOutcome fromReadOutcome(Session &session, ReadOutcome read, const ValueLexer &lexer)
{
    switch (read) {
    case ReadOutcome::Loaded:
        return OpenOutcome::Loaded;
    case ReadOutcome::Cancelled:
        return OpenOutcome::Cancelled;
    case ReadOutcome::Failed:
        break;
    }
    return reportCorrupted(session, lexer.errorNumber());
}

OpenResult dispatch(Session &session, const QString &path)
{
    OpenResult result;
    QByteArray bytes;
    int errorNumber = 0;
    if (!readWholeFile(path, bytes, errorNumber)) {
        session.prompter.inform(QStringLiteral("File NOT Opened"),
            fileErrorMessage(QStringLiteral("The file could not be opened."), errorNumber, NotLoaded),
            MessageIcon::Critical);
        result.outcome = OpenOutcome::NotOpened;
        return result;
    }
    // Set only when readWholeFile returned true for a file it would not read, in which case bytes
    // is empty.
    if (errorNumber != 0) {
        result.outcome = reportCorrupted(session, errorNumber);
        return result;
    }

    ValueLexer lexer(std::move(bytes));
    // The first value names the layout, so a file that cannot yield even one string counts as
    // corrupted.
    if (!lexer.readString(result.layout)) {
        result.outcome = reportCorrupted(session, lexer.errorNumber());
        return result;
    }

    if (result.layout == CurrentHeader) {
        result.outcome = fromReadOutcome(session, ReadCurrentFormat(session, lexer), lexer);
        // Only a successful read clears the import flag; a cancelled or failed read leaves it as
        // OpenReturnFile left it.
        if (result.outcome == OpenOutcome::Loaded)
            session.state.ImportedPriorYear = false;
    } else if (result.layout == PriorYearHeader) {
        if (!confirmImport(session)) {
            result.outcome = OpenOutcome::Cancelled;
            return result;
        }
        // Set before the reader runs, so it is already true while the prior-year reader and its
        // import steps work on the return.
        session.state.ImportedPriorYear = true;
        result.outcome = fromReadOutcome(session, ReadPriorYearFormat(session, lexer), lexer);
        // Outside a batch, tracking is switched back on before the return is marked changed, so
        // the imported return counts as unsaved work. The legacy branch does not mark it.
        if (result.outcome == OpenOutcome::Loaded && !session.state.BatchActive) {
            session.state.ChangeTrackingOn = true;
            session.MarkReturnChanged();
        }
    } else if (result.layout == LegacyHeader) {
        if (!confirmImport(session)) {
            result.outcome = OpenOutcome::Cancelled;
            return result;
        }
        session.state.ImportedPriorYear = true;
        result.outcome = fromReadOutcome(session, ReadLegacyFormat(session, lexer), lexer);
    } else {
        session.prompter.inform(applicationTitle(), QStringLiteral("Sorry, Unrecognizable File Format:\n\n") + path);
        result.outcome = OpenOutcome::Unrecognized;
    }
    return result;
}

} // namespace

OpenResult OpenReturnFile(Session &session, QString path)
{
    bool discarded = false;
    // Only a return with unsaved edits prompts. Cancel changes nothing and returns an empty
    // layout.
    if (session.state.FormsChanged) {
        const Answer answer = session.prompter.ask({ QStringLiteral("Save Your Changes?"),
            QStringLiteral("Do you wish to save your work before opening another file?"), ButtonSet::YesNoCancel,
            Answer::Cancel, MessageIcon::Question });
        if (answer == Answer::Cancel)
            return { OpenOutcome::Cancelled, QString() };
        if (answer == Answer::Yes) {
            // The open goes ahead whether or not a save command is set.
            if (session.saveAsCommand)
                session.saveAsCommand();
            session.state.ImportedPriorYear = true; // the readers set it again
        } else {
            // No clears the flag before reading, and discarded records that so the mark can be
            // restored below if the file is not loaded.
            session.state.FormsChanged = false;
            discarded = true;
        }
    }

    // Tracking stays off for the whole read and comes back on whatever the outcome, including
    // Cancelled and NotOpened.
    session.state.ChangeTrackingOn = false;
    const OpenResult result = dispatch(session, path);
    session.state.ChangeTrackingOn = true;
    // Edits given up for a file that was not read are still the return's.
    if (discarded && result.outcome != OpenOutcome::Loaded && !session.state.FormsChanged)
        session.MarkReturnChanged();
    // Only a return that was read joins the recent files; the files a batch
    // rolls forward are last year's sources, not returns to come back to.
    if (result.outcome == OpenOutcome::Loaded && !session.state.BatchActive)
        recordRecentFile(session, path);
    // Runs for every loaded file, batch or not.
    if (result.outcome == OpenOutcome::Loaded)
        session.historyRestarts();
    return result;
}

} // namespace karno
