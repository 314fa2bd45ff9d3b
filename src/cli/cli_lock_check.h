#pragma once

#include "cli_prompter.h"

namespace karno::cli
{

// Whether a command may write `target`: not while another session holds the
// return open (its lock file), nor when someone else changed it since this
// command read it, unless --force was given. A refusal is one line on
// standard error naming the holder or the change.
bool lockAllowsWrite(CliPrompter &prompter, const QString &target, bool force);

} // namespace karno::cli
