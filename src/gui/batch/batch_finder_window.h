#pragma once

#include "gui/dialogs/folder_browser.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QRect>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;
class QWidget;

namespace karno
{
class Session;
}

namespace karno::gui
{

// `WinSeek`, "Batch Processing": picks last year's files to import, or this
// year's files to print, by browsing a folder or by searching a folder tree.
// It is loaded afresh for each batch command and closes itself on Exit.
class BatchFinderWindow : public QDialog
{
    Q_OBJECT

public:
    BatchFinderWindow(Session &session, bool importMode, QWidget *parent);

    bool importMode() const { return m_importMode; }
    // The folder the browse panel has open.
    QString openFolder() const { return m_openFolder; }
    void showFolder(const QString &folder);

    // True once a search filled the found-files list (the search button no
    // longer reads "&Search").
    bool searched() const;
    // The files a batch works on, in list order: the selected found files
    // after a search, otherwise the file selected in the browse panel.
    QStringList selectedFiles() const;

    // The buttons.
    void search();
    void selectAll();
    void exitFinder();
    void startImport();

    // The destination form of an import, once Import was pressed.
    FolderBrowser *destinationForm() const { return m_destination; }
    // O.K. of the destination form with `folder` chosen.
    void importInto(const QString &folder);

signals:
    // "&Print" was pressed: BatchRun is set and the finder is hidden.
    void printRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildBrowsePanel();
    void buildFoundPanel();
    void buildButtons();
    void refreshFileList();
    void folderClicked(QListWidgetItem *item);
    void previewFile(const QString &path, bool fromFoundList);
    void resetSearch();
    void setSearching(bool searching);

    Session &m_session;
    bool m_importMode;
    QString m_openFolder;
    QRect m_placeWhenHidden; // shown again exactly there
    QElapsedTimer m_lastFolderClick; // a double click opens one folder, not two
    bool m_stopRequested = false;
    bool m_searching = false;

    QWidget *m_browsePanel = nullptr;
    QWidget *m_foundPanel = nullptr;
    QLineEdit *m_pattern = nullptr;
    QLabel *m_path = nullptr;
    QPushButton *m_drives = nullptr;
    QListWidget *m_folders = nullptr;
    QListWidget *m_files = nullptr;
    QComboBox *m_fileTypes = nullptr;
    QLineEdit *m_typeOverlay = nullptr;
    QListWidget *m_found = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_preview = nullptr;
    QPushButton *m_search = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_exit = nullptr;
    QPointer<FolderBrowser> m_destination;
};

// The finder's instruction texts.
QString batchImportInstructions();
QString batchPrintInstructions();

} // namespace karno::gui
