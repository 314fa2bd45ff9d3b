#pragma once

#include <QString>

namespace karno
{

class Session;

// The location form at the level of the session: the number box
// (AppState::TxtLocationNo), the two address fields of the number shown
// (AppState::txtLocationAddress1/2) and the switch of the Schedules page.

// The number box's text for a location: " 1" to " 9", "10".
QString locationNumberText(int location);

// The spin arrows: store the address fields for the number shown, step the
// number (kept between 1 and 10) and show the addresses of the new number.
void SpinLocationUp(Session &session);
void SpinLocationDown(Session &session);

// A number typed into the number box: the address fields go into the table
// under the number shown before, then the box holds `text`. When `text` names
// a location from 1 to 10 the fields show that location's lines and the
// answer is true.
bool LocationNumberTyped(Session &session, const QString &text);

// Leaving an address field: both fields go into LocationAddresses for the
// number shown.
void StoreLocationAddressFields(Session &session);

// OK of the location form: the Schedules page shows the location of the
// number box. Returns false, switching nothing, when the box does not hold a
// number from 1 to 10.
bool SwitchToShownLocation(Session &session);

} // namespace karno
