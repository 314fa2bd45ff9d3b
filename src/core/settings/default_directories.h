#pragma once

#include <QString>

namespace karno
{

class ProfileFile;

// The two default data folders as the directories dialog
// (frmDefaultDirectories) shows them.
struct DefaultDirectories {
    QString txtThisYear;
    QString txtLastYear;

    bool operator==(const DefaultDirectories &) const = default;
};

// Each of "THISYEAR" and "LASTYEAR" that is present and not empty replaces its
// field. Start-up.
void loadDefaultDirectories(DefaultDirectories &folders, const ProfileFile &file);

// Save: both keys as typed, without checks.
void saveDefaultDirectories(const DefaultDirectories &folders, const ProfileFile &file);

// Cancel: both fields emptied, then loaded again.
void cancelDefaultDirectories(DefaultDirectories &folders, const ProfileFile &file);

} // namespace karno
