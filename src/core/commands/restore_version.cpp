/*
 * Puts a chosen version backup back as the open return's file and reopens it, after the same
 * checks and save question as Open. Each refusal along the way (no file, no backup, read-only,
 * Cancel, failed save, failed restore) returns false and leaves the open return as it was.
 */
#include "restore_version.h"

#include "core/commands/file_commands.h"
#include "core/office/beside_return.h"
#include "core/office/return_lock_keeper.h"
#include "core/office/version_backups.h"
#include "core/session/session.h"

namespace karno
{

bool restorePreviousVersion(Session &session, const QString &backupPath, int keep)
{
    const QString path = session.state.CurrentFileName;
    // No message is shown when either path is empty.
    if (path.isEmpty() || backupPath.isEmpty())
        return false;
    ReturnLockKeeper *locks = session.lockKeeper;
    // Without a lock keeper the restore goes on; with one, read-only mode or no write right on
    // this path stops it.
    if (locks && (locks->readOnly() || !locks->mayWrite(path))) {
        session.prompter.inform(RestoreVersionTitle,
            QStringLiteral("%1 is open read-only here: it was not restored.").arg(returnFileName(path)),
            MessageIcon::Warning);
        return false;
    }
    if (session.state.FormsChanged) {
        const Answer answer = session.prompter.ask({ QStringLiteral("Save Modifications?"),
            QStringLiteral("Tax Forms Changed -- Do you wish to Save before clearing to start again?"),
            ButtonSet::YesNoCancel, Answer::Cancel, MessageIcon::Question });
        if (answer == Answer::Cancel)
            return false;
        // A save that fails stops the restore, so edits the preparer chose to keep are not
        // replaced by the backup.
        if (answer == Answer::Yes && !SaveReturn(session, session.state.CurrentFileName))
            return false;
    }
    QString error;
    if (!restoreBackup(path, backupPath, keep, error)) {
        session.prompter.inform(RestoreVersionTitle,
            QStringLiteral("%1 was not restored: %2").arg(returnFileName(path), error), MessageIcon::Critical);
        return false;
    }
    // Cleared before reopening: any unsaved edits were saved or declined above.
    session.state.FormsChanged = false;
    OpenNamedFile(session, path);
    return true;
}

} // namespace karno
