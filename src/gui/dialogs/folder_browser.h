#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QTimer>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

namespace karno::gui
{

// A drive list `Drive1` and a folder list `Dir1` to pick a folder, with
// `Command1` "O.K." and `Command2` "Cancel". The default directories use it
// as `frmDefaultDirectoriesBrowse`, the batch import as `frmBatchConvert`.
// O.K. hands on the folder highlighted in the list, whose whole path the
// label under the list shows; with none highlighted it asks for one.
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

    // Highlights `folder` in the list and keeps it in view while the list is
    // read. A folder that does not exist is replaced by its nearest parent
    // that does; an empty or relative path by the home folder.
    void showFolder(const QString &folder);
    // The folder highlighted in the folder list; empty when none is.
    QString chosenFolder() const;

    // Changes the drive; a drive that cannot be read is reported and the
    // list goes back to the drive shown before. Answers whether it changed.
    bool changeDrive(const QString &drive);

    // Escape closes the dialog as Cancel does.
    void reject() override;

signals:
    void folderChosen(const QString &folder);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QModelIndex highlighted() const;
    void confirm();
    void keepHighlightInView();
    void showHighlightedPath();

    QComboBox *m_drives;
    QTreeView *m_folders;
    QFileSystemModel *m_model;
    QLabel *m_path;
    QString m_drive;
    // The list is read in the background and its rows move as they come in:
    // the highlighted folder is scrolled to again after each change until
    // the preparer moves in the list.
    bool m_followHighlight = false;
    QTimer m_scrollLater;
    bool m_errorNumberFirst = true;
};

} // namespace karno::gui
