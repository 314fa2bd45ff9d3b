#pragma once

#include "asset_mapping.h"
#include "category_names.h"
#include "sheet_table.h"

namespace karno
{

class Session;
struct ReturnDocument;

enum class AssetImportMode { Append, Replace };

struct AssetImportOptions {
    // The location of rows no Location column routes: 1 to 10, or 0 when
    // none was given.
    int location = 1;
    AssetImportMode mode = AssetImportMode::Append;
    // Appending was asked for in so many words: rows already in the location
    // are imported again rather than taken for a repeated import.
    bool appendRepeats = false;
    AssetMapping mapping;
    // The category given to every row whose category no column fills: 1, 2
    // or 3, or 0 for none.
    int defaultCategory = 0;
    // Names a category column may hold in place of 1, 2 or 3.
    CategoryNames categoryNames;
    // The month (1 to 12) of a date that gives only the year; 0 refuses such
    // a date.
    int yearOnlyMonth = 0;
};

// One row of the asset list as it will land, or why it cannot. A row with a
// date disposed is a disposal: it lands in Schedule C, with whole dates and a
// cost in whole dollars, and has no category or rate.
struct PlannedAssetRow {
    int sheetRow = 0; // the row's number in the spreadsheet
    int location = 0; // the location it lands in
    bool disposal = false;
    int targetRow = 0; // the Schedule A row (1 to 200) or C row (1 to 30) it lands in; 0 when refused
    QString category;
    QString typeOfProperty;
    QString dateAcquired; // "MM-YYYY", a disposal's "MM-DD-YYYY"
    QString rate;
    QString originalCost;
    QString dateDisposed; // "MM-DD-YYYY"
    QString refusal; // empty when the row lands

    bool lands() const { return refusal.isEmpty(); }
};

// The preview of an import. Rows of the list with nothing in any mapped
// column are left out.
struct AssetImportPlan {
    int location = 1;
    AssetImportMode mode = AssetImportMode::Append;
    QList<PlannedAssetRow> rows;
    // No column gives the category and no category was chosen for the rows
    // that land in Schedule A.
    bool categoryMissing = false;
    // Landing rows equal to a row their location already holds (the cells
    // read from the list), when appending.
    int repeatedCount = 0;
    bool appendRepeats = false;

    int landingCount() const;
    int refusedCount() const;
    int disposalCount() const; // of the landing rows
    // The locations rows land in, in order.
    QList<int> landingLocations() const;
    // The same as text: "2, 5".
    QString landingLocationNumbers() const;
    // Why nothing may be imported whatever the rows: the category is missing,
    // or the rows are already there and appending them again was not asked
    // for. Empty when the import may go on.
    QString refusal() const;
    bool refusedAsRepeat() const { return !categoryMissing && repeatedCount > 0 && !appendRepeats; }
};

// Reads every row through the mapping, without touching the return.
AssetImportPlan planAssetImport(const ReturnDocument &doc, const SheetTable &table, const AssetImportOptions &options);

// Writes the rows that land into Schedule A or C of their locations (after
// emptying those locations' rows of that schedule when replacing), computes
// each Schedule A row as a typed cost would, the locations' totals and page 2,
// and marks the return changed.
void landAssetImport(Session &session, const AssetImportPlan &plan);

// The refusal of a row whose date gives only the year (the month can be
// given for the whole list).
QString yearOnlyRefusal();

} // namespace karno
