/*
 * Keeps the location number box, its two address boxes and the location table in step. Each move
 * to another location first files the shown lines under the location the box names exactly, then
 * loads the lines of the new one. Switching makes the named location current for the schedule
 * grids.
 */
#include "locations.h"

#include "core/document/amounts.h"
#include "core/session/session.h"

namespace karno
{

namespace
{

int shownNumber(const Session &session)
{
    // The value is truncated, so "2.5" reads as 2 here, unlike namedLocation.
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

// The location a number box text names, or 0: a whole number from 1 to 10.
int namedLocation(const QString &text)
{
    const double value = leadingValue(text);
    const int number = static_cast<int>(value);
    // value == number rejects fractions such as 2.5 and values that truncate into range, such as
    // 0.5.
    return isLocation(number) && value == number ? number : 0;
}

} // namespace

QString locationNumberText(int location)
{
    // Pads to two places: 2 gives " 2", and 10 gives "10".
    return location < 10 ? QLatin1Char(' ') + QString::number(location) : QString::number(location);
}

void StoreLocationAddressFields(Session &session)
{
    // Only a box that names a location exactly: "2.5" or "2x" must not file
    // the lines shown under location 2.
    const int number = namedLocation(session.state.TxtLocationNo);
    if (number == 0)
        return;
    session.doc.locations.LocationAddresses.at(number, 1) = session.state.txtLocationAddress1;
    session.doc.locations.LocationAddresses.at(number, 2) = session.state.txtLocationAddress2;
}

void SpinLocationUp(Session &session)
{
    // Stores the shown lines before moving, so that text typed into the address boxes is not lost.
    StoreLocationAddressFields(session);
    const int number = shownNumber(session);
    // 3 gives 4, and anything from 10 up gives 10. A box that reads as 0 or less (an empty box,
    // say) gives 1.
    const int next = number >= LocationCount ? LocationCount : std::max(number + 1, 1);
    session.state.TxtLocationNo = locationNumberText(next);
    showAddressesOf(session, next);
}

void SpinLocationDown(Session &session)
{
    StoreLocationAddressFields(session);
    const int number = shownNumber(session);
    // Anything up to 1 gives 1, and 15 gives 10.
    const int next = number <= 1 ? 1 : std::min(number - 1, LocationCount);
    session.state.TxtLocationNo = locationNumberText(next);
    showAddressesOf(session, next);
}

bool LocationNumberTyped(Session &session, const QString &text)
{
    StoreLocationAddressFields(session);
    // The typed text is kept even when it names no location; the address boxes then keep the
    // previous location's lines, and false is returned.
    session.state.TxtLocationNo = text;
    const int number = namedLocation(text);
    if (number == 0)
        return false;
    showAddressesOf(session, number);
    return true;
}

bool SwitchToShownLocation(Session &session)
{
    const int number = namedLocation(session.state.TxtLocationNo);
    if (number == 0)
        return false;
    // The grids are views of the location tables: making the location current
    // is the refill; nothing is recomputed.
    session.state.CurrentLocation = number;
    // An empty location 1 shows the default first line of a new return.
    if (number == 1 && session.state.txtLocationAddress1.isEmpty() && session.state.txtLocationAddress2.isEmpty())
        session.state.txtLocationAddress1 = DefaultLocation1Line1;
    // For location 3 the tab reads "Schedules - Loc. 3".
    session.state.SchedulesTabCaption = QStringLiteral("Schedules - Loc. ") + QString::number(number);
    return true;
}

} // namespace karno
