#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace karno
{
class Prompter;
}

namespace karno::gui
{

// `frmDefaultDirectoriesBrowse`: a drive list `Drive1` and a folder list
// `Dir1` to pick a folder.
class FolderBrowser : public QDialog
{
    Q_OBJECT

public:
    explicit FolderBrowser(QWidget *parent = nullptr);

    // Shows `folder` (or the home folder when it does not exist) as the open folder.
    void showFolder(const QString &folder);
    // The folder highlighted in the folder list, else the open folder.
    QString chosenFolder() const;

    // Changes the drive; a drive that cannot be read is reported and the
    // list goes back to the drive shown before. Answers whether it changed.
    bool changeDrive(const QString &drive);

signals:
    void folderChosen(const QString &folder);
    void cancelled();

private:
    QComboBox *m_drives;
    QTreeView *m_folders;
    QFileSystemModel *m_model;
    QString m_drive;
};

} // namespace karno::gui
