/*
 * Test helpers that write a ReturnDocument to disk as a data file and read CSV text back into
 * records. Both public writers call writeFileInLayout and differ only in the DataLayout they pass,
 * while parseCsv makes a single pass over the characters with one flag for being inside quotes.
 */
#include "office_files.h"

#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace karno::test
{

namespace
{

bool writeFileInLayout(const QString &path, const DataLayout &layout, const ReturnDocument &doc)
{
    // image.doc holds an address, so it is pointed at a local copy that stays alive until
    // writeLayout has returned.
    ReturnDocument copy = doc;
    FileImage image;
    image.doc = &copy;
    image.returnStatus = QStringLiteral("Completed");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Replaced as a save replaces it: a new file renamed over the old one.
    QSaveFile file(path);
    const QByteArray bytes = writeLayout(layout, image);
    // A failed open or a short write skips commit, and QSaveFile then discards its temporary file,
    // so any earlier file at path is left as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

bool writeThisYearsFile(const QString &path, const ReturnDocument &doc)
{
    return writeFileInLayout(path, currentLayout(), doc);
}

bool writeLastYearsFile(const QString &path, const ReturnDocument &doc)
{
    return writeFileInLayout(path, priorYearLayout(), doc);
}

// Example: a,"b""c" then CRLF then d gives the records [a, b"c] and [d].
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Flushes a last record that has no closing CRLF, so text ending in CRLF adds no empty record,
    // while a trailing comma as in a, still gives [a, empty field].
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field);
    return records;
}

} // namespace karno::test
