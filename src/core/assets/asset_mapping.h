#pragma once

#include "sheet_table.h"

#include <array>
#include <optional>

namespace karno
{

// The Schedule A entries a column of an asset list can fill.
// Location routes a row to one of the return's locations; a row with a date
// disposed goes to Schedule C.
enum class AssetField { Category, TypeOfProperty, DateAcquired, Rate, OriginalCost, Location, DateDisposed };
constexpr int AssetFieldCount = 7;
constexpr std::array<AssetField, AssetFieldCount> AllAssetFields { AssetField::Category, AssetField::TypeOfProperty,
    AssetField::DateAcquired, AssetField::Rate, AssetField::OriginalCost, AssetField::Location,
    AssetField::DateDisposed };

// The name a field has on a --map option and in the settings: "category",
// "type", "date", "rate", "cost", "location", "disposed".
QString assetFieldKey(AssetField field);
// The name the preparer sees: "Category", "Type of property", ...
QString assetFieldTitle(AssetField field);
std::optional<AssetField> assetFieldFromKey(const QString &key);

// Which column (from 0) fills each field; -1 leaves the field empty.
struct AssetMapping {
    std::array<int, AssetFieldCount> columns { -1, -1, -1, -1, -1, -1, -1 };

    int column(AssetField field) const { return columns[static_cast<int>(field)]; }
    void setColumn(AssetField field, int column) { columns[static_cast<int>(field)] = column; }
    bool operator==(const AssetMapping &) const = default;
};

// A mapping guessed from the header names ("Date Acquired", "Original Cost",
// "Rate %", "Description" ...); each column fills at most one field. The type
// of property prefers a description; a tag, serial number or location column
// is never taken for it.
AssetMapping guessAssetMapping(const QStringList &header);

// The same for a read table; a "Location" column is taken only when each of
// its cells is empty or a location number from 1 to 10.
AssetMapping guessAssetMapping(const SheetTable &table);

// A mapping written as "COL=FIELD,..." where COL is a header name, a column
// letter or a column number from 1. Fields not named keep `base`'s column.
struct MappingParse {
    AssetMapping mapping;
    QString error;
};
MappingParse parseAssetMapping(const QString &text, const QStringList &header, const AssetMapping &base);

// The column's letter as a spreadsheet shows it: 0 is "A", 26 is "AA".
QString columnLetter(int column);

} // namespace karno
