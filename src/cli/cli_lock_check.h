#pragma once

#include "cli_prompter.h"

namespace karno::cli
{

// Whether a command may write `target`: not while another session holds the
// return open (its lock file), unless --force was given. A refusal is one line
// on standard error naming the holder.
bool lockAllowsWrite(CliPrompter &prompter, const QString &target, bool force);

} // namespace karno::cli
