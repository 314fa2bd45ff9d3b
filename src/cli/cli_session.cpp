/*
 * Sets up a batch-mode session with its letter model, and writes the return only after the lock
 * check passes, turning each write outcome into true or false.
 */
#include "cli_session.h"

#include "cli_lock_check.h"
#include "core/commands/return_file_writer.h"

namespace karno::cli
{

CliSession::CliSession()
{
    installLetterEditorModel(session, letters);
    session.state.BatchActive = true;
}

bool CliSession::writeReturn(const QString &path, bool force)
{
    if (!lockAllowsWrite(prompter, path, force))
        return false;
    // Set here so that messages raised while writing are led by the target path.
    prompter.currentFile = path;
    switch (WriteReturnFile(session, path)) {
    case WriteOutcome::Written:
        return true;
    case WriteOutcome::Refused:
        prompter.report(QStringLiteral("not written: the file holds last year's layout"));
        return false;
    case WriteOutcome::Failed:
    case WriteOutcome::WrittenNotFlushed: // reported; the command still fails
        return false;
    }
    return false;
}

} // namespace karno::cli
