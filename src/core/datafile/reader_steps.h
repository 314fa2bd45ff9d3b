#pragma once

#include "data_layout.h"
#include "readers.h"

#include <memory>

namespace karno
{

class Session;

// Steps the three readers share.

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

// The return a file is read into before it takes the open return's place,
// a new return's values in every field. A return is large (20,000 cells):
// rather than one built and freed for each file, the one the open return
// gave up is emptied in place and kept for the next read.
class FreshCopy
{
public:
    FreshCopy();
    ~FreshCopy();
    FreshCopy(const FreshCopy &) = delete;
    FreshCopy &operator=(const FreshCopy &) = delete;

    ReturnDocument &doc() { return *m_doc; }

private:
    std::unique_ptr<ReturnDocument> m_doc;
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

// An empty preparer number takes the preparer's FEIN, or failing that the
// SSN, without its dashes (an empty mask does not count).
void upgradePreparerNumber(QString &preparerNumber, const QString &fein, const QString &ssn);

// The location page shows location 1; the schedules tab names it when any
// location has an address; CurrentLocation back to 0. Returns the count of
// locations with an address line.
int showLocationsAfterReading(Session &session);

// A read ended well: caption, change state, the remembered folder.
void finishReading(Session &session);

} // namespace karno
