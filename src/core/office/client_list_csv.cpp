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
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray clientListCsv(const std::vector<ClientRow> &rows)
{
    const auto &columns = clientColumns();
    QStringList header;
    for (const ClientColumn &column : columns)
        header << csvField(QString::fromLatin1(column.heading));
    QString text = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const ClientRow &row : rows) {
        QStringList fields;
        for (const ClientColumn &column : columns)
            fields << csvField(row.*column.value);
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace karno
