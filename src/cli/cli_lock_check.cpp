/*
 * Decides whether a command may write a return. --force skips every check; otherwise a file
 * changed since it was read is refused first, then one held open by another session. Each refusal
 * is reported through the prompter, led by the target.
 */
#include "cli_lock_check.h"

#include "core/office/file_stamps.h"
#include "core/office/return_lock.h"

namespace karno::cli
{

bool lockAllowsWrite(CliPrompter &prompter, const QString &target, bool force)
{
    if (force)
        return true;
    if (changedSinceRemembered(target)) {
        prompter.currentFile = target;
        prompter.report(QStringLiteral("not written: changed by someone else since it was read: %1 (use --force to "
                                       "write anyway)")
                            .arg(describeChange(target)));
        return false;
    }
    const QList<LockHolder> holders = otherLockHolders(target);
    if (holders.isEmpty())
        return true;
    prompter.currentFile = target;
    prompter.report(QStringLiteral("not written: open in another session: %1 (use --force to write anyway)")
                        .arg(describeHolders(holders)));
    return false;
}

} // namespace karno::cli
