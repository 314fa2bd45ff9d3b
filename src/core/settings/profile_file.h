#pragma once

#include <QString>

namespace karno
{

// One value read from the settings file. `length` is the number of characters
// the file gave (after the 143-character cut, before the trim); callers treat a
// length below 1 as absent and keep what they have.
struct SettingValue {
    QString value;
    int length = 0;

    bool present() const { return length >= 1; }
};

// The longest value a read gives back; longer stored values are cut.
constexpr int MaxSettingLength = 143;

// A settings file of sections and keys ("[SECTION]", then "KEY=value" lines),
// Windows-1252 text with CRLF line ends. Section and key names match without
// regard to case. Every call opens the file, does its work and closes it.
class ProfileFile
{
public:
    explicit ProfileFile(QString path);

    const QString &path() const { return m_path; }

    // A missing file, section or key reads as absent.
    SettingValue ReadSetting(const QString &section, const QString &key) const;

    // Writes one value, creating the file, the section or the key as needed;
    // an empty value is written as "KEY=". The file is replaced only once the
    // whole new text is written, so a failed write leaves it as it was.
    // Returns false when nothing was written: the file cannot be read or
    // written, or a name or value would not stay on its own line.
    bool WriteSetting(const QString &section, const QString &key, const QString &value) const;

private:
    QString m_path;
};

} // namespace karno
