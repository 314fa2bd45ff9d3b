/*
 * Formats and runs the return's time and billing clock, with every span measured in days. The free
 * functions turn a span into "hh:mm" text and billed hours, and an amount into US currency text.
 * TimeClock keeps no state of its own; it works on the session document's clock. setChecked either
 * starts a run at now or banks the elapsed time, tick recomputes elapsed as the banked time plus
 * the time since the start, and clear stops the clock and zeroes it.
 */
#include "clock.h"

#include "core/settings/settings.h"
#include "session.h"

#include <cmath>

namespace karno
{

namespace
{

constexpr double SecondsPerDay = 86400.0;

// A span in whole seconds, as a date-time value is taken apart.
qint64 wholeSeconds(double days)
{
    // Rounded to the nearest second: 0.5 days gives 43200.
    return std::llround(days * SecondsPerDay);
}

QString groupThousands(qint64 whole)
{
    QString digits = QString::number(whole);
    // Commas are inserted from the right: 1234567 becomes "1,234,567" (inserted at 4, then at 1).
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

} // namespace

QString clockTimeText(double days)
{
    const qint64 seconds = wholeSeconds(days);
    // Negative spans are formatted from their size with one leading '-', e.g. "-01:30".
    const qint64 magnitude = seconds < 0 ? -seconds : seconds;
    const QString text = QStringLiteral("%1:%2")
                             .arg(magnitude / 3600, 2, 10, QLatin1Char('0'))
                             .arg((magnitude % 3600) / 60, 2, 10, QLatin1Char('0'));
    return seconds < 0 ? QLatin1Char('-') + text : text;
}

double billedHours(double days)
{
    // Integer division drops the leftover seconds: 5459 s gives 90 minutes, which yields 1 + 30/60
    // = 1.5 hours.
    const qint64 minutes = wholeSeconds(days) / 60;
    return double(minutes / 60) + double(minutes % 60) / 60.0;
}

QString usCurrencyText(double amount)
{
    // Rounding works on the absolute value; a negative amount that rounds to 0 cents shows as
    // "$0.00", without parentheses.
    const qint64 cents = std::llround(std::fabs(amount) * 100.0);
    const QString text = QLatin1Char('$') + groupThousands(cents / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return amount < 0 && cents != 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

QString billingText(double hourlyRate, double elapsedDays)
{
    // At a rate of 60 and 1.5 billed hours this gives "$90.00".
    return usCurrencyText(hourlyRate * billedHours(elapsedDays));
}

double leadingNumber(const QString &text)
{
    // Blanks are skipped anywhere; the number ends at the first other
    // character that cannot continue it.
    QString number;
    bool digits = false;
    bool point = false;
    bool exponent = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        // Only ASCII digits count; any other digit ends the number.
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point && !exponent) {
            number += c;
            point = true;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-'))
            && (number.isEmpty() || number.endsWith(QLatin1Char('e')))) {
            number += c;
        } else if ((c.toLower() == QLatin1Char('e') || c.toLower() == QLatin1Char('d')) && digits && !exponent) {
            number += QLatin1Char('e');
            exponent = true;
        } else {
            break;
        }
    }
    // Drop an unfinished tail ("5e", "5e-", "-").
    while (!number.isEmpty() && !number.back().isDigit() && number.back() != QLatin1Char('.'))
        number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    // An empty string, a failed parse or a non-finite value gives 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

double storedElapsedTime(const Clock &clock)
{
    return qMax(clock.ClockElapsed, clock.ClockAccumulated);
}

void restoreClock(Clock &clock, const QString &lblClockTime, const QString &lblBillings, double storedElapsed)
{
    // With elapsed at 0, storedElapsedTime returns the banked time until the first tick.
    clock.chkTime = 0;
    clock.ClockStart = QDateTime();
    clock.lblClockTime = lblClockTime;
    clock.lblBillings = lblBillings;
    clock.ClockAccumulated = storedElapsed;
    clock.ClockElapsed = 0;
}

TimeClock::TimeClock(Session &session, Now now)
    : m_session(session)
    , m_now(std::move(now))
{
}

QDateTime TimeClock::now() const
{
    return m_now ? m_now() : QDateTime::currentDateTime();
}

bool TimeClock::isRunning() const
{
    return m_session.doc.clock.chkTime != 0;
}

double TimeClock::hourlyRate() const
{
    return m_session.settings ? leadingNumber(m_session.settings->preparer.mskHourlyRate) : 0.0;
}

void TimeClock::setChecked(bool checked)
{
    // Without this check, a repeated click would mark the return changed again.
    if (checked == isRunning())
        return;
    Clock &clock = m_session.doc.clock;
    clock.chkTime = checked ? 1 : 0;
    m_session.MarkReturnChanged();
    if (checked)
        clock.ClockStart = now();
    else
        clock.ClockAccumulated = qMax(clock.ClockElapsed, clock.ClockAccumulated);
}

void TimeClock::tick()
{
    if (!isRunning())
        return;
    Clock &clock = m_session.doc.clock;
    // Milliseconds are divided by 86,400,000 per day: a 30-minute run adds 0.0208 days.
    clock.ClockElapsed = clock.ClockAccumulated + double(clock.ClockStart.msecsTo(now())) / (SecondsPerDay * 1000.0);
    clock.lblClockTime = clockTimeText(clock.ClockElapsed);
    // The rate is read at every tick, so a changed rate applies at the next tick.
    clock.lblBillings = billingText(hourlyRate(), clock.ClockElapsed);
}

void TimeClock::clear()
{
    // This marks the return changed only when the clock was running; the zeroing below does not
    // mark it.
    setChecked(false);
    Clock &clock = m_session.doc.clock;
    clock.ClockAccumulated = 0;
    clock.ClockElapsed = 0;
    clock.lblClockTime = clockTimeText(0);
    clock.lblBillings = billingText(hourlyRate(), 0);
}

} // namespace karno
