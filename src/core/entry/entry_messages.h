#pragma once

#include <QString>

namespace karno
{

class Session;

// The messages of the entry rules, word for word.
namespace EntryMessage
{
QString scheduleADateInvalid(int month, int year);
QString negativeDepreciation();
QString shortYear();
QString dateInvalid(const QString &dateText);
QString errorRollingOver();
// A pasted text that is no amount a cell of `integerDigits` and `decimals` takes.
QString pastedAmountInvalid(const QString &pasted, int integerDigits, int decimals, bool wholeDollars);
} // namespace EntryMessage

// The schedule row a message is about. The row shown on the screen is not
// always that row (an import checks every row of every location), so each
// row's message names it.
struct RowSubject {
    QString schedule; // "Schedule A", "Schedule D-3", ...
    int location = 0; // 0 for the schedules that belong to no location
    int row = 0;
};

// "Schedule A, location 2, row 5:", a blank line, then `message`.
QString aboutRow(const RowSubject &subject, const QString &message);

// Shows a rule's message in a plain OK box with the application's title.
void showEntryMessage(Session &session, const QString &text);
// The same, naming the row it is about.
void showRowMessage(Session &session, const RowSubject &subject, const QString &text);

} // namespace karno
