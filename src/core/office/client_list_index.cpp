/*
 * Loads, queries and writes back the list index. After a header line, each line holds a file's
 * path relative to the folder, its stamp, and then the return's fields in rowFields order, all
 * tab-separated. rowOf hands back a kept row only when the stamp taken now equals the kept one.
 * keep records a freshly read row and marks the index changed. save drops files that are no longer
 * listed and rewrites the whole file in the listed order.
 */
#include "client_list_index.h"

#include "core/io/durable_save.h"
#include "core/io/small_file.h"
#include "file_stamps.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace karno
{

namespace
{

// A file that does not start with exactly this line is not parsed at all, so the index starts
// empty and is rebuilt by the next save.
const QByteArray Header = "karno client list index 2\n";
// Far more than 10,000 returns' rows.
constexpr qint64 MaxIndexBytes = 64 * 1024 * 1024;

QByteArray escaped(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    // The backslash is doubled first so the escapes added after it are not doubled again; tabs and
    // line breaks are escaped because they separate fields and lines. Example: a value with a tab
    // between a and b is written as a\tb.
    bytes.replace('\\', "\\\\").replace('\t', "\\t").replace('\n', "\\n").replace('\r', "\\r");
    return bytes;
}

QString unescaped(const QByteArray &field)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) != '\\' || i + 1 == field.size()) {
            bytes += field.at(i);
            continue;
        }
        const char next = field.at(++i);
        bytes += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return QString::fromUtf8(bytes);
}

// The fields of a row read from the return, in the order of the list's
// columns.
const std::vector<QString ClientRow::*> &rowFields()
{
    // Built once, on first use, from the columns not marked workflow, so writing and reading use
    // the same fields in the same order.
    static const std::vector<QString ClientRow::*> fields = [] {
        std::vector<QString ClientRow::*> all;
        for (const ClientColumn &column : clientColumns())
            if (!column.workflow)
                all.push_back(column.value);
        return all;
    }();
    return fields;
}

} // namespace

ClientListIndex::ClientListIndex(const QString &folder)
    : m_folder(folder)
{
    const SmallFileRead file = readSmallRegularFile(QDir(folder).filePath(FileName), MaxIndexBytes);
    if (!file.read() || !file.bytes.startsWith(Header))
        return;
    const auto &fields = rowFields();
    // Lines with the wrong count of tab-separated parts are skipped, such as the empty piece after
    // the final newline; the parts are the path, the stamp, then one per field.
    for (const QByteArray &line : file.bytes.mid(Header.size()).split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != qsizetype(fields.size()) + 2)
            continue;
        Entry entry;
        entry.stamp = parts[1];
        for (size_t i = 0; i < fields.size(); ++i)
            entry.row.*fields[i] = unescaped(parts[qsizetype(i) + 2]);
        // For a duplicate path, the later line replaces the earlier one.
        m_entries.insert(unescaped(parts[0]), entry);
    }
}

QByteArray ClientListIndex::stampOf(const QString &path) const
{
    const std::optional<FileStamp> stamp = fileStampOf(path);
    if (!stamp)
        return {};
    // Seconds and nanoseconds, as the index has always kept them.
    constexpr qint64 NsPerSecond = 1000000000;
    // The stamp is size, inode, modified time and changed time, joined by colons. Example:
    // 1000000005 ns gives "1.5", because the nanoseconds are not zero-padded. The stamp is empty
    // when the file cannot be stat'ed.
    const auto time
        = [](qint64 ns) { return QByteArray::number(ns / NsPerSecond) + '.' + QByteArray::number(ns % NsPerSecond); };
    return QByteArray::number(stamp->size) + ':' + QByteArray::number(stamp->inode) + ':' + time(stamp->modifiedNs)
        + ':' + time(stamp->changedNs);
}

// Paths are kept relative to the folder: each machine may mount the share
// elsewhere.
QString ClientListIndex::keyOf(const QString &path) const
{
    return QDir(m_folder).relativeFilePath(path);
}

std::optional<ClientRow> ClientListIndex::rowOf(const QString &path) const
{
    return rowOf(path, stampOf(path));
}

std::optional<ClientRow> ClientListIndex::rowOf(const QString &path, const QByteArray &stamp) const
{
    const auto found = m_entries.constFind(keyOf(path));
    // A kept empty stamp never matches, and neither does an empty current one against a kept
    // stamp, so such files are always read again.
    if (found == m_entries.constEnd() || found->stamp.isEmpty() || found->stamp != stamp)
        return std::nullopt;
    ClientRow row = found->row;
    // The stored path field is replaced by the path asked for, so the row names the file as this
    // machine reaches it.
    row.path = path;
    return row;
}

void ClientListIndex::keep(const QString &path, const QByteArray &stamp, const ClientRow &row)
{
    m_entries.insert(keyOf(path), { stamp, row });
    m_changed = true;
}

void ClientListIndex::save(const QStringList &listed)
{
    // Only the entries of listed files survive; removing any entry marks the index changed, even
    // when nothing new was kept.
    QSet<QString> wanted;
    for (const QString &path : listed)
        wanted.insert(keyOf(path));
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (wanted.contains(entry.key())) {
            ++entry;
        } else {
            entry = m_entries.erase(entry);
            m_changed = true;
        }
    }
    if (!m_changed)
        return;
    QByteArray text = Header;
    // Lines follow the listed order, not the hash's order; listed files without an entry are left
    // out.
    for (const QString &path : listed) {
        const auto found = m_entries.constFind(keyOf(path));
        if (found == m_entries.constEnd())
            continue;
        text += escaped(keyOf(path)) + '\t' + found->stamp;
        for (QString ClientRow::*field : rowFields())
            text += '\t' + escaped(found->row.*field);
        text += '\n';
    }
    // A folder where the index cannot be written is listed all the same.
    if (saveDurably(QDir(m_folder).filePath(FileName), text).saved())
        m_changed = false;
}

} // namespace karno
