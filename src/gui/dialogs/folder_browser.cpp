/*
 * Lets the user pick a folder from a drive combo box and a folder-only tree backed by a
 * QFileSystemModel, then reports the pick through folderChosen or reports cancelled. showFolder
 * highlights a starting folder and brings the drive list into line with it. The model reads
 * folders in the background, so each load, insertion, removal or layout change restarts a
 * zero-interval single-shot timer that centres the highlighted row again while m_followHighlight
 * is set. Any press, wheel turn, key or scroll-bar action in the list clears that flag, and only
 * showFolder sets it again.
 */
#include "gui/dialogs/folder_browser.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace karno::gui
{

namespace
{

// `folder` if it is an existing folder, else its nearest existing parent; the
// home folder for an empty or relative path.
QString existingFolder(const QString &folder)
{
    // Empty and relative paths both fall back to the home folder, since a relative path here has
    // no base folder to resolve against.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return QDir::homePath();
    QDir dir(QDir::cleanPath(folder));
    // Climbs one level per pass. For "C:/a/b/c" where only "C:/a" exists, it tries "C:/a/b" and
    // then stops at "C:/a". The isRoot test ends the walk at the top of a drive.
    while (!dir.exists() && !dir.isRoot())
        dir.setPath(QFileInfo(dir.path()).path());
    // A drive root that does not exist itself, such as an unavailable drive, still falls back to
    // home.
    return dir.exists() ? dir.absolutePath() : QDir::homePath();
}

} // namespace

FolderBrowser::FolderBrowser(QWidget *parent)
    : FolderBrowser(Texts(), parent)
{
}

// The delegating constructor above passes a default Texts. Only the error order is kept from the
// texts; the other fields are applied once here.
FolderBrowser::FolderBrowser(const Texts &texts, QWidget *parent)
    : QDialog(parent)
    , m_errorNumberFirst(texts.errorNumberFirst)
{
    setObjectName(texts.formName);
    setWindowTitle(texts.caption);

    auto *title = new QLabel(texts.label, this);
    title->setObjectName(QStringLiteral("Label1"));

    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    // Each item shows the native form of the drive path but keeps the Qt form as its data, which
    // is what findData in showFolder and changeDrive match against.
    for (const QFileInfo &drive : QDir::drives())
        m_drives->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // An empty root path lets the model index folders on any drive, not just one subtree.
    m_model->setRootPath(QString());
    m_folders = new QTreeView(this);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_folders->setModel(m_model);
    // Only the name column stays visible.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_folders->hideColumn(column);
    m_folders->header()->hide();

    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("lblFolderPath"));
    m_path->setTextFormat(Qt::PlainText);
    m_path->setWordWrap(true);
    // The path label under the list follows whichever row is highlighted.
    connect(
        m_folders->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FolderBrowser::showHighlightedPath);

    // A zero interval defers the scroll until the event loop has handled the model change. Because
    // start() restarts a running timer, a burst of row insertions collapses into one scroll.
    m_scrollLater.setSingleShot(true);
    m_scrollLater.setInterval(0);
    // The flag is tested again at timeout because the user may have moved in the list after the
    // timer was started.
    connect(&m_scrollLater, &QTimer::timeout, this, [this]() {
        if (m_followHighlight && highlighted().isValid())
            m_folders->scrollTo(highlighted(), QAbstractItemView::PositionAtCenter);
    });
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &FolderBrowser::keepHighlightInView);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FolderBrowser::keepHighlightInView);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &FolderBrowser::keepHighlightInView);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &FolderBrowser::keepHighlightInView);
    // Once the preparer moves in the list, the list stays where they put it.
    m_folders->installEventFilter(this);
    // Mouse presses and wheel events arrive at the viewport and keys arrive at the view, so both
    // are filtered.
    m_folders->viewport()->installEventFilter(this);
    // Scroll-bar drags and clicks do not pass through the viewport, so they end the following
    // separately.
    connect(
        m_folders->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this]() { m_followHighlight = false; });

    auto *ok = new QPushButton(QStringLiteral("O.K."), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(ok, &QPushButton::clicked, this, &FolderBrowser::confirm);
    connect(cancel, &QPushButton::clicked, this, &FolderBrowser::reject);
    // activated fires only on the user's choice, not on the setCurrentIndex calls in showFolder
    // and changeDrive, so those calls never loop back into changeDrive.
    connect(m_drives, &QComboBox::activated, this,
        [this](int index) { changeDrive(m_drives->itemData(index).toString()); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *column = new QVBoxLayout(this);
    column->addWidget(title);
    column->addWidget(m_drives);
    column->addWidget(m_folders, 1);
    column->addWidget(m_path);
    column->addLayout(buttons);
    resize(420, 400);
    // Starts at home, so a row is highlighted even if the caller never calls showFolder.
    showFolder(QDir::homePath());
}

void FolderBrowser::showFolder(const QString &folder)
{
    const QString open = existingFolder(folder);
    const QModelIndex index = m_model->index(open);
    m_folders->setCurrentIndex(index);
    m_folders->expand(index);
    // The flag is set before keepHighlightInView so that the scroll is actually scheduled.
    m_followHighlight = true;
    keepHighlightInView();
    // The last matching drive wins, compared case-insensitively. If no drive matches, m_drive
    // keeps its earlier value.
    for (const QFileInfo &drive : QDir::drives())
        if (open.startsWith(drive.absoluteFilePath(), Qt::CaseInsensitive))
            m_drive = drive.absoluteFilePath();
    // findData gives -1 when nothing matches; std::max then leaves the combo on its first item.
    m_drives->setCurrentIndex(std::max(0, m_drives->findData(m_drive)));
}

QModelIndex FolderBrowser::highlighted() const
{
    // A selected row yields one index per column, including the hidden ones, so only the column-0
    // index is returned.
    const QModelIndexList selected = m_folders->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected)
        if (index.column() == 0)
            return index;
    return {};
}

QString FolderBrowser::chosenFolder() const
{
    const QModelIndex index = highlighted();
    return index.isValid() ? QDir::toNativeSeparators(m_model->filePath(index)) : QString();
}

void FolderBrowser::confirm()
{
    const QString folder = chosenFolder();
    if (folder.isEmpty()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Please select a folder in the list."));
        return;
    }
    // The folder may have been removed after the list read it.
    if (!QFileInfo(folder).isDir()) {
        QMessageBox::warning(this, windowTitle(),
            QStringLiteral("The folder %1 cannot be found.\n\nPlease select another folder.").arg(folder));
        return;
    }
    // The dialog is hidden, not deleted, so it keeps its state and can be shown again.
    hide();
    emit folderChosen(folder);
}

void FolderBrowser::reject()
{
    hide();
    emit cancelled();
}

bool FolderBrowser::changeDrive(const QString &drive)
{
    const QDir root(drive);
    // A drive that fails either test, for example an empty removable drive, is refused before the
    // list moves.
    if (!root.exists() || !root.isReadable()) {
        const QString number = QStringLiteral("Error = 68");
        const QString description = QStringLiteral("Device unavailable");
        QMessageBox::warning(this, windowTitle(),
            m_errorNumberFirst ? number + QStringLiteral("\n\n") + description
                               : description + QStringLiteral("\n\n") + number);
        // m_drive still holds the drive shown before, so the combo goes back to it.
        m_drives->setCurrentIndex(std::max(0, m_drives->findData(m_drive)));
        return false;
    }
    // Set before showFolder, which may then refine it from the drives that match the opened path.
    m_drive = drive;
    showFolder(drive);
    return true;
}

void FolderBrowser::keepHighlightInView()
{
    // Only schedules the scroll; the timer's slot does it.
    if (m_followHighlight)
        m_scrollLater.start();
}

void FolderBrowser::showHighlightedPath()
{
    const QString folder = chosenFolder();
    m_path->setText(folder.isEmpty() ? QStringLiteral("No folder selected") : folder);
}

void FolderBrowser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The view has its real size only once shown, so the row is centred again at that point.
    keepHighlightInView();
}

bool FolderBrowser::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_followHighlight = false;
        break;
    default:
        break;
    }
    // The event is never consumed: the list still handles the press; the filter only records that
    // the user moved.
    return QDialog::eventFilter(watched, event);
}

} // namespace karno::gui
