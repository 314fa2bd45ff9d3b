/*
 * Turns client rows into CSV text. csvField quotes a single value when it has to. withoutEmptyMask
 * blanks a field that holds nothing but an input mask's placeholders. clientListCsv walks
 * clientColumns() once for the header and once per row, so the export has the same columns in the
 * same order as the list.
 */
#include "client_list_csv.h"

#include <QStringList>

namespace karno
{

QString csvField(const QString &value)
{
    const bool quote = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"'))
        || value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    if (!quote)
        return value;
    QString doubled = value;
    // Example: a"b is written as "a""b".
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString withoutEmptyMask(const QString &value)
{
    // Example: "__/__/____" has underscores and otherwise only punctuation, so it gives empty;
    // "12/__/____" is returned unchanged at the first digit; an empty or all-space value has no
    // underscore and is kept as it is.
    bool placeholder = false;
    for (const QChar c : value) {
        if (c == QLatin1Char('_'))
            placeholder = true;
        else if (!c.isPunct() && !c.isSpace())
            return value;
    }
    return placeholder ? QString() : value;
}

QByteArray clientListCsv(const std::vector<ClientRow> &rows, CsvReader reader)
{
    const auto &columns = clientColumns();
    QStringList header;
    for (const ClientColumn &column : columns)
        header << csvField(QString::fromLatin1(column.heading));
    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const ClientRow &row : rows) {
        QStringList fields;
        for (const ClientColumn &column : columns)
            fields << csvField(withoutEmptyMask(row.*column.value));
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    const QByteArray bytes = text.toUtf8();
    // The byte-order mark is prepended to the encoded bytes only for a spreadsheet.
    return reader == CsvReader::Spreadsheet ? QByteArrayLiteral("\xEF\xBB\xBF") + bytes : bytes;
}

} // namespace karno
