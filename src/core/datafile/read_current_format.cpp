/*
 * Reads a current-layout file into a reused FreshCopy and, only if that read succeeds, moves it
 * into the session in place of the open return, after adjusting a few values.
 */
#include "core/session/session.h"
#include "reader_steps.h"
#include "readers.h"

namespace karno
{

ReadOutcome ReadCurrentFormat(Session &session, ValueLexer &lexer)
{
    BusyWhileReading busy(session);
    FreshCopy fresh;
    ReturnDocument &copy = fresh.doc();
    FileImage image;
    // On any outcome but Loaded the session's return is untouched, and the copy is emptied when
    // fresh goes out of scope.
    if (const ReadOutcome outcome = readIntoFreshCopy(session, currentLayout(), lexer, copy, image);
        outcome != ReadOutcome::Loaded)
        return outcome;

    upgradePreparerNumber(copy.page2.txtPreparerPTIN, copy.page2.mskPreparerFEIN, copy.page2.mskPreparerSSN);
    upgradePreparerNumber(
        copy.extension.txtPreparerPTIN, copy.extension.mskPreparerFEIN, copy.extension.mskPreparerSSN);
    // The clock comes back stopped, its time banked.
    copy.clock.ClockAccumulated = image.clockElapsed;
    copy.clock.ClockElapsed = 0;
    // Row 8, column 3 of the computation grid always gets ExclusionText, whatever the file held.
    copy.page2.grdComputationOfPPT.at(8, 3) = ExclusionText;

    session.doc = std::move(copy);
    session.state.ReturnStatus = image.returnStatus;
    showLocationsAfterReading(session);
    finishReading(session);
    return ReadOutcome::Loaded;
}

} // namespace karno
