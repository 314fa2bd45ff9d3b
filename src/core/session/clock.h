#pragma once

#include "core/document/return_document.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace karno
{

class Session;

// "hh:nn" of an elapsed span in days: hours and minutes, seconds dropped.
// Hours go on past 24 ("25:00", "100:05").
QString clockTimeText(double days);

// The hours a span bills: its whole hours and minutes, seconds dropped.
double billedHours(double days);

// An amount the United States way, whatever the system locale: "$1,234.50",
// a negative one in parentheses.
QString usCurrencyText(double amount);

// The billing figure of the return, the one the clock shows and the billing
// letter merges: the billed hours of `elapsedDays` at `hourlyRate`.
QString billingText(double hourlyRate, double elapsedDays);

// The number a text starts with, as the hourly rate is read ("60", "37.5 an
// hour", " 1 2" is 12); 0 when the text does not start with a number.
double leadingNumber(const QString &text);

// The elapsed time a return's file stores: the larger of the running total
// and the banked one, so a return saved while the clock runs keeps its time.
double storedElapsedTime(const Clock &clock);

// A return read from a file: the clock stopped, both texts as stored, the
// stored time banked and nothing elapsed in this run yet.
void restoreClock(Clock &clock, const QString &lblClockTime, const QString &lblBillings, double storedElapsed);

// The time and billing clock of the open return. Its state lives in the
// return (`doc.clock`); the desktop program shows it and calls `tick()` every
// 10 seconds. The rate is the preparer's hourly rate, read at every refresh.
class TimeClock
{
public:
    using Now = std::function<QDateTime()>;

    // `now` gives the current date and time; the wall clock when empty.
    explicit TimeClock(Session &session, Now now = {});

    bool isRunning() const;

    // A click on the clock's check box that changes it: the return is marked
    // changed; switching on starts a run now, switching off banks the time
    // counted up to the last tick. Setting the state it already has does nothing.
    void setChecked(bool checked);

    // The refresh tick: while running, the elapsed time and billing are
    // brought up to now.
    void tick();

    // "&Clear Time and Billing": stops the clock and zeroes time and billing.
    void clear();

    double hourlyRate() const;

private:
    QDateTime now() const;

    Session &m_session;
    Now m_now;
};

} // namespace karno
