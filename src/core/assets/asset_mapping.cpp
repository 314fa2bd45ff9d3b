/*
 * Turns a client's asset-list header into an AssetMapping, the column each Schedule A field reads
 * from, either by guessing from header words or by parsing a "COL=FIELD" text. Guessing compares
 * lowercased, blank-collapsed headers against word rules for each field, gives each column to at
 * most one field, and tries the fields in a fixed order so that narrower headings are claimed
 * first. The table overload then checks a guessed Location column against its cells. Parsing names
 * a column by header, letter or number over a base mapping and stops at the first bad pair.
 */
#include "asset_mapping.h"

#include "core/document/return_document.h"

#include <QRegularExpression>

namespace karno
{

namespace
{

struct FieldNames {
    AssetField field;
    const char *key;
    const char *title;
};

// Indexed by the AssetField value in namesOf, so the entries must stay in the enum's order.
constexpr FieldNames Names[] = {
    { AssetField::Category, "category", "Category" },
    { AssetField::TypeOfProperty, "type", "Type of property" },
    { AssetField::DateAcquired, "date", "Date acquired" },
    { AssetField::Rate, "rate", "Depreciation rate" },
    { AssetField::OriginalCost, "cost", "Original cost" },
    { AssetField::Location, "location", "Location" },
    { AssetField::DateDisposed, "disposed", "Date disposed" },
};

const FieldNames &namesOf(AssetField field)
{
    return Names[static_cast<int>(field)];
}

// Lowercases and collapses runs of blanks, so " Date  Acquired" and "date acquired" compare equal;
// every header rule below expects this form.
QString simplified(const QString &name)
{
    return name.toLower().simplified();
}

// Whole-word test: the header is cut at each run of characters other than lowercase letters,
// digits, # and %, so "asset tag" holds the word "tag" but "vintage" does not.
bool hasWord(const QString &h, const char *word)
{
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9#%]+"));
    return h.split(separators, Qt::SkipEmptyParts).contains(QLatin1String(word));
}

// Columns that identify an asset or say where it stands: never its type.
bool namesAnIdentifier(const QString &h)
{
    // A word such as "no" or "#" marks "Item No." or "Asset #" as an identifier; the substring
    // checks after the loop also catch run-together words like "serialnumber".
    for (const char *word : { "tag", "serial", "location", "loc", "id", "no", "number", "#", "code", "barcode" })
        if (hasWord(h, word))
            return true;
    return h.contains(QLatin1String("serial")) || h.contains(QLatin1String("location"));
}

// Header words that name each field; the fields are tried in this order, so
// "Depreciation Rate" is a rate and "Date Acquired" a date before either is
// taken for a type. Headers of computed columns are never a cost. The type of
// property is tried in three steps of preference (`step` 0 to 2).
bool headerNames(AssetField field, const QString &h, int step = 0)
{
    switch (field) {
    case AssetField::DateAcquired:
        // Disposal and sale dates are left for DateDisposed, which guessAssetMapping also tries
        // before this field.
        if (h.contains(QLatin1String("dispos")) || h.contains(QLatin1String("sold")))
            return false;
        return h.contains(QLatin1String("date")) || h.contains(QLatin1String("acquired"))
            || h.contains(QLatin1String("purchased")) || h.contains(QLatin1String("in service")) || hasWord(h, "year");
    case AssetField::Rate:
        return h.contains(QLatin1String("rate")) || h == QLatin1String("%");
    case AssetField::OriginalCost:
        // Headings of derived values are refused, so "Net book value" or "Accumulated cost" is
        // never read as the original cost even though it names a cost.
        if (h.contains(QLatin1String("remaining")) || h.contains(QLatin1String("accum"))
            || h.contains(QLatin1String("net")) || h.contains(QLatin1String("book value"))
            || h.contains(QLatin1String("sale")))
            return false;
        return h.contains(QLatin1String("cost")) || h.contains(QLatin1String("amount"))
            || h.contains(QLatin1String("price")) || h.contains(QLatin1String("basis"));
    case AssetField::Category:
        return h == QLatin1String("cat") || h == QLatin1String("cat.") || h.contains(QLatin1String("category"));
    case AssetField::DateDisposed:
        return (h.contains(QLatin1String("dispos"))
                   && (h.contains(QLatin1String("date")) || h.contains(QLatin1String("disposed"))))
            || h.contains(QLatin1String("date sold")) || h == QLatin1String("sold");
    case AssetField::Location:
        return h == QLatin1String("location") || h == QLatin1String("loc") || h == QLatin1String("loc.")
            || h == QLatin1String("location no.") || h == QLatin1String("location number");
    case AssetField::TypeOfProperty:
        // Identifiers are refused at every step, so "Asset Tag" never becomes the type, even at
        // step 2 where "asset" would match.
        if (namesAnIdentifier(h))
            return false;
        if (step == 0)
            return h.contains(QLatin1String("description"));
        if (step == 1)
            return h.contains(QLatin1String("type")) || h.contains(QLatin1String("property"));
        return h.contains(QLatin1String("asset")) || h.contains(QLatin1String("item"));
    }
    return false;
}

std::optional<int> columnFromLetters(const QString &text)
{
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{1,3}$"));
    if (!letters.match(text).hasMatch())
        return std::nullopt;
    // Reads the letters as a base-26 number with A as 1: "C" gives 3 and "AA" gives 27, less one
    // for the 0-based index, so 2 and 26.
    int column = 0;
    for (QChar c : text.toUpper())
        column = column * 26 + (c.unicode() - 'A' + 1);
    return column - 1;
}

std::optional<int> findColumn(const QString &name, const QStringList &header)
{
    // A header name wins over letters and numbers, so a column headed "ID" is found by name before
    // "ID" could be read as column letters.
    for (int i = 0; i < header.size(); ++i)
        if (simplified(header[i]) == simplified(name))
            return i;
    if (const auto column = columnFromLetters(name))
        return column;
    bool ok = false;
    const int number = name.toInt(&ok);
    // A 1-based column number: "3" is index 2; 0 and negative numbers fall through to the failure.
    if (ok && number >= 1)
        return number - 1;
    return std::nullopt;
}

} // namespace

QString assetFieldKey(AssetField field)
{
    return QLatin1String(namesOf(field).key);
}

QString assetFieldTitle(AssetField field)
{
    return QLatin1String(namesOf(field).title);
}

std::optional<AssetField> assetFieldFromKey(const QString &key)
{
    const QString wanted = simplified(key);
    // Either the short key or the title, in any case and spacing, names the field: "type" and
    // "Type of Property" both give TypeOfProperty.
    for (const FieldNames &names : Names)
        if (wanted == QLatin1String(names.key) || wanted == simplified(QLatin1String(names.title)))
            return names.field;
    return std::nullopt;
}

AssetMapping guessAssetMapping(const QStringList &header)
{
    AssetMapping mapping;
    // Marks the columns already given to a field, so that no column fills two.
    QList<bool> taken(header.size(), false);
    // Gives `field` the leftmost free column whose header matches at `step`, and reports whether
    // one was found.
    auto take = [&](AssetField field, int step) {
        for (int column = 0; column < header.size(); ++column) {
            if (!taken[column] && headerNames(field, simplified(header[column]), step)) {
                mapping.setColumn(field, column);
                taken[column] = true;
                return true;
            }
        }
        return false;
    };
    // Disposal dates are claimed before acquisition dates so that "Date disposed" is not taken as
    // the date acquired; all of these come before the type of property, whose rules are loosest.
    for (AssetField field : { AssetField::DateDisposed, AssetField::DateAcquired, AssetField::Rate,
             AssetField::OriginalCost, AssetField::Category, AssetField::Location })
        take(field, 0);
    // Stops at the first step that finds a column: with headers "Asset", "Description" and "Type",
    // step 0 picks "Description" and the other two stay free.
    for (int step = 0; step <= 2 && !take(AssetField::TypeOfProperty, step); ++step) { }
    return mapping;
}

AssetMapping guessAssetMapping(const SheetTable &table)
{
    AssetMapping mapping = guessAssetMapping(table.header);
    const int column = mapping.column(AssetField::Location);
    if (column < 0)
        return mapping;
    // One cell that is neither empty nor a whole number from 1 to LocationCount drops the whole
    // column; the column then stays unused rather than going to another field.
    for (int row = 0; row < table.rows.size(); ++row) {
        const QString text = table.cell(row, column).text;
        // An empty cell passes without being parsed.
        bool ok = text.isEmpty();
        const int location = ok ? 0 : text.toInt(&ok);
        if (!ok || (!text.isEmpty() && (location < 1 || location > LocationCount))) {
            mapping.setColumn(AssetField::Location, -1);
            break;
        }
    }
    return mapping;
}

MappingParse parseAssetMapping(const QString &text, const QStringList &header, const AssetMapping &base)
{
    MappingParse result { base, {} };
    // Empty pieces between commas are skipped; a header name that holds a comma cannot be named
    // here.
    for (const QString &pair : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The last "=" splits the pair, so a column name may itself contain "=" while the field
        // name cannot.
        const qsizetype equals = pair.lastIndexOf(QLatin1Char('='));
        // The first bad pair returns the error along with whatever earlier pairs already set; a
        // later pair for the same field overrides an earlier one.
        if (equals < 0) {
            result.error = QStringLiteral("\"") + pair + QStringLiteral("\" is not COL=FIELD");
            return result;
        }
        const QString columnName = pair.left(equals).trimmed();
        const QString fieldName = pair.mid(equals + 1).trimmed();
        const auto field = assetFieldFromKey(fieldName);
        if (!field) {
            result.error = QStringLiteral("\"") + fieldName
                + QStringLiteral("\" is not a field (category, type, date, rate, cost, location or disposed)");
            return result;
        }
        const auto column = findColumn(columnName, header);
        if (!column) {
            result.error = QStringLiteral("the sheet has no column \"") + columnName + QStringLiteral("\"");
            return result;
        }
        result.mapping.setColumn(*field, *column);
    }
    return result;
}

QString columnLetter(int column)
{
    QString letters;
    // The inverse of columnFromLetters, with no zero digit: column 26 gives n 27, whose last
    // letter is A, and the remaining n 1 gives another A, so "AA".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar('A' + (n - 1) % 26));
    return letters;
}

} // namespace karno
