/*
 * Reads a CSV asset list into a SheetTable. The bytes are decoded, the separator is guessed from
 * the header line, the text is split into quoted fields and records, and each field becomes a text
 * cell before tableWithHeaderFound picks the header row. Limits on size and field count refuse
 * oversized input with an error instead of a table.
 */
#include "csv_sheet.h"

#include "core/document/windows1252.h"

#include <QFile>
#include <QStringDecoder>
#include <optional>

namespace karno
{

namespace
{

// An asset register of a few thousand rows is far below this.
constexpr qint64 LargestCsvBytes = 16 * 1024 * 1024;
constexpr int LargestFieldCount = 1024;

QString decodeText(const QByteArray &bytes)
{
    QByteArray body = bytes;
    // The byte order mark is dropped so that it does not stick to the first header name.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    // Any invalid UTF-8 sends the whole text to the Windows-1252 reading instead.
    if (!utf8.hasError())
        return text;
    return fromWindows1252(body);
}

// The separator the header line uses most, outside quotes; a comma when it
// uses none.
QChar guessSeparator(const QString &text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (QChar c : text) {
        // Quotes toggle, so a separator or line break inside a quoted header name is not counted.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted && c == QLatin1Char(','))
            ++commas;
        else if (!quoted && c == QLatin1Char(';'))
            ++semicolons;
        else if (!quoted && c == QLatin1Char('\t'))
            ++tabs;
    }
    // Ties favour tabs, then semicolons: "a;b,c;d" has two semicolons to one comma and splits on
    // semicolons.
    if (tabs > 0 && tabs >= commas && tabs >= semicolons)
        return QLatin1Char('\t');
    if (semicolons > 0 && semicolons >= commas)
        return QLatin1Char(';');
    return QLatin1Char(',');
}

// The records, or nothing when one holds more fields than an asset list has.
std::optional<QList<QStringList>> splitRecords(const QString &text, QChar separator)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    auto endRecord = [&] {
        fields << field;
        field.clear();
        records << fields;
        fields.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes everything, separators and line breaks included, belongs to the field; a
        // doubled quote is one literal quote.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens quoting wherever it stands in a field, not only at its start.
            quoted = true;
        } else if (c == separator) {
            // With 1023 fields already ended, this separator would start a 1025th, so parsing
            // stops.
            if (fields.size() + 2 > LargestFieldCount) // this field and the one it starts
                return std::nullopt;
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endRecord();
        } else if (c == QLatin1Char('\n')) {
            endRecord();
        } else {
            field += c;
        }
    }
    // A last record without a line break is kept, while a trailing line break adds no empty
    // record.
    if (!field.isEmpty() || !fields.isEmpty())
        endRecord();
    return records;
}

} // namespace

SheetReadResult readCsvSheet(const QByteArray &bytes)
{
    const QString text = decodeText(bytes);
    const auto split = splitRecords(text, guessSeparator(text));
    SheetReadResult result;
    if (!split) {
        result.error = QStringLiteral("has a row longer than an asset list can be (more than 1024 fields)");
        return result;
    }
    const QList<QStringList> &records = *split;
    // A lone blank line is treated as no header, so an empty table is never handed on.
    if (records.isEmpty() || (records.size() == 1 && records.first().join(QString()).trimmed().isEmpty())) {
        result.error = QStringLiteral("the file holds no header row");
        return result;
    }
    QList<QList<SheetCell>> rows;
    for (const QStringList &record : records) {
        QList<SheetCell> row;
        for (const QString &field : record)
            row << SheetCell { field, false };
        rows << row;
    }
    result.table = tableWithHeaderFound(rows);
    return result;
}

SheetReadResult readCsvSheetFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { {}, QStringLiteral("cannot be opened: ") + file.errorString() };
    // The size is checked before reading, and the read is capped one byte past the limit, so a
    // file that reports less than it holds is still refused.
    if (file.size() > LargestCsvBytes)
        return { {}, QStringLiteral("is larger than an asset list can be (16 MB)") };
    const QByteArray bytes = file.read(LargestCsvBytes + 1);
    if (bytes.size() > LargestCsvBytes)
        return { {}, QStringLiteral("is larger than an asset list can be (16 MB)") };
    return readCsvSheet(bytes);
}

} // namespace karno
