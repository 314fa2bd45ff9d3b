#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace karno
{

// The names a client's asset list gives its categories ("Furniture",
// "Computers") and the Schedule A category, 1 to 3, each stands for. Names
// match whatever their case and blanks.
class CategoryNames
{
public:
    struct Entry {
        QString name;
        int category = 0;

        bool operator==(const Entry &) const = default;
    };

    std::optional<int> category(const QString &name) const;
    // Adds the name, or gives a known name its new category.
    void set(const QString &name, int category);
    // Every name of `other` set here.
    void merge(const CategoryNames &other);
    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // "Furniture=2, Vehicles=3": what parseCategoryNames reads.
    QString text() const;

    bool operator==(const CategoryNames &) const = default;

private:
    QList<Entry> m_entries;
};

struct CategoryNamesParse {
    CategoryNames names;
    QString error;
};

// "NAME=N,..." with N from 1 to 3, set over `base`.
CategoryNamesParse parseCategoryNames(const QString &text, const CategoryNames &base = {});

} // namespace karno
