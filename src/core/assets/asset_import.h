#pragma once

#include "asset_mapping.h"
#include "sheet_table.h"

namespace karno
{

class Session;
struct ReturnDocument;

enum class AssetImportMode { Append, Replace };

struct AssetImportOptions {
    int location = 1; // 1 to 10
    AssetImportMode mode = AssetImportMode::Append;
    AssetMapping mapping;
    // The category given to every row when no column fills it: 1, 2 or 3, or
    // 0 to leave it empty.
    int defaultCategory = 0;
};

// One row of the asset list as it will land, or why it cannot.
struct PlannedAssetRow {
    int sheetRow = 0; // the row's number in the spreadsheet (the header is 1)
    int targetRow = 0; // the Schedule A row (1 to 200) it lands in; 0 when refused
    QString category;
    QString typeOfProperty;
    QString dateAcquired; // "MM-YYYY"
    QString rate;
    QString originalCost;
    QString refusal; // empty when the row lands

    bool lands() const { return refusal.isEmpty(); }
};

// The preview of an import. Rows of the list with nothing in any mapped
// column are left out.
struct AssetImportPlan {
    int location = 1;
    AssetImportMode mode = AssetImportMode::Append;
    QList<PlannedAssetRow> rows;

    int landingCount() const;
    int refusedCount() const;
};

// Reads every row through the mapping, without touching the return.
AssetImportPlan planAssetImport(const ReturnDocument &doc, const SheetTable &table, const AssetImportOptions &options);

// Writes the rows that land into Schedule A of the plan's location (after
// emptying the location's rows when replacing), computes each row as a typed
// cost would, the location's totals and page 2, and marks the return changed.
void landAssetImport(Session &session, const AssetImportPlan &plan);

// The import cannot be undone, so a return with unsaved edits is refused: the
// message to show, or empty when the import may go on.
QString assetImportRefusal(const Session &session);

// The first Schedule A row after the location's last row holding any text.
int firstFreeScheduleARow(const ReturnDocument &doc, int location);

} // namespace karno
