#pragma once

#include "core/office/version_backups.h"

#include <QDialog>

class QTableWidget;

namespace karno::gui
{

// The earlier versions of a return with their dates and key figures; the
// chosen one is restored by the caller.
class RestoreVersionDialog : public QDialog
{
    Q_OBJECT

public:
    RestoreVersionDialog(const QString &returnPath, QWidget *parent = nullptr);

    int versionCount() const { return static_cast<int>(m_backups.size()); }
    // The backup of the selected row; empty when none is selected.
    QString selectedBackup() const;
    void selectVersion(int row);

private:
    std::vector<BackupEntry> m_backups;
    QTableWidget *m_table;
};

} // namespace karno::gui
