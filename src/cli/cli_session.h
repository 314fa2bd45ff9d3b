#pragma once

#include "cli_prompter.h"
#include "core/letters/letter_editor_model.h"
#include "core/session/session.h"

namespace karno::cli
{

// A return session without windows, in batch mode: last year's and legacy
// files are imported without a question, and the letters of a new return get
// their first-time state as in the desktop program.
struct CliSession {
    CliSession();

    CliPrompter prompter;
    Session session { prompter };
    LetterEditorModel letters { session };

    // Writes the return to `path` in this year's layout; true when written.
    // A refusal (another session holds the file open and `force` is not
    // given, or the file holds last year's layout) or a failure is reported
    // on standard error.
    bool writeReturn(const QString &path, bool force);
};

} // namespace karno::cli
