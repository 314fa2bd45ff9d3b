/*
 * Keeps the five recent-file captions in step with the recent-files section. update writes the
 * reordered list to the file and then reloads the captions from it, so the menu shows what the
 * file holds.
 */
#include "recent_files.h"

#include "profile_snapshot.h"

namespace karno
{

QString RecentFiles::entry(int i) const
{
    if (i < 1 || i > RecentFileCount)
        return {};
    return m_captions[i - 1];
}

bool RecentFiles::separatorShown() const
{
    for (const QString &caption : m_captions) {
        if (!caption.isEmpty())
            return true;
    }
    return false;
}

void RecentFiles::load(const ProfileFile &file)
{
    const ProfileSnapshot settings(file);
    bool any = false;
    for (int i = 1; i <= RecentFileCount; ++i) {
        const SettingValue value = settings.ReadSetting(recentFilesSection(), recentFileKey(i));
        if (value.present()) {
            m_captions[i - 1] = value.value;
            any = true;
        }
    }
    // changed is emitted only when the load finds at least one present entry.
    if (any)
        emit changed();
}

void RecentFiles::update(const QString &path, const ProfileFile &file)
{
    const std::array<QString, RecentFileCount> old = m_captions;
    // With no match, match stays 5, so keys 2 to 5 each take the entry above and the old fifth is
    // lost; a match at 3 rewrites only keys 2 and 3.
    int match = RecentFileCount;
    for (int i = 1; i <= RecentFileCount; ++i) {
        if (old[i - 1] == path) {
            match = i;
            break;
        }
    }
    file.WriteSetting(recentFilesSection(), recentFileKey(1), path);
    for (int j = 2; j <= match; ++j)
        file.WriteSetting(recentFilesSection(), recentFileKey(j), old[j - 2]);
    load(file);
}

} // namespace karno
