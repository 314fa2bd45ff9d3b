#include "core/session/session.h"
#include "core/transfer/prior_year_import.h"
#include "reader_steps.h"
#include "readers.h"

namespace karno
{

// Last year's file imported as this year's return: read as its layout says,
// then what belongs to last year's filing is cleared and Schedule A is rolled
// forward.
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
    const int locationCount = showLocationsAfterReading(session);
    ApplyPriorYearImport(session);
    finishReading(session);
    RollForwardImportedReturn(session, locationCount);
    session.prompter.setBusy(false);
    return ReadOutcome::Loaded;
}

} // namespace karno
