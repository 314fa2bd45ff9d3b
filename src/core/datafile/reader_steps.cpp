#include "reader_steps.h"

#include "core/session/caption.h"
#include "core/session/session.h"
#include "file_settings.h"
#include "layout_reader.h"

namespace karno
{

namespace
{

thread_local std::unique_ptr<ReturnDocument> keptCopy;

} // namespace

FreshCopy::FreshCopy()
    : m_doc(std::move(keptCopy))
{
    if (!m_doc)
        m_doc = std::make_unique<ReturnDocument>();
}

FreshCopy::~FreshCopy()
{
    // What the copy holds now (the return it replaced, or a file that could
    // not be read) is let go at once.
    m_doc->reset();
    keptCopy = std::move(m_doc);
}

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

void upgradePreparerNumber(QString &preparerNumber, const QString &fein, const QString &ssn)
{
    if (!preparerNumber.isEmpty())
        return;
    if (fein != EmptyValue::FEIN)
        preparerNumber = QString(fein).remove(QLatin1Char('-'));
    else if (ssn != EmptyValue::SSN)
        preparerNumber = QString(ssn).remove(QLatin1Char('-'));
}

int showLocationsAfterReading(Session &session)
{
    const auto &addresses = session.doc.locations.LocationAddresses;
    session.showLocationOne();
    int count = 0;
    for (int location = 1; location <= LocationCount; ++location)
        if (!addresses.at(location, 1).isEmpty() || !addresses.at(location, 2).isEmpty())
            ++count;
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
    dialogDirectory(session, QStringLiteral("Set"), QStringLiteral("Open"), session.state.CurrentFileName);
}

} // namespace karno
