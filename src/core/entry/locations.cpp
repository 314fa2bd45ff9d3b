#include "locations.h"

#include "core/document/amounts.h"
#include "core/session/session.h"

namespace karno
{

namespace
{

int shownNumber(const Session &session)
{
    return static_cast<int>(leadingValue(session.state.TxtLocationNo));
}

void showAddressesOf(Session &session, int location)
{
    session.state.txtLocationAddress1 = session.doc.locations.LocationAddresses.at(location, 1);
    session.state.txtLocationAddress2 = session.doc.locations.LocationAddresses.at(location, 2);
}

bool isLocation(int number)
{
    return number >= 1 && number <= LocationCount;
}

} // namespace

QString locationNumberText(int location)
{
    return location < 10 ? QLatin1Char(' ') + QString::number(location) : QString::number(location);
}

void StoreLocationAddressFields(Session &session)
{
    const int number = shownNumber(session);
    if (!isLocation(number))
        return;
    session.doc.locations.LocationAddresses.at(number, 1) = session.state.txtLocationAddress1;
    session.doc.locations.LocationAddresses.at(number, 2) = session.state.txtLocationAddress2;
}

void SpinLocationUp(Session &session)
{
    StoreLocationAddressFields(session);
    const int number = shownNumber(session);
    const int next = number >= LocationCount ? LocationCount : std::max(number + 1, 1);
    session.state.TxtLocationNo = locationNumberText(next);
    showAddressesOf(session, next);
}

void SpinLocationDown(Session &session)
{
    StoreLocationAddressFields(session);
    const int number = shownNumber(session);
    const int next = number <= 1 ? 1 : std::min(number - 1, LocationCount);
    session.state.TxtLocationNo = locationNumberText(next);
    showAddressesOf(session, next);
}

bool SwitchToShownLocation(Session &session)
{
    const int number = shownNumber(session);
    if (!isLocation(number) || leadingValue(session.state.TxtLocationNo) != number)
        return false;
    // The grids are views of the location tables: making the location current
    // is the refill; nothing is recomputed.
    session.state.CurrentLocation = number;
    if (number == 1 && session.state.txtLocationAddress1.isEmpty() && session.state.txtLocationAddress2.isEmpty())
        session.state.txtLocationAddress1 = DefaultLocation1Line1;
    session.state.SchedulesTabCaption = QStringLiteral("Schedules - Loc. ") + QString::number(number);
    return true;
}

} // namespace karno
