#pragma once

#include <QString>

namespace karno
{

class Session;

inline const QString RestoreVersionTitle = QStringLiteral("Restore Previous Version");

// File > Restore Previous Version with `backupPath` chosen: asks about unsaved
// edits as Open does (Yes saves them first, so they become a backup too),
// puts the backup back as the return's file (the current file kept as a
// backup, `keep` at the most) and opens it. False when nothing was restored.
bool restorePreviousVersion(Session &session, const QString &backupPath, int keep);

} // namespace karno
