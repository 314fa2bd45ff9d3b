/*
 * Reads one worksheet of an XLSX archive with QuaZip and QXmlStreamReader into a SheetTable.
 * readWorkbook takes the sheet names, relation ids and the date1904 flag from xl/workbook.xml, and
 * each relation's part name from the workbook relations. readXlsxSheet then picks the sheet, loads
 * the shared strings and the sheet part, and readWorksheet walks the rows and cells, resolving
 * each cell by its type attribute. Every part passes through readPart's byte limit, and row
 * numbers, columns and shared strings are bounded too. Each failure becomes a reason phrase in the
 * result's error.
 */
#include "xlsx_sheet.h"

#include <QHash>
#include <QMap>
#include <QXmlStreamReader>
#include <optional>
#include <quazip.h>
#include <quazipfile.h>

namespace karno
{

namespace
{

// Limits far above a real asset register, far below what would hurt.
constexpr qint64 LargestPartBytes = 32 * 1024 * 1024;
// A row number above this refuses the whole sheet.
constexpr int LargestRowNumber = 100000;
// Cells at this column index or beyond are dropped, not refused.
constexpr int LargestColumnCount = 256;
constexpr int LargestSharedStringCount = 1000000;

// Error texts here are predicates without a subject, such as "is damaged (...)".
const QString TooLarge = QStringLiteral("is larger than an asset list can be");

struct PartRead {
    QByteArray bytes;
    QString error;
};

// One part of the archive, read up to the limit whatever its header claims.
PartRead readPart(QuaZip &zip, const QString &name, bool required = true)
{
    // Part names are looked up ignoring case; an optional part that is absent yields empty bytes
    // and no error.
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive)) {
        if (required)
            return { {}, QStringLiteral("is not an XLSX workbook (") + name + QStringLiteral(" is missing)") };
        return {};
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return { {}, QStringLiteral("is not an XLSX workbook (") + name + QStringLiteral(" cannot be unpacked)") };
    PartRead part;
    char buffer[65536];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0) {
            part.error = QStringLiteral("is damaged (") + name + QStringLiteral(" cannot be unpacked)");
            break;
        }
        if (got == 0)
            break;
        // Checked before appending, so the bytes never exceed LargestPartBytes, whatever size the
        // archive entry declares.
        if (part.bytes.size() + got > LargestPartBytes) {
            part.error = TooLarge;
            break;
        }
        part.bytes.append(buffer, got);
    }
    file.close();
    // Once closed, QuaZipFile reports a failed check of the unpacked data through its zip error.
    if (part.error.isEmpty() && file.getZipError() != UNZ_OK)
        part.error = QStringLiteral("is damaged (") + name + QStringLiteral(" fails its check)");
    // On any error the bytes are cleared, so no caller sees a partial part.
    if (!part.error.isEmpty())
        part.bytes.clear();
    return part;
}

QString xmlError(const QString &part)
{
    return QStringLiteral("is damaged (") + part + QStringLiteral(" is not readable XML)");
}

// The text of an element with runs (<si>, <is>): every <t> inside it, the
// phonetic guides left out. The reader stands on the element's start.
QString elementText(QXmlStreamReader &xml)
{
    QString text;
    // Depth counts the open elements below the starting one; the loop ends at the starting
    // element's own end tag. A <t> or <rPh> is consumed through its end tag, so neither changes
    // the depth.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("t"))
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (xml.name() == QLatin1String("rPh"))
                xml.skipCurrentElement();
            else
                ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

struct SharedStrings {
    QStringList strings;
    QString error;
};

SharedStrings readSharedStrings(const QByteArray &bytes)
{
    SharedStrings result;
    // The optional part was absent, so readPart gave empty bytes.
    if (bytes.isEmpty())
        return result; // a workbook without text cells has no shared strings
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            // Checked before adding, so at most LargestSharedStringCount strings are kept.
            if (result.strings.size() >= LargestSharedStringCount) {
                result.error = TooLarge;
                return result;
            }
            // A string's place in this list is the index that cells of type "s" name.
            result.strings << elementText(xml);
        }
    }
    if (xml.hasError())
        result.error = xmlError(QStringLiteral("xl/sharedStrings.xml"));
    return result;
}

struct SheetEntry {
    QString name;
    QString relationId;
};

struct WorkbookPart {
    QList<SheetEntry> sheets;
    bool dates1904 = false;
};

WorkbookPart readWorkbookSheets(const QByteArray &bytes, QString &error)
{
    WorkbookPart workbook;
    QList<SheetEntry> &sheets = workbook.sheets;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("workbookPr")) {
            // Only "1" or "true" selects 1904; an absent or other value keeps 1900 counting.
            const auto flag = xml.attributes().value(QLatin1String("date1904"));
            workbook.dates1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
        } else if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            SheetEntry entry;
            entry.name = xml.attributes().value(QLatin1String("name")).toString();
            // QXmlStreamAttribute::name is the local name, so the relation id is found under its
            // namespace prefix ("r:id").
            for (const auto &attribute : xml.attributes())
                if (attribute.name() == QLatin1String("id"))
                    entry.relationId = attribute.value().toString();
            sheets << entry;
        }
    }
    if (xml.hasError())
        error = xmlError(QStringLiteral("xl/workbook.xml"));
    else if (sheets.isEmpty())
        error = QStringLiteral("holds no sheet");
    return workbook;
}

// Relation id to the part's name inside the archive.
QHash<QString, QString> readRelations(const QByteArray &bytes)
{
    QHash<QString, QString> targets;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            QString target = xml.attributes().value(QLatin1String("Target")).toString();
            // A target with a leading '/' is taken from the archive root; any other is relative to
            // xl/, so "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
            if (target.startsWith(QLatin1Char('/')))
                target = target.mid(1);
            else
                target = QStringLiteral("xl/") + target;
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), target);
        }
    }
    return targets;
}

// "C12" gives column 2 (from 0); nothing when the reference holds no letters.
std::optional<int> referenceColumn(QStringView reference)
{
    int column = 0;
    int letters = 0;
    for (QChar c : reference) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            // Letters count in base 26 from A=1: "AB7" gives 1*26+2 = 28, then 27 from 0.
            column = column * 26 + (c.unicode() - 'A' + 1);
            // More than three letters exceeds any column reference and counts as no reference.
            if (++letters > 3)
                return std::nullopt;
        } else {
            // Reading stops at the first non-letter, the row digits.
            break;
        }
    }
    if (letters == 0)
        return std::nullopt;
    // Back to counting from 0: "C12" gives 3, so column 2.
    return column - 1;
}

struct CellRead {
    int column = -1;
    SheetCell cell;
};

CellRead readCell(QXmlStreamReader &xml, int nextColumn, const QStringList &shared, QString &error)
{
    CellRead read;
    const QString type = xml.attributes().value(QLatin1String("t")).toString();
    const auto column = referenceColumn(xml.attributes().value(QLatin1String("r")));
    // A cell without a readable reference takes the column after the previous cell of its row.
    read.column = column ? *column : nextColumn;
    QString value;
    // Walks the cell's child elements up to its end tag; a formula (<f>) is skipped, so only its
    // cached <v> value is kept.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("v"))
            value = xml.readElementText();
        else if (xml.name() == QLatin1String("is"))
            value = elementText(xml);
        else
            xml.skipCurrentElement();
    }
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        // Only the error is set; readWorksheet stops before the next row and returns it.
        if (!ok || index < 0 || index >= shared.size())
            error = QStringLiteral("is damaged (a cell names a shared string that is not there)");
        else
            read.cell.text = shared[index];
    } else if (type == QLatin1String("b")) {
        read.cell.text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (type.isEmpty() || type == QLatin1String("n")) {
        read.cell.text = value;
        // A number cell is flagged only when it holds a value; an empty one stays empty text and
        // is not stored.
        read.cell.number = !value.isEmpty();
    } else {
        read.cell.text = value; // str, inlineStr, e
    }
    return read;
}

SheetReadResult readWorksheet(const QByteArray &bytes, const QStringList &shared, const QString &partName)
{
    SheetReadResult result;
    // The map keeps rows ordered by number even when the XML lists them out of order; a repeated
    // row number replaces the earlier row.
    QMap<int, QList<SheetCell>> rows; // by row number from 1
    QXmlStreamReader xml(bytes);
    int nextRow = 1;
    while (!xml.atEnd() && result.error.isEmpty()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("row"))
            continue;
        bool ok = false;
        // A row without a readable number follows the previous row.
        int number = xml.attributes().value(QLatin1String("r")).toInt(&ok);
        if (!ok)
            number = nextRow;
        if (number < 1 || number > LargestRowNumber) {
            result.error = TooLarge;
            break;
        }
        nextRow = number + 1;
        QList<SheetCell> cells;
        int nextColumn = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("c")) {
                xml.skipCurrentElement();
                continue;
            }
            const CellRead read = readCell(xml, nextColumn, shared, result.error);
            // The next column follows this cell even when the cell itself is not stored.
            nextColumn = read.column + 1;
            // Empty cells are not stored; the resize below pads any gap before a stored cell with
            // empty cells.
            if (read.column >= LargestColumnCount || read.cell.text.isEmpty())
                continue;
            if (cells.size() <= read.column)
                cells.resize(read.column + 1);
            cells[read.column] = read.cell;
        }
        // A row with no stored cells still enters the map as an empty row.
        rows.insert(number, cells);
    }
    if (result.error.isEmpty() && xml.hasError())
        result.error = xmlError(partName);
    if (!result.error.isEmpty())
        return result;
    // The sheet part had no row element at all.
    if (rows.isEmpty()) {
        result.error = QStringLiteral("holds an empty sheet");
        return result;
    }
    // Rows keep their numbers, so a gap in the sheet becomes empty rows.
    QList<QList<SheetCell>> dense;
    // Rows from first to last number, with empty rows in the gaps: rows 3 and 5 give three rows,
    // the middle one empty, starting at sheet row 3.
    for (int number = rows.firstKey(); number <= rows.lastKey(); ++number)
        dense << rows.value(number);
    result.table = tableWithHeaderFound(dense, rows.firstKey());
    return result;
}

struct OpenedWorkbook {
    QList<SheetEntry> sheets;
    bool dates1904 = false;
    QHash<QString, QString> relations;
    QString error;
};

OpenedWorkbook readWorkbook(QuaZip &zip)
{
    OpenedWorkbook workbook;
    const PartRead book = readPart(zip, QStringLiteral("xl/workbook.xml"));
    if (!book.error.isEmpty()) {
        workbook.error = book.error;
        return workbook;
    }
    const WorkbookPart part = readWorkbookSheets(book.bytes, workbook.error);
    workbook.sheets = part.sheets;
    workbook.dates1904 = part.dates1904;
    const PartRead relations = readPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"));
    // A relations error is reported only when the workbook part had none; the relations are still
    // parsed, empty bytes giving an empty map.
    if (workbook.error.isEmpty() && !relations.error.isEmpty())
        workbook.error = relations.error;
    workbook.relations = readRelations(relations.bytes);
    return workbook;
}

QString notAWorkbook()
{
    return QStringLiteral("is not an XLSX workbook");
}

} // namespace

XlsxSheetNames readXlsxSheetNames(const QString &path)
{
    QuaZip zip(path);
    // A file that is no zip archive fails to open here.
    if (!zip.open(QuaZip::mdUnzip))
        return { {}, notAWorkbook() };
    const OpenedWorkbook workbook = readWorkbook(zip);
    XlsxSheetNames result;
    // The error is passed on together with whatever sheet names were read.
    result.error = workbook.error;
    for (const SheetEntry &sheet : workbook.sheets)
        result.names << sheet.name;
    return result;
}

SheetReadResult readXlsxSheet(const QString &path, const QString &sheetName)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return { {}, notAWorkbook() };
    const OpenedWorkbook workbook = readWorkbook(zip);
    if (!workbook.error.isEmpty())
        return { {}, workbook.error };

    // readWorkbook returned no error, so the sheet list is not empty.
    const SheetEntry *chosen = &workbook.sheets.first();
    if (!sheetName.isEmpty()) {
        chosen = nullptr;
        // The loop does not stop at a match, so when names repeat the last sheet with that name is
        // chosen.
        for (const SheetEntry &sheet : workbook.sheets)
            if (sheet.name == sheetName)
                chosen = &sheet;
        if (!chosen)
            return { {}, QStringLiteral("has no sheet named \"") + sheetName + QStringLiteral("\"") };
    }
    // An id the relations lack gives an empty name, reported as a sheet without a part.
    const QString partName = workbook.relations.value(chosen->relationId);
    if (partName.isEmpty())
        return { {}, QStringLiteral("is damaged (the sheet \"") + chosen->name + QStringLiteral("\" has no part)") };

    // A workbook without text cells has no shared strings part, so it is read as optional.
    const PartRead sharedPart = readPart(zip, QStringLiteral("xl/sharedStrings.xml"), false);
    if (!sharedPart.error.isEmpty())
        return { {}, sharedPart.error };
    const SharedStrings shared = readSharedStrings(sharedPart.bytes);
    if (!shared.error.isEmpty())
        return { {}, shared.error };

    const PartRead sheetPart = readPart(zip, partName);
    if (!sheetPart.error.isEmpty())
        return { {}, sheetPart.error };
    SheetReadResult read = readWorksheet(sheetPart.bytes, shared.strings, partName);
    read.table.dates1904 = workbook.dates1904;
    return read;
}

} // namespace karno
