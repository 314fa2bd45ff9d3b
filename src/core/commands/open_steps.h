#pragma once

#include "core/datafile/data_layout.h"
#include "readers.h"

namespace karno
{

class Session;

// Steps the three readers share on the way from a file to the open return.

// The busy pointer, shown while a reader runs.
class BusyWhileReading
{
public:
    explicit BusyWhileReading(Session &session);
    ~BusyWhileReading();
    BusyWhileReading(const BusyWhileReading &) = delete;
    BusyWhileReading &operator=(const BusyWhileReading &) = delete;

private:
    Session &m_session;
};

// Reads `layout` from record 2 on into `copy`, a FreshCopy of the caller
// (a return is large: it is not made twice), then resets the open
// return with NewReturn (keeping CurrentFileName; change tracking stays off).
// Loaded leaves what was read in `copy` and `image` for the reader to adopt;
// Failed (a value could not be read) and Cancelled (the user cancelled
// NewReturn's save question) leave the open return as it was. The letters
// of `copy` are empty: a layout without them takes the reset return's.
ReadOutcome readIntoFreshCopy(
    Session &session, const DataLayout &layout, ValueLexer &lexer, ReturnDocument &copy, FileImage &image);

// The location page shows location 1; the schedules tab names it when any
// location has an address; CurrentLocation back to 0. Returns the count of
// locations with an address line.
int showLocationsAfterReading(Session &session);

// A read ended well: caption, change state, the remembered folder.
void finishReading(Session &session);

} // namespace karno
