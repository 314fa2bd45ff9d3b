/*
 * Keeps the list's category names in entry order, matches names by a case-folded, blank-collapsed
 * key, and reads or writes them as "NAME=N" pairs.
 */
#include "category_names.h"

namespace karno
{

namespace
{

// Case folding plus collapsed blanks: " computers " and "Computers" share one key.
QString key(const QString &name)
{
    return name.simplified().toCaseFolded();
}

} // namespace

std::optional<int> CategoryNames::category(const QString &name) const
{
    for (const Entry &entry : m_entries)
        if (key(entry.name) == key(name))
            return entry.category;
    return std::nullopt;
}

void CategoryNames::set(const QString &name, int category)
{
    for (Entry &entry : m_entries) {
        if (key(entry.name) == key(name)) {
            entry.category = category;
            return;
        }
    }
    // New names are stored simplified; a known name keeps its first spelling, and only its
    // category changes.
    m_entries << Entry { name.simplified(), category };
}

void CategoryNames::merge(const CategoryNames &other)
{
    // Names from `other` win over equal names here.
    for (const Entry &entry : other.m_entries)
        set(entry.name, entry.category);
}

QString CategoryNames::text() const
{
    QStringList pairs;
    for (const Entry &entry : m_entries)
        pairs << entry.name + QLatin1Char('=') + QString::number(entry.category);
    return pairs.join(QStringLiteral(", "));
}

CategoryNamesParse parseCategoryNames(const QString &text, const CategoryNames &base)
{
    CategoryNamesParse result { base, {} };
    for (const QString &pair : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (pair.trimmed().isEmpty())
            continue;
        // Splits at the last "=", so a name may contain "=" but not a comma; the first bad pair
        // ends parsing with the error and the names set so far.
        const qsizetype equals = pair.lastIndexOf(QLatin1Char('='));
        const QString name = equals < 0 ? QString() : pair.left(equals).simplified();
        bool ok = false;
        const int category = equals < 0 ? 0 : pair.mid(equals + 1).trimmed().toInt(&ok);
        if (name.isEmpty() || !ok || category < 1 || category > 3) {
            result.error = QStringLiteral("\"") + pair.trimmed() + QStringLiteral("\" is not NAME=1, 2 or 3");
            return result;
        }
        result.names.set(name, category);
    }
    return result;
}

} // namespace karno
