/*
 * Keeps, for each client return, the header name each asset field was last read from and the
 * client's category names, in a small line-based text file beside the return. rememberedFrom and
 * rememberedAfter build the record an import leaves. rememberedAssetImportText and
 * parseRememberedAssetImport turn it into "column key=name" and "category ..." lines and back. The
 * read and write functions move that text through a size-bounded read and a durable save.
 * withRememberedColumns applies a kept record to a new list's header.
 */
#include "remembered_import.h"

#include "core/io/bounded_read.h"
#include "core/io/durable_save.h"
#include "core/office/beside_return.h"

#include <QDir>

namespace karno
{

namespace
{

// A few dozen lines; anything far larger is not this file.
constexpr qint64 LargestFileBytes = 64 * 1024;

// Each kept line starts with one of these prefixes; the parser passes over lines that start with
// neither, such as the leading '#' line.
const QString ColumnPrefix = QStringLiteral("column ");
const QString CategoryPrefix = QStringLiteral("category ");

} // namespace

QString rememberedAssetImportPath(const QString &returnPath)
{
    // The return's folder and base name with the ".assetmap" suffix, so each return has exactly
    // one such file.
    return QDir(returnFolder(returnPath)).filePath(returnBaseName(returnPath) + QStringLiteral(".assetmap"));
}

QByteArray rememberedAssetImportText(const RememberedAssetImport &remembered)
{
    QString text = QStringLiteral("# The columns and category names of this client's asset lists.\n");
    for (auto it = remembered.columnNames.begin(); it != remembered.columnNames.end(); ++it)
        text += ColumnPrefix + assetFieldKey(it.key()) + QLatin1Char('=') + it.value() + QLatin1Char('\n');
    for (const CategoryNames::Entry &entry : remembered.categoryNames.entries())
        text += CategoryPrefix + entry.name + QLatin1Char('=') + QString::number(entry.category) + QLatin1Char('\n');
    return text.toUtf8();
}

RememberedAssetImport parseRememberedAssetImport(const QByteArray &bytes)
{
    RememberedAssetImport remembered;
    for (const QString &rawLine : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        // The last '=' ends the key and everything after it is the value; a line with no '=' at
        // all is skipped.
        const qsizetype equals = line.lastIndexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (line.startsWith(ColumnPrefix)) {
            const QString key = line.mid(ColumnPrefix.size(), equals - ColumnPrefix.size()).trimmed();
            const QString name = line.mid(equals + 1).trimmed();
            // A key that names no field, or an empty header name, is passed over while the other
            // lines still load.
            if (const auto field = assetFieldFromKey(key); field && !name.isEmpty())
                remembered.columnNames.insert(*field, name);
        } else if (line.startsWith(CategoryPrefix)) {
            // A category line that parseCategoryNames rejects is dropped; every accepted line is
            // merged into the names read so far.
            const CategoryNamesParse parsed = parseCategoryNames(line.mid(CategoryPrefix.size()));
            if (parsed.error.isEmpty())
                remembered.categoryNames.merge(parsed.names);
        }
    }
    return remembered;
}

RememberedAssetImport readRememberedAssetImport(const QString &returnPath)
{
    const BoundedRead read = readBoundedFile(rememberedAssetImportPath(returnPath), LargestFileBytes);
    // A missing, oversized or unreadable file yields an empty record, so withRememberedColumns
    // leaves the base mapping as it is.
    return read.read() ? parseRememberedAssetImport(read.bytes) : RememberedAssetImport {};
}

bool writeRememberedAssetImport(const QString &returnPath, const RememberedAssetImport &remembered)
{
    return saveDurably(rememberedAssetImportPath(returnPath), rememberedAssetImportText(remembered)).saved();
}

AssetMapping withRememberedColumns(
    const AssetMapping &base, const QStringList &header, const RememberedAssetImport &remembered)
{
    AssetMapping mapping = base;
    for (auto it = remembered.columnNames.begin(); it != remembered.columnNames.end(); ++it) {
        for (int column = 0; column < header.size(); ++column) {
            // Names match after collapsing whitespace and ignoring case, so a header "Fixed  COST"
            // matches a remembered "fixed cost".
            if (header[column].simplified().compare(it.value().simplified(), Qt::CaseInsensitive) != 0)
                continue;
            // The column now fills this field only.
            for (AssetField other : AllAssetFields)
                if (mapping.column(other) == column)
                    mapping.setColumn(other, -1);
            mapping.setColumn(it.key(), column);
            // Only the first header column with the remembered name is taken.
            break;
        }
    }
    return mapping;
}

RememberedAssetImport rememberedFrom(const AssetMapping &mapping, const QStringList &header, const CategoryNames &names)
{
    RememberedAssetImport remembered;
    for (AssetField field : AllAssetFields) {
        // An unmapped field has column -1, for which QStringList::value gives an empty string, so
        // that field is not remembered.
        const QString name = header.value(mapping.column(field)).simplified();
        if (!name.isEmpty())
            remembered.columnNames.insert(field, name);
    }
    remembered.categoryNames = names;
    return remembered;
}

RememberedAssetImport rememberedAfter(const RememberedAssetImport &kept, const AssetMapping &mapping,
    const QStringList &header, const CategoryNames &names)
{
    RememberedAssetImport after = kept;
    const RememberedAssetImport used = rememberedFrom(mapping, header, names);
    // QMap::insert of a map overwrites the kept names of the fields used now; fields this import
    // left unmapped keep their older names.
    after.columnNames.insert(used.columnNames);
    after.categoryNames = used.categoryNames;
    return after;
}

} // namespace karno
