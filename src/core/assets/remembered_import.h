#pragma once

#include "asset_mapping.h"
#include "category_names.h"

#include <QMap>

namespace karno
{

// What an asset import of a client remembers for the next list of the same
// client: the header name each field was read from, and the category names.
// It is kept in a small text file beside the client's return.
struct RememberedAssetImport {
    QMap<AssetField, QString> columnNames;
    CategoryNames categoryNames;

    bool operator==(const RememberedAssetImport &) const = default;
};

// "ACME.assetmap" beside "ACME.D19".
QString rememberedAssetImportPath(const QString &returnPath);

// What the file beside the return holds; nothing when there is none or it
// cannot be read.
RememberedAssetImport readRememberedAssetImport(const QString &returnPath);

// Writes the file beside the return, whole or not at all; false when it could
// not be written.
bool writeRememberedAssetImport(const QString &returnPath, const RememberedAssetImport &remembered);

// The file's text, and back.
QByteArray rememberedAssetImportText(const RememberedAssetImport &remembered);
RememberedAssetImport parseRememberedAssetImport(const QByteArray &text);

// `base` with each remembered field read from the column of that name, when
// the header has it.
AssetMapping withRememberedColumns(
    const AssetMapping &base, const QStringList &header, const RememberedAssetImport &remembered);

// What an import with `mapping` and `names` leaves to remember.
RememberedAssetImport rememberedFrom(
    const AssetMapping &mapping, const QStringList &header, const CategoryNames &names);

// What is remembered after that import, when `kept` was before: the columns
// used added to the kept ones, the category names replaced.
RememberedAssetImport rememberedAfter(const RememberedAssetImport &kept, const AssetMapping &mapping,
    const QStringList &header, const CategoryNames &names);

} // namespace karno
