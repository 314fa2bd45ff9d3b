/*
 * Reads this year's layout into a fresh copy and completes that copy from the file image. The copy
 * then replaces the open return, taking its status from the image, before the location page and
 * the caption are set.
 */
#include "core/datafile/data_file_read.h"
#include "core/datafile/reader_steps.h"
#include "core/session/session.h"
#include "open_steps.h"
#include "readers.h"

namespace karno
{

ReadOutcome ReadCurrentFormat(Session &session, ValueLexer &lexer)
{
    BusyWhileReading busy(session);
    FreshCopy fresh;
    ReturnDocument &copy = fresh.doc();
    FileImage image;
    if (const ReadOutcome outcome = readIntoFreshCopy(session, currentLayout(), lexer, copy, image);
        outcome != ReadOutcome::Loaded)
        return outcome;

    completeCurrentFileRead(copy, image);

    session.doc = std::move(copy);
    session.state.ReturnStatus = image.returnStatus;
    showLocationsAfterReading(session);
    finishReading(session);
    return ReadOutcome::Loaded;
}

} // namespace karno
