#pragma once

#include "profile_file.h"

#include <QStringList>

namespace karno
{

// A settings file beyond this size is not read (and not rewritten).
constexpr qint64 MaxSettingsFileBytes = 1024 * 1024;

// The settings file read once, for a batch of lookups. A file that cannot be
// read reads as empty, as it does key by key.
class ProfileSnapshot
{
public:
    explicit ProfileSnapshot(const ProfileFile &file);

    SettingValue ReadSetting(const QString &section, const QString &key) const;

private:
    QStringList m_lines;
};

} // namespace karno
