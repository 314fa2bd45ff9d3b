#pragma once

#include "data_layout.h"

namespace karno
{

class Session;

// Steps the three readers share.

// Resets the return with NewReturn, keeping CurrentFileName; change tracking
// stays off. False when the user cancelled NewReturn's save question.
bool resetForReading(Session &session);

// Reads `layout` into a copy of the reset return, from record 2 on. Nothing
// reaches the open return when a value cannot be read.
bool readIntoCopy(
    Session &session, const DataLayout &layout, ValueLexer &lexer, ReturnDocument &copy, FileImage &image);

// An empty preparer number takes the preparer's FEIN, or failing that the
// SSN, without its dashes (an empty mask does not count).
void upgradePreparerNumber(QString &preparerNumber, const QString &fein, const QString &ssn);

// The location page shows location 1; the schedules tab names it when any
// location has an address; CurrentLocation back to 0. Returns the count of
// locations with an address line.
int showLocationsAfterReading(Session &session);

// A read ended well: caption, change state, the remembered folder.
void finishReading(Session &session);

// A read failed after the reset: the return stays the empty one, no longer
// tied to the file that could not be read, so that a later Save does not
// write it over that file.
void abandonReading(Session &session);

} // namespace karno
