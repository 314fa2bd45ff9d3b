/*
 * A non-modal finder that picks return files for a batch import or a batch print, chosen by
 * `importMode`. The browse panel shows the open folder, its subfolders and the files matching the
 * pattern. Search swaps it for a panel listing matches in the whole folder tree, and the Search
 * button turns into Reset; `searched()` reads that button text to know which list is current.
 * Clicking a file loads it into the session for a preview line. Import hides the finder, asks for
 * a destination through a `FolderBrowser` and imports the selected files there. Print sets
 * `BatchRun` and emits `printRequested`.
 */
#include "batch_finder_window.h"

#include "core/commands/open_return_file.h"
#include "core/session/caption.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "core/transfer/batch_finder.h"
#include "core/commands/batch_import.h"
#include "gui/dialogs/folder_browser.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace karno::gui
{

namespace
{

// Item data role holding a folder item's absolute path, so ".." and the subfolders open through
// the same code.
constexpr int PathRole = Qt::UserRole;

// Sets the object name and returns the widget, so creating and naming fit in one expression.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Read-only text box of fixed height 96 for the instructions of one mode.
QTextEdit *instructionBox(const char *name, const QString &text, QWidget *parent)
{
    auto *box = named(new QTextEdit(parent), name);
    box->setReadOnly(true);
    box->setPlainText(text);
    box->setFixedHeight(96);
    return box;
}

} // namespace

QString batchImportInstructions()
{
    // Uses `TaxYear - 1`, so the text names the prior year's client files.
    const QString lastYear = QString::number(TaxYear - 1);
    return QStringLiteral("Importing last year's clients:\n"
                          "1. Open the folder that holds your ")
        + lastYear
        + QStringLiteral(" client files, or press Search to find them in that folder and all folders below it.\n"
                         "2. Select the files to import (Select All takes every file found).\n"
                         "3. Press Import and choose the folder where this year's files will be placed.\n"
                         "Each file is rolled forward and saved under its own name with this year's extension.");
}

QString batchPrintInstructions()
{
    return QStringLiteral("Printing several clients:\n"
                          "1. Open the folder that holds the client files, or press Search to find them in that "
                          "folder and all folders below it.\n"
                          "2. Select the files to print (Select All takes every file found).\n"
                          "3. Press Print and choose the pages; each client is printed in turn.");
}

// Both instruction boxes and both action buttons are always built; the mode only decides which
// ones are visible.
BatchFinderWindow::BatchFinderWindow(Session &session, bool importMode, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_importMode(importMode)
{
    setObjectName(QStringLiteral("WinSeek"));
    setWindowTitle(QStringLiteral("Batch Processing"));
    setModal(false);

    buildBrowsePanel();
    buildFoundPanel();
    buildButtons();

    auto *panels = new QGridLayout;
    // Both panels share one grid cell. Only one is visible at a time; the found panel stays hidden
    // until a search.
    panels->addWidget(m_browsePanel, 0, 0);
    panels->addWidget(m_foundPanel, 0, 0);
    m_foundPanel->hide();

    // Hidden until a file is previewed successfully.
    m_preview = named(new QLabel(this), "lblViewData");
    m_preview->setFrameShape(QFrame::Panel);
    m_preview->setMinimumHeight(56);
    m_preview->hide();

    auto *importText = instructionBox("txtImportInstructions", batchImportInstructions(), this);
    auto *printText = instructionBox("txtBatchPrintInstructions", batchPrintInstructions(), this);
    importText->setVisible(importMode);
    printText->setVisible(!importMode);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : { m_search, m_selectAll, m_import, m_print, m_exit })
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(panels, 1);
    top->addLayout(buttons);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top, 1);
    column->addWidget(m_preview);
    column->addWidget(importText);
    column->addWidget(printText);
    resize(640, 480);

    // Loading: the start folder, the type list and the pattern of the mode.
    m_fileTypes->addItems(batchFileTypes(importMode));
    // The pattern box and the overlay start with the same text. The overlay hides at the first use
    // of the type list.
    m_pattern->setText(batchFilePattern(importMode));
    m_typeOverlay->setText(m_pattern->text());
    // Setting the start folder also fills the file list, through `showFolder`.
    showFolder(batchFinderStartFolder(session, importMode));
}

void BatchFinderWindow::buildBrowsePanel()
{
    m_browsePanel = new QWidget(this);
    m_pattern = named(new QLineEdit(m_browsePanel), "txtSearchSpec");
    auto *patternLabel = new QLabel(QStringLiteral("File &Name:"), m_browsePanel);
    patternLabel->setBuddy(m_pattern);
    m_path = named(new QLabel(m_browsePanel), "lbldirectorypath");
    m_path->setWordWrap(true);
    // Opens a folder chooser through the prompter.
    m_drives = named(new QPushButton(QStringLiteral("Other Folder..."), m_browsePanel), "drvList");
    m_folders = named(new QListWidget(m_browsePanel), "dirList");
    m_files = named(new QListWidget(m_browsePanel), "filList");
    // One file is picked by a click; Select All takes every listed file.
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // The type list, with the pattern shown over it until it is first used.
    auto *types = new QWidget(m_browsePanel);
    m_fileTypes = named(new QComboBox(types), "cboFileType");
    m_typeOverlay = named(new QLineEdit(types), "txtListFilesType");
    m_typeOverlay->setReadOnly(true);
    auto *typeStack = new QGridLayout(types);
    typeStack->setContentsMargins(0, 0, 0, 0);
    typeStack->addWidget(m_fileTypes, 0, 0);
    typeStack->addWidget(m_typeOverlay, 0, 0);
    auto *typeLabel = new QLabel(QStringLiteral("List Files of &Type"), m_browsePanel);
    typeLabel->setBuddy(m_fileTypes);

    auto *grid = new QGridLayout(m_browsePanel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(patternLabel, 0, 0);
    grid->addWidget(m_pattern, 1, 0);
    grid->addWidget(m_files, 2, 0);
    grid->addWidget(typeLabel, 3, 0);
    grid->addWidget(types, 4, 0);
    grid->addWidget(m_path, 0, 1);
    grid->addWidget(m_folders, 1, 1, 3, 1);
    grid->addWidget(m_drives, 4, 1);

    // Every edit of the pattern, including one set from the type list, lists the open folder's
    // files again.
    connect(m_pattern, &QLineEdit::textChanged, this, [this]() { refreshFileList(); });
    connect(m_folders, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Records the single click so `itemActivated` within the double-click interval can skip.
        m_lastFolderClick.start();
        folderClicked(item);
    });
    // Enter opens the folder too; the second click of a double click lands on
    // the list the first click already opened and must not open again.
    connect(m_folders, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (m_lastFolderClick.isValid() && m_lastFolderClick.elapsed() < QApplication::doubleClickInterval())
            return;
        folderClicked(item);
    });
    connect(m_files, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { previewFile(joinFolderAndName(m_openFolder, item->text()), false); });
    connect(m_fileTypes, &QComboBox::activated, this, [this](int index) {
        m_typeOverlay->hide();
        // An empty pattern leaves the box as it is. A new one re-lists the files through
        // `textChanged`.
        const QString pattern = patternOfFileType(m_importMode, index);
        if (!pattern.isEmpty())
            m_pattern->setText(pattern);
    });
    connect(m_drives, &QPushButton::clicked, this, [this]() {
        // A folder that cannot be read leaves the open folder as it was.
        const QString folder = m_session.prompter.chooseFolder(QStringLiteral("Batch Processing"), m_openFolder);
        const QFileInfo info(folder);
        if (!folder.isEmpty() && info.isDir() && info.isReadable())
            showFolder(folder);
    });
    // Lets `eventFilter` see the pattern box's focus events.
    m_pattern->installEventFilter(this);
}

void BatchFinderWindow::buildFoundPanel()
{
    m_foundPanel = new QWidget(this);
    m_found = named(new QListWidget(m_foundPanel), "lstFoundFiles");
    m_found->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *label = new QLabel(QStringLiteral("&Files Found:"), m_foundPanel);
    label->setBuddy(m_found);
    m_count = named(new QLabel(QStringLiteral("0"), m_foundPanel), "lblCount");
    auto *heading = new QHBoxLayout;
    heading->addWidget(label);
    heading->addWidget(m_count);
    heading->addStretch(1);
    auto *column = new QVBoxLayout(m_foundPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(heading);
    column->addWidget(m_found, 1);
    connect(
        m_found, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { previewFile(item->text(), true); });
}

void BatchFinderWindow::buildButtons()
{
    m_search = named(new QPushButton(QStringLiteral("&Search"), this), "cmdSearch");
    // Default button, so Enter starts a search.
    m_search->setDefault(true);
    m_selectAll = named(new QPushButton(QStringLiteral("Select All"), this), "CmdSelectAll");
    m_import = named(new QPushButton(QStringLiteral("Import"), this), "CmdImport");
    m_print = named(new QPushButton(QStringLiteral("&Print"), this), "CmdPrint");
    m_exit = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    m_import->setVisible(m_importMode);
    m_print->setVisible(!m_importMode);

    connect(m_search, &QPushButton::clicked, this, &BatchFinderWindow::search);
    connect(m_selectAll, &QPushButton::clicked, this, &BatchFinderWindow::selectAll);
    connect(m_import, &QPushButton::clicked, this, &BatchFinderWindow::startImport);
    connect(m_exit, &QPushButton::clicked, this, &BatchFinderWindow::exitFinder);
    connect(m_print, &QPushButton::clicked, this, [this]() {
        // The finder hides and leaves the printing to the receiver of `printRequested`.
        m_session.state.BatchRun = true;
        hide();
        emit printRequested();
    });
}

void BatchFinderWindow::showFolder(const QString &folder)
{
    const QDir dir(folder);
    // A folder that does not exist falls back to the home folder.
    m_openFolder = dir.exists() ? dir.absolutePath() : QDir::homePath();
    m_path->setText(QDir::toNativeSeparators(m_openFolder));

    m_folders->clear();
    QDir open(m_openFolder);
    // ".." is added only when `cdUp` succeeds, so a root shows none. Its data is the parent's
    // absolute path.
    if (open.cdUp()) {
        auto *up = new QListWidgetItem(QStringLiteral(".."), m_folders);
        up->setData(PathRole, open.absolutePath());
    }
    const QStringList children
        = QDir(m_openFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &child : children) {
        auto *item = new QListWidgetItem(child, m_folders);
        item->setData(PathRole, joinFolderAndName(m_openFolder, child));
    }
    refreshFileList();
}

void BatchFinderWindow::hideEvent(QHideEvent *event)
{
    // The place is saved on every hide and restored in `showEvent`.
    m_placeWhenHidden = geometry();
    QDialog::hideEvent(event);
}

void BatchFinderWindow::showEvent(QShowEvent *event)
{
    // The window manager's frame must not move the finder on every visit.
    if (m_placeWhenHidden.isValid())
        setGeometry(m_placeWhenHidden);
    QDialog::showEvent(event);
}

void BatchFinderWindow::folderClicked(QListWidgetItem *item)
{
    if (item)
        showFolder(item->data(PathRole).toString());
}

bool BatchFinderWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the pattern box selects its whole text.
    if (watched == m_pattern && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_pattern, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void BatchFinderWindow::refreshFileList()
{
    m_files->clear();
    m_files->addItems(filesMatching(m_openFolder, m_pattern->text()));
}

bool BatchFinderWindow::searched() const
{
    // Any text but "&Search" means a search has run, e.g. "&Reset", and the found list is the
    // current one.
    return m_search->text() != QLatin1String("&Search");
}

QStringList BatchFinderWindow::selectedFiles() const
{
    QStringList files;
    // Found items already hold full paths. Browse items are joined with the open folder.
    if (searched()) {
        for (int row = 0; row < m_found->count(); ++row)
            if (m_found->item(row)->isSelected())
                files.append(m_found->item(row)->text());
        return files;
    }
    for (int row = 0; row < m_files->count(); ++row)
        if (m_files->item(row)->isSelected())
            files.append(joinFolderAndName(m_openFolder, m_files->item(row)->text()));
    return files;
}

void BatchFinderWindow::setSearching(bool searching)
{
    m_searching = searching;
    // A second search cannot start inside the first.
    m_search->setEnabled(!searching);
    // During a search Exit reads Cancel, and `exitFinder` then only stops the search.
    m_exit->setText(searching ? QStringLiteral("Cancel") : QStringLiteral("E&xit"));
}

void BatchFinderWindow::search()
{
    m_preview->hide();
    // After a search the same button resets instead.
    if (searched()) {
        resetSearch();
        m_pattern->setFocus();
        return;
    }
    // A folder highlighted but not open is opened first; the next press searches.
    if (QListWidgetItem *highlighted = m_folders->currentItem()) {
        const QString folder = highlighted->data(PathRole).toString();
        if (QDir(folder).absolutePath() != m_openFolder) {
            showFolder(folder);
            return;
        }
    }

    m_browsePanel->hide();
    m_foundPanel->show();
    setSearching(true);
    refreshFileList();
    m_session.prompter.setBusy(true);
    m_stopRequested = false;
    // Called during the search. `processEvents` keeps the window responsive so Cancel can set
    // `m_stopRequested`; returning false stops the search.
    const FolderSearch result = SearchFolderTree(m_openFolder, m_pattern->text(), [this]() {
        QCoreApplication::processEvents();
        return !m_stopRequested;
    });
    // Filled after the search returns, with only part of the tree when it was stopped.
    m_found->addItems(result.found);
    m_count->setText(QString::number(m_found->count()));
    m_session.prompter.setBusy(false);
    // `filled` reports that the found list reached its limit, and the preparer is told.
    if (result.filled)
        m_session.prompter.inform(applicationTitle(), foundFilesFullMessage(), MessageIcon::None);

    refreshFileList();
    m_search->setText(QStringLiteral("&Reset"));
    setSearching(false);
    m_search->setFocus();
}

void BatchFinderWindow::resetSearch()
{
    m_found->clear();
    m_count->setText(QStringLiteral("0"));
    // Stops any search still running.
    m_stopRequested = true;
    m_foundPanel->hide();
    m_preview->hide();
    m_search->setText(QStringLiteral("&Search"));
    m_exit->setText(QStringLiteral("E&xit"));
    m_browsePanel->show();
    // Reopens the process's current folder, not the folder that was searched.
    showFolder(QDir::currentPath());
}

void BatchFinderWindow::selectAll()
{
    m_preview->hide();
    if (searched())
        m_found->selectAll();
    else
        m_files->selectAll();
}

void BatchFinderWindow::previewFile(const QString &path, bool fromFoundList)
{
    // The preview loads the return into the session in place of the one there. A file that does
    // not load only hides the preview line.
    m_session.state.CurrentFileName = path;
    if (OpenReturnFile(m_session, path).outcome != OpenOutcome::Loaded) {
        m_preview->hide();
        return;
    }
    m_preview->setText(batchPreviewText(m_session.doc, fromFoundList));
    m_preview->show();
}

void BatchFinderWindow::exitFinder()
{
    // While searching, Exit only sets the stop flag and the finder stays open. In both cases
    // `NewReturn` clears any previewed return.
    if (m_searching) {
        m_stopRequested = true;
    } else {
        m_session.state.BatchRun = false;
        m_session.state.BatchActive = false;
        hide();
        deleteLater();
    }
    // A previewed return does not stay on the screen.
    m_session.NewReturn();
}

void BatchFinderWindow::startImport()
{
    // `ImportedPriorYear` is cleared before the batch starts.
    m_session.state.BatchRun = true;
    hide();
    m_session.state.ImportedPriorYear = false;
    // The destination browser is made once and reused. Cancel there shows the finder again.
    if (!m_destination) {
        FolderBrowser::Texts texts;
        texts.formName = QStringLiteral("frmBatchConvert");
        texts.caption = QStringLiteral("Browse for Destination Directory");
        texts.label = QStringLiteral("Please Select Directory where Converted Files will be Placed ");
        texts.errorNumberFirst = false;
        m_destination = new FolderBrowser(texts, parentWidget());
        connect(m_destination, &FolderBrowser::folderChosen, this, &BatchFinderWindow::importInto);
        connect(m_destination, &FolderBrowser::cancelled, this, [this]() { show(); });
    }
    const QString thisYear = m_session.settings ? m_session.settings->directories.txtThisYear : QString();
    // The destination starts at this year's folder setting, then the settings' fallback folder,
    // then the home folder when there are no settings.
    m_destination->showFolder(!thisYear.isEmpty() ? thisYear
            : m_session.settings                  ? m_session.settings->fallbackFolder(Settings::FolderYear::ThisYear)
                                                  : QDir::homePath());
    m_destination->show();
    m_destination->raise();
}

void BatchFinderWindow::importInto(const QString &folder)
{
    // The selection is read now, from whichever list is current.
    const QStringList files = selectedFiles();
    const std::vector<BatchImportResult> results = ImportFilesInBatch(m_session, files, folder);
    // The import runs first. When the folder is not a directory, the import reports it and the
    // destination browser is shown again for another choice.
    if (!QFileInfo(folder).isDir()) {
        // Reported by the import; both forms stay as they are.
        if (m_destination)
            m_destination->show();
        return;
    }
    // A finished batch clears both batch flags. The summary follows, and both windows are deleted.
    m_session.state.BatchRun = false;
    m_session.state.BatchActive = false;
    if (m_destination)
        m_destination->deleteLater();
    hide();
    m_session.prompter.inform(applicationTitle(), batchImportSummary(results, folder), MessageIcon::Information);
    deleteLater();
}

} // namespace karno::gui
