#include "cli_lock_check.h"

#include "core/office/return_lock.h"

namespace karno::cli
{

bool lockAllowsWrite(CliPrompter &prompter, const QString &target, bool force)
{
    if (force)
        return true;
    const std::optional<LockHolder> holder = otherLockHolder(target);
    if (!holder)
        return true;
    prompter.currentFile = target;
    prompter.report(QStringLiteral("not written: open in another session: %1 (use --force to write anyway)")
                        .arg(holder->describe()));
    return false;
}

} // namespace karno::cli
