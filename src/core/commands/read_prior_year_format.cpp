#include "core/datafile/reader_steps.h"
#include "core/session/session.h"
#include "core/transfer/prior_year_import.h"
#include "open_steps.h"
#include "readers.h"

namespace karno
{

// Last year's file imported as this year's return: read as its layout says,
// then what belongs to last year's filing is cleared and Schedule A is rolled
// forward.
ReadOutcome ReadPriorYearFormat(Session &session, ValueLexer &lexer)
{
    BusyWhileReading busy(session);
    FreshCopy fresh;
    ReturnDocument &copy = fresh.doc();
    FileImage image;
    if (const ReadOutcome outcome = readIntoFreshCopy(session, priorYearLayout(), lexer, copy, image);
        outcome != ReadOutcome::Loaded)
        return outcome;

    copy.letters = session.doc.letters; // the layout has none of its own
    session.state.ReturnStatus = QStringLiteral("RollOver");
    session.doc = std::move(copy);
    const int locationCount = showLocationsAfterReading(session);
    ApplyPriorYearImport(session, locationCount);
    finishReading(session);
    RollForwardImportedReturn(session, locationCount);
    return ReadOutcome::Loaded;
}

} // namespace karno
