/*
 * Opens a return file in two stages. First, OpenReturnFile settles any unsaved edits through the
 * save question. Then it turns change tracking off while dispatch starts the data file and hands
 * its lexer to the reader that the file's kind calls for. dispatch reports files that cannot be
 * opened, are damaged or have an unknown layout. It maps each reader's outcome onto OpenOutcome,
 * and a failed read becomes a Corrupted report carrying the lexer's error number. Older layouts
 * are imported only after confirmImport agrees. Outside a batch, a loaded return joins the recent
 * files, and every loaded return restarts the history.
 */
#include "open_return_file.h"

#include "core/datafile/data_file_read.h"
#include "core/session/caption.h"
#include "core/session/session.h"
#include "file_settings.h"
#include "readers.h"

namespace karno
{

namespace
{

bool confirmImport(Session &session)
{
    // During a batch no question is shown, and every older file is imported.
    if (session.state.BatchActive)
        return true;
    const Answer answer = session.prompter.ask({ QStringLiteral("Import Prior Year Data?"),
        QStringLiteral("Do you wish to import %1 data into %2?").arg(TaxYear - 1).arg(TaxYear), ButtonSet::YesNoCancel,
        Answer::Cancel, MessageIcon::Question });
    // No and Cancel both decline, so dispatch returns Cancelled without reading.
    return answer == Answer::Yes;
}

void report(Session &session, const DataFileProblem &problem, MessageIcon icon = MessageIcon::Critical)
{
    session.prompter.inform(problem.title, problem.text, icon);
}

OpenOutcome reportCorrupted(Session &session, int errorNumber)
{
    report(session, corruptedProblem(errorNumber));
    return OpenOutcome::Corrupted;
}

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
    // Failed is the only case that breaks out of the switch, so only a failed read reaches the
    // corruption report.
    return reportCorrupted(session, lexer.errorNumber());
}

OpenResult dispatch(Session &session, const QString &path)
{
    StartedDataFile file = startDataFile(path);
    ValueLexer &lexer = file.lexer;
    OpenResult result;
    // Copied before the status checks, so every early return carries whatever layout name the
    // start produced.
    result.layout = file.layoutName;
    switch (file.status) {
    case DataFileStatus::NotOpened:
        report(session, file.problem);
        result.outcome = OpenOutcome::NotOpened;
        return result;
    case DataFileStatus::Corrupted:
        report(session, file.problem);
        result.outcome = OpenOutcome::Corrupted;
        return result;
    case DataFileStatus::Unrecognized:
        report(session, file.problem, MessageIcon::None);
        result.outcome = OpenOutcome::Unrecognized;
        return result;
    case DataFileStatus::Read:
        break;
    }

    if (file.kind == DataFileKind::Current) {
        result.outcome = fromReadOutcome(session, ReadCurrentFormat(session, lexer), lexer);
        if (result.outcome == OpenOutcome::Loaded)
            session.state.ImportedPriorYear = false;
    } else if (file.kind == DataFileKind::PriorYear) {
        if (!confirmImport(session)) {
            result.outcome = OpenOutcome::Cancelled;
            return result;
        }
        // Set before reading; ReadLegacyFormat clears it again once it has loaded.
        session.state.ImportedPriorYear = true;
        result.outcome = fromReadOutcome(session, ReadPriorYearFormat(session, lexer), lexer);
        // Outside a batch, a loaded prior-year return is marked changed, so it counts as unsaved
        // work.
        if (result.outcome == OpenOutcome::Loaded && !session.state.BatchActive) {
            session.state.ChangeTrackingOn = true;
            session.MarkReturnChanged();
        }
    } else { // the legacy layout
        if (!confirmImport(session)) {
            result.outcome = OpenOutcome::Cancelled;
            return result;
        }
        session.state.ImportedPriorYear = true;
        result.outcome = fromReadOutcome(session, ReadLegacyFormat(session, lexer), lexer);
    }
    return result;
}

} // namespace

OpenResult OpenReturnFile(Session &session, QString path)
{
    bool discarded = false;
    if (session.state.FormsChanged) {
        const Answer answer = session.prompter.ask({ QStringLiteral("Save Your Changes?"),
            QStringLiteral("Do you wish to save your work before opening another file?"), ButtonSet::YesNoCancel,
            Answer::Cancel, MessageIcon::Question });
        if (answer == Answer::Cancel)
            return { OpenOutcome::Cancelled, QString() };
        if (answer == Answer::Yes) {
            if (session.saveAsCommand)
                session.saveAsCommand();
            // A successful Save As clears ImportedPriorYear, so it is set again before the readers
            // run.
            session.state.ImportedPriorYear = true; // the readers set it again
        } else {
            session.state.FormsChanged = false;
            discarded = true;
        }
    }

    // Tracking stays off while the readers fill the return, so their writes do not mark it
    // changed. It is turned back on whatever the outcome.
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
    if (result.outcome == OpenOutcome::Loaded)
        session.historyRestarts();
    return result;
}

} // namespace karno
