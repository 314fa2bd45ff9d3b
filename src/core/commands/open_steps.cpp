/*
 * Holds the steps shared by the readers: a busy pointer held for a reader's lifetime, and reading
 * a whole layout into a separate copy before the open return is reset. It also sets up the
 * location page and the closing caption and change state. A reader calls readIntoFreshCopy first,
 * adopts the copy, then calls showLocationsAfterReading and finishReading, as ReadCurrentFormat
 * does.
 */
#include "open_steps.h"

#include "core/datafile/layout_reader.h"
#include "core/session/caption.h"
#include "core/session/session.h"
#include "file_settings.h"

namespace karno
{

BusyWhileReading::BusyWhileReading(Session &session)
    : m_session(session)
{
    m_session.prompter.setBusy(true);
}

BusyWhileReading::~BusyWhileReading()
{
    m_session.prompter.setBusy(false);
}

ReadOutcome readIntoFreshCopy(
    Session &session, const DataLayout &layout, ValueLexer &lexer, ReturnDocument &copy, FileImage &image)
{
    // The whole file is read before the open return is reset, so that a
    // damaged file leaves the return on the screen as it was.
    image.doc = &copy;
    if (!readLayout(layout, lexer, image))
        return ReadOutcome::Failed;

    const QString fileName = session.state.CurrentFileName;
    const bool reset = session.NewReturn();
    session.state.ChangeTrackingOn = false;
    if (!reset)
        return ReadOutcome::Cancelled;
    session.state.CurrentFileName = fileName;
    return ReadOutcome::Loaded;
}

int showLocationsAfterReading(Session &session)
{
    const auto &addresses = session.doc.locations.LocationAddresses;
    session.showLocationOne();
    int count = 0;
    for (int location = 1; location <= LocationCount; ++location)
        if (!addresses.at(location, 1).isEmpty() || !addresses.at(location, 2).isEmpty())
            ++count;
    // If location 1 has no address but one other location does (count 1), location 1's first
    // address line gets the default text.
    if (addresses.at(1, 1).isEmpty() && addresses.at(1, 2).isEmpty() && count == 1)
        session.state.txtLocationAddress1 = DefaultLocation1Line1;
    if (count > 0)
        session.state.SchedulesTabCaption = QStringLiteral("Schedules - Loc. 1");
    session.state.CurrentLocation = 0;
    return count;
}

void finishReading(Session &session)
{
    if (session.view)
        session.view->returnLoaded();
    session.setCaption(fileCaption(session.state.CurrentFileName, false));
    session.state.FormsChanged = false;
    session.state.ChangeTrackingOn = true;
    // The Set call remembers this file's folder as the place the next Open dialog starts.
    dialogDirectory(session, QStringLiteral("Set"), QStringLiteral("Open"), session.state.CurrentFileName);
}

} // namespace karno
