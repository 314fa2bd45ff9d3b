/*
 * Builds the wording of the entry messages and delivers them. Each message is either shown in an
 * OK box or appended to the session's gathered list.
 */
#include "entry_messages.h"

#include "core/session/caption.h"
#include "core/session/session.h"

namespace karno
{

namespace
{
// The messages end with a bare "\n" after lines separated by "\r\n", and both strings keep that
// mix.
const QString LineBreak = QStringLiteral("\r\n");
const QString LineFeed = QStringLiteral("\n");
} // namespace

namespace EntryMessage
{

QString scheduleADateInvalid(int month, int year)
{
    // For month 13 and year 2019 this reads "The date 13-2019 is invalid or the date is in the
    // future. ", followed by two line breaks and the request.
    return QStringLiteral("The date %1-%2 is invalid or the date is in the future. ").arg(month).arg(year) + LineBreak
        + LineBreak + QStringLiteral("Please enter a valid date.") + LineFeed;
}

QString negativeDepreciation()
{
    return QStringLiteral("Warning, the accumulated depreciation is negative.") + LineBreak + LineBreak
        + QStringLiteral("Check your date and cost.") + LineBreak + LineBreak + LineFeed;
}

QString shortYear()
{
    return QStringLiteral("Warning:  All dates must include the full year such as 1999.  Using short year dates such "
                          "as 99 to represent 1999 is incorrect.");
}

QString dateInvalid(const QString &dateText)
{
    return QStringLiteral("The Date ") + dateText + QStringLiteral(" is invalid. ") + LineBreak + LineBreak
        + QStringLiteral("Please enter a valid date.") + LineFeed;
}

QString errorRollingOver()
{
    return QStringLiteral("Error Rolling Over this File");
}

QString pastedAmountInvalid(const QString &pasted, int integerDigits, int decimals, bool wholeDollars)
{
    // A long or many-lined clipboard is named by its start.
    constexpr int ShownCharacters = 40;
    // simplified() turns newlines and runs of blanks into single spaces, so a many-lined clipboard
    // shows as one line.
    const QString simplified = pasted.simplified();
    const QString shown
        = simplified.size() > ShownCharacters ? simplified.left(ShownCharacters) + QStringLiteral("...") : simplified;
    QString wanted = QStringLiteral("Please paste an amount of at most %1 digits").arg(integerDigits);
    // With 9 digits and 2 decimals the request reads "Please paste an amount of at most 9 digits
    // and 2 decimals.". With decimals at 0 it reads "... in whole dollars". When wholeDollars is
    // set and decimals is above 0, nothing is added.
    if (decimals == 0)
        wanted += QStringLiteral(" in whole dollars");
    else if (!wholeDollars)
        wanted += QStringLiteral(" and %1 decimals").arg(decimals);
    return QStringLiteral("The text ") + shown + QStringLiteral(" is not an amount this cell can take. ") + LineBreak
        + LineBreak + wanted + QLatin1Char('.') + LineFeed;
}

} // namespace EntryMessage

QString aboutRow(const RowSubject &subject, const QString &message)
{
    QString heading = subject.schedule;
    // A location of 0 is left out, giving "Schedule D-3, row 2:".
    if (subject.location > 0)
        heading += QStringLiteral(", location %1").arg(subject.location);
    heading += QStringLiteral(", row %1:").arg(subject.row);
    return heading + LineBreak + LineBreak + message;
}

void showEntryMessage(Session &session, const QString &text)
{
    // When the session gathers messages, the text is appended to that list and no box is shown.
    if (session.gatheredEntryMessages) {
        session.gatheredEntryMessages->append(text);
        return;
    }
    session.prompter.inform(applicationTitle(), text);
}

void showRowMessage(Session &session, const RowSubject &subject, const QString &text)
{
    showEntryMessage(session, aboutRow(subject, text));
}

} // namespace karno
