#include "core/session/session.h"
#include "reader_steps.h"
#include "readers.h"

namespace karno
{

ReadOutcome ReadCurrentFormat(Session &session, ValueLexer &lexer)
{
    session.prompter.setBusy(true);
    if (!resetForReading(session)) {
        session.prompter.setBusy(false);
        return ReadOutcome::Cancelled;
    }

    ReturnDocument copy;
    FileImage image;
    if (!readIntoCopy(session, currentLayout(), lexer, copy, image)) {
        abandonReading(session);
        session.prompter.setBusy(false);
        return ReadOutcome::Failed;
    }

    upgradePreparerNumber(copy.page2.txtPreparerPTIN, copy.page2.mskPreparerFEIN, copy.page2.mskPreparerSSN);
    upgradePreparerNumber(
        copy.extension.txtPreparerPTIN, copy.extension.mskPreparerFEIN, copy.extension.mskPreparerSSN);
    // The clock comes back stopped, its time banked.
    copy.clock.ClockAccumulated = image.clockElapsed;
    copy.clock.ClockElapsed = 0;
    copy.page2.grdComputationOfPPT.at(8, 3) = ExclusionText;

    session.doc = std::move(copy);
    session.state.ReturnStatus = image.returnStatus;
    showLocationsAfterReading(session);
    finishReading(session);
    session.prompter.setBusy(false);
    return ReadOutcome::Loaded;
}

} // namespace karno
