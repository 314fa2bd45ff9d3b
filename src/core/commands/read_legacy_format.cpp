#include "core/datafile/reader_steps.h"
#include "core/session/session.h"
#include "core/transfer/prior_year_import.h"
#include "open_steps.h"
#include "readers.h"

namespace karno
{

// The legacy file read into the return as its layout says; fields the layout
// lacks keep their defaults. Schedule A of location 1, its totals and page 2
// are then recomputed.
ReadOutcome ReadLegacyFormat(Session &session, ValueLexer &lexer)
{
    BusyWhileReading busy(session);
    FreshCopy fresh;
    ReturnDocument &copy = fresh.doc();
    FileImage image;
    if (const ReadOutcome outcome = readIntoFreshCopy(session, legacyLayout(), lexer, copy, image);
        outcome != ReadOutcome::Loaded)
        return outcome;

    copy.letters = session.doc.letters; // the layout has none of its own
    copy.clock.ClockElapsed = 0;
    session.doc = std::move(copy);
    showLocationsAfterReading(session);
    RefreshScheduleAAfterReading(session);
    finishReading(session);
    session.state.ImportedPriorYear = false;
    return ReadOutcome::Loaded;
}

} // namespace karno
