/*
 * Turns what is typed or pasted into a grid cell into the text the return keeps, and turns a kept
 * text back into what an editor starts with. storedCellText is the common path: by column kind it
 * picks the quote swap for text, the digit check for dates and typedAmountText for amounts.
 * amountInputAcceptable checks a partly typed amount against the column's digit counts and sign.
 * pastedCellText normalises a pasted value, checks it where it is an amount, and stores it through
 * storedCellText. dateInputMask turns the same date pattern into a line edit's mask.
 */
#include "cell_entry.h"

#include "core/document/amounts.h"
#include "table_description.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace karno
{

QString withoutDoubleQuotes(const QString &text)
{
    if (!text.contains(QLatin1Char('"')))
        return text;
    QString copy = text;
    copy.replace(QLatin1Char('"'), QLatin1Char('\''));
    return copy;
}

QString typedAmountText(const QString &typed, int decimals, bool thousandsSeparators, int integerDigits)
{
    QString plain = typed.trimmed();
    // Commas are dropped before reading, so "1,234.5" reads as 1234.5.
    plain.remove(QLatin1Char(','));
    const std::optional<double> amount = amountValue(plain);
    if (!amount)
        return QString();
    double value = *amount;
    if (integerDigits > 0) {
        // With 9 integer digits and 2 decimals the largest is 10^9 − 0.01 = 999999999.99; with 0
        // decimals it is 999999999.
        const double largest = std::pow(10.0, integerDigits) - std::pow(10.0, -decimals);
        value = std::clamp(value, -largest, largest);
    }
    // Any decimal count other than 0 goes to a two-decimal formatter.
    if (decimals == 0)
        return formatWholeDollars(value);
    return thousandsSeparators ? formatTwoDecimals(value) : formatTwoDecimalsPlain(value);
}

QString typedDateText(const QString &shown)
{
    // A masked date keeps its blank places even when nothing was typed, so only a digit tells an
    // entry from an empty cell.
    const bool anyDigit = std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); });
    return anyDigit ? shown : QString();
}

QString storedCellText(const TableColumn &column, const QString &typed)
{
    switch (column.kind) {
    case ColumnKind::Text: {
        const QString text = withoutDoubleQuotes(typed);
        // A maxLength of 0 or less means no limit.
        return column.maxLength > 0 ? text.left(column.maxLength) : text;
    }
    case ColumnKind::Date:
        return typedDateText(typed);
    case ColumnKind::Amount:
        break;
    }
    // wholeDollars outranks the column's decimals, separators and digit limit: only 0 decimals are
    // passed, so the defaults apply (separators on, no clamp).
    if (column.wholeDollars)
        return typedAmountText(typed, 0);
    return typedAmountText(typed, column.decimals, column.thousandsSeparators, column.integerDigits);
}

QString editorCellText(const TableColumn &column, const QString &stored)
{
    QString text = stored;
    if (column.kind == ColumnKind::Amount)
        text.remove(QLatin1Char(','));
    else if (column.kind == ColumnKind::Date)
        text.replace(column.dateBlank, QLatin1Char(' '));
    return text;
}

bool amountInputAcceptable(const TableColumn &column, const QString &typed)
{
    qsizetype position = 0;
    // A minus is skipped only where negatives are allowed; otherwise it fails the digit test
    // below.
    if (column.negativeAllowed && typed.startsWith(QLatin1Char('-')))
        position = 1;
    int integerDigits = 0;
    // The scan stops at the first period; commas before it are skipped and are not counted. With 9
    // integer digits, "1,234,567,890" has 10 and is refused.
    for (; position < typed.size() && typed[position] != QLatin1Char('.'); ++position) {
        if (typed[position] == QLatin1Char(','))
            continue;
        if (!typed[position].isDigit() || ++integerDigits > column.integerDigits)
            return false;
    }
    // Without a period the integer part alone is enough, so an empty text or a lone minus passes
    // as partial typing.
    if (position == typed.size())
        return true;
    if (column.decimals == 0)
        return false;
    // Everything after the first period must be digits, no more of them than the column's
    // decimals; "12." passes.
    const QString decimals = typed.mid(position + 1);
    return decimals.size() <= column.decimals
        && std::all_of(decimals.begin(), decimals.end(), [](QChar c) { return c.isDigit(); });
}

namespace
{

std::optional<QString> pastedAmount(const TableColumn &column, const QString &pasted)
{
    QString plain = pasted.trimmed();
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative)
        plain.remove(0, 1);
    if (plain.startsWith(QLatin1Char('$')))
        plain.remove(0, 1);
    plain.remove(QLatin1Char(','));
    if (negative)
        plain.prepend(QLatin1Char('-'));
    if (!amountInputAcceptable(column, plain))
        return std::nullopt;
    const QString stored = storedCellText(column, plain);
    // An accepted text can still be unreadable as an amount (an empty paste, a lone "-"), which
    // stores as empty and is refused.
    if (stored.isEmpty())
        return std::nullopt;
    return stored;
}

// The digit groups of a date pattern ("99-9999" gives 2 and 4).
QList<int> patternGroups(const QString &pattern)
{
    QList<int> groups;
    int run = 0;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('9')) {
            ++run;
        } else if (run > 0) {
            groups.append(run);
            run = 0;
        }
    }
    if (run > 0)
        groups.append(run);
    return groups;
}

// A date written with separators, as a spreadsheet copies it: "3-2016",
// "03/2016", or a whole date "7/1/2016" for a month-and-year cell. Each part
// is padded to its place; nothing when the parts do not fit the pattern.
std::optional<QString> pastedDateParts(const TableColumn &column, QStringList parts)
{
    const QList<int> groups = patternGroups(column.datePattern);
    // Month, day and year into a month-and-year cell: the day is dropped.
    if (groups.size() == 2 && parts.size() == 3)
        parts.removeAt(1);
    if (parts.size() != groups.size())
        return std::nullopt;
    QString digits;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // A month or day may come without its leading zero; a year comes whole.
        if (part.isEmpty() || part.size() > groups.at(i) || (part.size() < groups.at(i) && groups.at(i) > 2))
            return std::nullopt;
        digits += QString(groups.at(i) - part.size(), QLatin1Char('0')) + part;
    }
    QString shown = column.datePattern;
    qsizetype next = 0;
    for (QChar &place : shown)
        if (place == QLatin1Char('9'))
            place = digits.at(next++);
    return shown;
}

std::optional<QString> pastedDate(const TableColumn &column, const QString &pasted)
{
    QString digits;
    // The list starts with one empty part, so a leading separator or two in a row leave an empty
    // part, which pastedDateParts refuses.
    QStringList parts(QString {});
    for (const QChar c : pasted.trimmed()) {
        if (c.isDigit()) {
            digits.append(c);
            parts.last().append(c);
        } else if (c == QLatin1Char('-') || c == QLatin1Char('/')) {
            parts.append(QString());
        } else {
            return std::nullopt;
        }
    }
    if (parts.size() > 1)
        return pastedDateParts(column, parts);
    // Without separators the digits must fill every digit place exactly: "072017" into "99-9999"
    // gives "07-2017", while five or seven digits give nothing.
    QString shown = column.datePattern;
    qsizetype next = 0;
    for (QChar &place : shown) {
        if (place != QLatin1Char('9'))
            continue;
        if (next == digits.size())
            return std::nullopt;
        place = digits.at(next++);
    }
    if (next != digits.size())
        return std::nullopt;
    return shown;
}

} // namespace

std::optional<QString> pastedCellText(const TableColumn &column, const QString &pasted)
{
    switch (column.kind) {
    case ColumnKind::Amount:
        return pastedAmount(column, pasted);
    case ColumnKind::Date:
        return pastedDate(column, pasted);
    case ColumnKind::Text:
        break;
    }
    // Only the first line is kept; the rest is dropped before the quote swap and the length limit.
    const auto lineEnd = std::find_if(
        pasted.begin(), pasted.end(), [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); });
    return storedCellText(column, QString(pasted.begin(), lineEnd - pasted.begin()));
}

QString dateInputMask(const TableColumn &column)
{
    QString mask = column.datePattern;
    // In a Qt input mask "9" is a required digit and "0" an optional one, so every digit place may
    // be left blank; the text after ";" is the blank character.
    mask.replace(QLatin1Char('9'), QLatin1Char('0'));
    return mask + QLatin1Char(';') + column.dateBlank;
}

} // namespace karno
