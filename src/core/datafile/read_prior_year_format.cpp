#include "core/session/session.h"
#include "reader_steps.h"
#include "readers.h"

namespace karno
{

// Last year's file read into the return as its layout says. The import steps
// (what is cleared, the preparer number, the identification number, the
// rollover of Schedule A) are added by the transfer code.
ReadOutcome ReadPriorYearFormat(Session &session, ValueLexer &lexer)
{
    session.prompter.setBusy(true);
    if (!resetForReading(session)) {
        session.prompter.setBusy(false);
        return ReadOutcome::Cancelled;
    }
    session.state.ReturnStatus = QStringLiteral("RollOver");

    ReturnDocument copy;
    FileImage image;
    if (!readIntoCopy(session, priorYearLayout(), lexer, copy, image)) {
        abandonReading(session);
        session.prompter.setBusy(false);
        return ReadOutcome::Failed;
    }

    session.doc = std::move(copy);
    showLocationsAfterReading(session);
    finishReading(session);
    session.prompter.setBusy(false);
    return ReadOutcome::Loaded;
}

} // namespace karno
