/*
 * Edits two office settings as a group box: how many earlier versions of each return are kept and
 * whether every print job leaves a PDF copy. load reads the settings from a profile file into the
 * spin box and the check box. save builds a fresh OfficeSettings from those two controls and
 * returns whether writing it succeeded.
 */
#include "office_copies_box.h"

#include "core/office/office_settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karno::gui
{

OfficeCopiesBox::OfficeCopiesBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Copies kept beside the returns"), parent)
    , m_backups(new QSpinBox(this))
    , m_archive(new QCheckBox(QStringLiteral("Keep a PDF copy of every print job (folder \"Printed\")"), this))
{
    setObjectName(QStringLiteral("fraOfficeCopies"));
    m_backups->setObjectName(QStringLiteral("spnBackupsKept"));
    // Zero is allowed and, as the label says, keeps no earlier versions; 999 is the most the box
    // accepts.
    m_backups->setRange(0, 999);
    m_archive->setObjectName(QStringLiteral("chkArchivePrints"));

    auto *row = new QHBoxLayout;
    row->addWidget(
        new QLabel(QStringLiteral("Earlier versions kept of each return (folder \"Backups\", 0 = none):"), this));
    row->addWidget(m_backups);
    row->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_archive);
}

void OfficeCopiesBox::load(const ProfileFile &file)
{
    const OfficeSettings settings = readOfficeSettings(file);
    m_backups->setValue(settings.backupsKept);
    m_archive->setChecked(settings.archivePrints);
}

bool OfficeCopiesBox::save(const ProfileFile &file) const
{
    // Only these two members are taken from the controls; anything else in OfficeSettings keeps
    // its default-constructed value.
    OfficeSettings settings;
    settings.backupsKept = m_backups->value();
    settings.archivePrints = m_archive->isChecked();
    return writeOfficeSettings(file, settings);
}

} // namespace karno::gui
