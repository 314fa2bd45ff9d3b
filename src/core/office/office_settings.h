#pragma once

#include <QString>

namespace karno
{

class ProfileFile;

// The preparer's choices for the copies kept beside the returns, in the
// settings file section "OFFICE" + year.
struct OfficeSettings {
    static constexpr int DefaultBackupsKept = 10;

    int backupsKept = DefaultBackupsKept; // versions kept per return; 0 keeps none
    bool archivePrints = true; // a PDF of every print job under Printed/

    bool operator==(const OfficeSettings &) const = default;
};

QString officeSection();
inline const QString BackupsKeptKey = QStringLiteral("BACKUPS KEPT");
inline const QString ArchivePrintsKey = QStringLiteral("ARCHIVE PRINTS");
// The folder the client list showed last, shown again when it opens.
inline const QString ClientListFolderKey = QStringLiteral("CLIENT LIST FOLDER");

// Missing or unreadable values keep their defaults.
OfficeSettings readOfficeSettings(const ProfileFile &file);
bool writeOfficeSettings(const ProfileFile &file, const OfficeSettings &settings);

// The choices in this run's settings file (karno-cli): defaults when there is
// no such file; the file is never created here.
OfficeSettings runOfficeSettings();

} // namespace karno
