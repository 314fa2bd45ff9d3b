#pragma once

#include <QGroupBox>

class QCheckBox;
class QSpinBox;

namespace karno
{
class ProfileFile;
}

namespace karno::gui
{

// The copies kept beside the returns, in the directories dialog: how many
// earlier versions of a return to keep, and whether every print job leaves a
// PDF copy.
class OfficeCopiesBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit OfficeCopiesBox(QWidget *parent = nullptr);

    void load(const ProfileFile &file);
    bool save(const ProfileFile &file) const;

    QSpinBox *backupsKept() const { return m_backups; }
    QCheckBox *archivePrints() const { return m_archive; }

private:
    QSpinBox *m_backups;
    QCheckBox *m_archive;
};

} // namespace karno::gui
