/*
 * Lists the backup files of one return so the caller can choose one to restore. The constructor
 * reads the backup list once, then reads each backup's key figures into a read-only table with
 * single-row selection and preselects the first row. The caller checks versionCount, runs the
 * dialog and takes selectedBackup; the restore itself happens outside.
 */
#include "restore_version_dialog.h"

#include "core/office/beside_return.h"
#include "core/office/client_row.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace karno::gui
{

RestoreVersionDialog::RestoreVersionDialog(const QString &returnPath, QWidget *parent)
    : QDialog(parent)
    , m_backups(listBackups(returnPath))
    , m_table(new QTableWidget(this))
{
    setObjectName(QStringLiteral("frmRestoreVersion"));
    setWindowTitle(QStringLiteral("Restore Previous Version"));

    m_table->setObjectName(QStringLiteral("grdVersions"));
    m_table->setColumnCount(3);
    m_table->setHorizontalHeaderLabels(
        { QStringLiteral("Saved"), QStringLiteral("Business name"), QStringLiteral("Tax due") });
    // m_backups is declared before m_table, so it is already filled when the table is sized here.
    m_table->setRowCount(versionCount());
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < versionCount(); ++row) {
        const BackupEntry &entry = m_backups[static_cast<size_t>(row)];
        // Every backup file is read when the dialog opens, so opening costs one file read per kept
        // version.
        const ClientRow figures = readClientRow(entry.path);
        m_table->setItem(row, 0, new QTableWidgetItem(entry.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        m_table->setItem(
            row, 1, new QTableWidgetItem(figures.problem.isEmpty() ? figures.businessName : figures.problem));
        m_table->setItem(row, 2, new QTableWidgetItem(figures.taxDue));
    }
    m_table->resizeColumnsToContents();
    // Preselecting row 0 lets Restore work without a click; the order of rows is the order
    // listBackups returns.
    if (versionCount() > 0)
        m_table->selectRow(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton *restore = buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("cmdRestore"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The click before a double click has already made that row current, so accepting returns the
    // row double-clicked.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Earlier versions of %1, newest first. The file as it is now is kept as a version too.")
            .arg(returnFileName(returnPath)),
        this));
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(560, 360);
}

QString RestoreVersionDialog::selectedBackup() const
{
    const int row = m_table->currentRow();
    // A current row can remain after the selection is cleared, so an empty selection also yields
    // an empty path.
    if (row < 0 || row >= versionCount() || m_table->selectedItems().isEmpty())
        return {};
    return m_backups[static_cast<size_t>(row)].path;
}

void RestoreVersionDialog::selectVersion(int row)
{
    m_table->selectRow(row);
}

} // namespace karno::gui
