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

// A drive list `Drive1` and a folder list `Dir1` to pick a folder, with
// `Command1` "O.K." and `Command2` "Cancel". The default directories use it
// as `frmDefaultDirectoriesBrowse`, the batch import as `frmBatchConvert`.
class FolderBrowser : public QDialog
{
    Q_OBJECT

public:
    struct Texts {
        QString formName = QStringLiteral("frmDefaultDirectoriesBrowse");
        QString caption = QStringLiteral("Select Default Directory");
        QString label = QStringLiteral("Please Select Your Default Directory ");
        // The drive error: "Error = n", two line feeds, the description; or
        // the description first.
        bool errorNumberFirst = true;
    };

    explicit FolderBrowser(QWidget *parent = nullptr);
    FolderBrowser(const Texts &texts, QWidget *parent);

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
    QString m_pendingFolder; // shown, not yet scrolled to for good
    bool m_errorNumberFirst = true;
};

} // namespace karno::gui
