#pragma once

#include "client_row.h"

#include <QHash>
#include <QString>
#include <optional>

namespace karno
{

// The client list's figures of each return, kept beside the folder in
// ".karno-list-index" with each file's size, inode and times, so that a
// folder of thousands of returns on a share is not read whole each time it
// is listed: only the files that changed since are read again. The index is
// a cache: one that is missing, damaged or of another version is rebuilt.
class ClientListIndex
{
public:
    static inline const QString FileName = QStringLiteral(".karno-list-index");

    // The index of `folder`, empty when it has none (or none that reads).
    explicit ClientListIndex(const QString &folder);

    // The row kept for `path`, if the file is as it was when it was read.
    std::optional<ClientRow> rowOf(const QString &path) const;
    // The same when the file's state was taken already (stampOf).
    std::optional<ClientRow> rowOf(const QString &path, const QByteArray &stamp) const;
    // Keeps `row`, read from the file at `path` whose state was `stamp`
    // (taken before the read, so that a change during it shows later).
    void keep(const QString &path, const QByteArray &stamp, const ClientRow &row);
    QByteArray stampOf(const QString &path) const;
    // Writes the index back when it changed, dropping files not listed.
    void save(const QStringList &listed);

private:
    QString keyOf(const QString &path) const;

    struct Entry {
        QByteArray stamp;
        ClientRow row;
    };
    QString m_folder;
    QHash<QString, Entry> m_entries; // by path within the folder
    bool m_changed = false;
};

} // namespace karno
