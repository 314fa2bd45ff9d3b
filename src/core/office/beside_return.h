#pragma once

#include <QString>

namespace karno
{

// The folders the office features keep beside a return, never inside it.

// The return's file name without its folder ("ACME.D19").
QString returnFileName(const QString &returnPath);
// The return's name up to its last "." ("ACME" for "ACME.D19").
QString returnBaseName(const QString &returnPath);
// The folder that holds the return.
QString returnFolder(const QString &returnPath);

// Sub-folders of a client folder that hold copies, not returns; the client
// list does not descend into them.
inline const QString BackupsFolderName = QStringLiteral("Backups");
inline const QString PrintedFolderName = QStringLiteral("Printed");

} // namespace karno
