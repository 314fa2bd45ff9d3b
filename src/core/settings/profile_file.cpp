/*
 * Implements a settings file of sections and keys. Each read or write loads the whole file as
 * lines: size-capped, decoded from Windows-1252, with line ends normalised. It finds the section
 * by case-insensitive name and scans its lines up to the next header. ProfileSnapshot keeps those
 * lines for repeated reads, and ProfileFile::ReadSetting builds a one-off snapshot. WriteSetting
 * edits the line list and rewrites the whole file through saveDurably with CRLF line ends.
 */
#include "core/document/windows1252.h"
#include "core/io/bounded_read.h"
#include "core/io/durable_save.h"
#include "profile_snapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace karno
{

namespace
{

// Strips spaces only; ReadSetting applies it after the 143-character cut, which can leave spaces
// at the new end.
QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The profile functions ignore spaces and tabs around names and values.
QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (first < last && blank(text.at(first)))
        ++first;
    while (last > first && blank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// False when the file exists but cannot be read whole: a device, a pipe, or
// more than the cap.
bool readLines(const QString &path, QStringList &lines)
{
    // A missing file counts as read with no lines, so reads find nothing and a write creates the
    // file.
    if (!QFileInfo::exists(path))
        return true;
    const BoundedRead file = readBoundedFile(path, MaxSettingsFileBytes);
    if (!file.read())
        return false;
    QString text = fromWindows1252(file.bytes);
    // CRLF is replaced first; replacing a lone CR first would turn each CRLF into two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines = text.split(QLatin1Char('\n'));
    // A file ending in a line break splits into a trailing empty string, which is dropped so that
    // each rewrite does not add a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

// The name of the section a line opens, if it opens one.
std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = trimBlanks(line);
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Text after the first "]" is ignored, so "[A] x" opens section "A".
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimBlanks(trimmed.mid(1, close - 1));
}

bool isKeyLine(const QString &line, const QString &key, QString *value)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    // Only the name is trimmed; the value comes back raw, starting just after the first "=".
    if (trimBlanks(line.left(equals)).compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(equals + 1);
    return true;
}

// Index of the line that opens the section, or -1.
qsizetype findSection(const QStringList &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first matching header wins; a later section with the same name is never read or
        // written.
        const std::optional<QString> name = sectionName(lines.at(i));
        if (name && name->compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// One past the last line of the section opened at `start`.
qsizetype sectionEnd(const QStringList &lines, qsizetype start)
{
    qsizetype i = start + 1;
    // A section runs until the next header or the end of the file.
    while (i < lines.size() && !sectionName(lines.at(i)))
        ++i;
    return i;
}

bool staysOnOneLine(const QString &text)
{
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
}

} // namespace

ProfileFile::ProfileFile(QString path)
    : m_path(std::move(path))
{
}

SettingValue ProfileFile::ReadSetting(const QString &section, const QString &key) const
{
    return ProfileSnapshot(*this).ReadSetting(section, key);
}

ProfileSnapshot::ProfileSnapshot(const ProfileFile &file)
{
    // A file that exists but cannot be read gives an empty snapshot, so every lookup reads as
    // absent.
    if (!readLines(file.path(), m_lines))
        m_lines.clear();
}

SettingValue ProfileSnapshot::ReadSetting(const QString &section, const QString &key) const
{
    const qsizetype start = findSection(m_lines, trimBlanks(section));
    if (start < 0)
        return {};
    const qsizetype end = sectionEnd(m_lines, start);
    const QString wantedKey = trimBlanks(key);
    for (qsizetype i = start + 1; i < end; ++i) {
        QString stored;
        if (!isKeyLine(m_lines.at(i), wantedKey, &stored))
            continue;
        // The length is taken after the cut but before trimSpaces: a 150-character value gives
        // length 143, and a value of only blanks gives length 0 and reads as absent.
        const QString given = trimBlanks(stored).left(MaxSettingLength);
        return { trimSpaces(given), int(given.size()) };
    }
    return {};
}

bool ProfileFile::WriteSetting(const QString &section, const QString &key, const QString &value) const
{
    const QString sectionText = trimBlanks(section);
    const QString keyText = trimBlanks(key);
    // Each rejected name would be read back differently: a "]" in a section name or an "=" in a
    // key would split wrongly, and a key starting with "[" would look like a section header.
    if (sectionText.isEmpty() || keyText.isEmpty() || !staysOnOneLine(sectionText) || !staysOnOneLine(keyText)
        || !staysOnOneLine(value) || sectionText.contains(QLatin1Char(']')) || keyText.contains(QLatin1Char('='))
        || keyText.startsWith(QLatin1Char('[')))
        return false;

    const QFileInfo info(m_path);
    // A file marked read-only stays untouched, even for a user who could replace it.
    if (info.exists() && (!info.isFile() || !info.isWritable() || !(info.permissions() & QFile::WriteOwner)))
        return false;
    QStringList lines;
    // A file that cannot be read whole, for instance one over the size cap, is left alone rather
    // than overwritten.
    if (!readLines(m_path, lines))
        return false;

    const QString entry = keyText + QLatin1Char('=') + value;
    const qsizetype start = findSection(lines, sectionText);
    if (start < 0) {
        // A new section goes at the end, parted from the text above by one blank line unless the
        // last line is already blank.
        if (!lines.isEmpty() && !trimBlanks(lines.last()).isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + sectionText + QLatin1Char(']'));
        lines.append(entry);
    } else {
        const qsizetype end = sectionEnd(lines, start);
        qsizetype found = -1;
        // Only the first matching key is replaced; any duplicates after it stay as they are.
        for (qsizetype i = start + 1; i < end && found < 0; ++i) {
            if (isKeyLine(lines.at(i), keyText, nullptr))
                found = i;
        }
        if (found >= 0) {
            lines[found] = entry;
        } else {
            // After the section's last entry, before the blank lines that part it from the next.
            qsizetype insertAt = end;
            // With lines "[A]", "x=1", "", "[B]", end is 3 and insertAt steps back to 2, so the
            // new entry lands right after "x=1".
            while (insertAt > start + 1 && trimBlanks(lines.at(insertAt - 1)).isEmpty())
                --insertAt;
            lines.insert(insertAt, entry);
        }
    }

    // Every line, the last included, ends in CRLF.
    return saveDurably(m_path, toWindows1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))).saved();
}

} // namespace karno
