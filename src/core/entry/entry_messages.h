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

// Shows a rule's message in a plain OK box with the application's title.
void showEntryMessage(Session &session, const QString &text);

} // namespace karno
