#pragma once

#include <QString>

namespace karno
{

class Settings;

// "KARNO" + the two-digit year + ".int": the file whose presence in the data
// folder tells that this year's release has already carried last year's
// settings over.
QString yearlyMarkerName();

// The once-a-year settings migration. Unless the marker file exists in the
// data folder (or this year's preparer section records an earlier run), it
// creates the marker, carries last year's "THISYEAR" into this year's
// "LASTYEAR", sets "THISYEAR" to the data folder, empties the five recent
// files and carries the ten preparer keys over. When the marker cannot be
// written the run is recorded in the settings file instead, so that a later
// start does not overwrite this year's settings again.
// Returns true when the migration ran.
bool FirstRunMigration(Settings &settings, const QString &markerName);

} // namespace karno
