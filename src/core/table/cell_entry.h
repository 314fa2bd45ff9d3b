#pragma once

#include <QString>
#include <optional>

namespace karno
{

struct TableColumn;

// How an entry typed into a grid cell is kept in the return.

// A text as the return keeps it: a double quote would end the value early in
// the saved file, so it becomes an apostrophe.
QString withoutDoubleQuotes(const QString &text);

// An amount: whole dollars when the cell holds no decimals, otherwise two
// decimals, with thousands separators unless `thousandsSeparators` is false.
// With `integerDigits` above 0 the amount is held to the largest the cell can
// show. Empty for an empty or unreadable entry.
QString typedAmountText(const QString &typed, int decimals, bool thousandsSeparators = true, int integerDigits = 0);

// A date shown through its pattern ("07-2017", "__-____"): empty when no digit
// was typed, otherwise the text as shown.
QString typedDateText(const QString &shown);

// The text a cell of `column` keeps for its editor's text (for a date, the
// text as shown, blanks included): a double quote of a text becomes an
// apostrophe, an amount is formatted, a date with no digit is empty.
QString storedCellText(const TableColumn &column, const QString &typed);

// What an editor starts with for a kept text: an amount without its
// thousands separators, a date with its blanks as spaces.
QString editorCellText(const TableColumn &column, const QString &stored);

// Whether a partly typed amount fits the column (digits, decimals, sign).
bool amountInputAcceptable(const TableColumn &column, const QString &typed);

// What a cell of `column` keeps for a pasted text, or nothing when the text
// is no entry for it. An amount may carry thousands separators and a leading
// dollar sign ("$12,345.67"), but must fit the cell as if typed; a date needs
// every digit place, with or without its dashes; a text keeps its first line.
std::optional<QString> pastedCellText(const TableColumn &column, const QString &pasted);

// A date pattern ("99-9999") as a line edit's input mask with its blank.
QString dateInputMask(const TableColumn &column);

} // namespace karno
