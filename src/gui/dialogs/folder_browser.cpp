#include "gui/dialogs/folder_browser.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace karno::gui
{

FolderBrowser::FolderBrowser(QWidget *parent)
    : FolderBrowser(Texts(), parent)
{
}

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
    for (const QFileInfo &drive : QDir::drives())
        m_drives->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QString());
    m_folders = new QTreeView(this);
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_folders->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_folders->hideColumn(column);
    m_folders->header()->hide();
    // The model reads folders in the background: the chosen folder can only
    // be scrolled to once its parents are listed.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        if (m_pendingFolder.isEmpty())
            return;
        m_folders->scrollTo(m_folders->currentIndex(), QAbstractItemView::PositionAtCenter);
        if (QDir(loaded) == QDir(m_pendingFolder))
            m_pendingFolder.clear();
    });

    auto *ok = new QPushButton(QStringLiteral("O.K."), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    connect(ok, &QPushButton::clicked, this, [this]() {
        const QString folder = chosenFolder();
        hide();
        emit folderChosen(folder);
    });
    connect(cancel, &QPushButton::clicked, this, [this]() {
        hide();
        emit cancelled();
    });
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
    column->addLayout(buttons);
    resize(420, 400);
    showFolder(QDir::homePath());
}

void FolderBrowser::showFolder(const QString &folder)
{
    const QString open = QDir(folder).exists() ? QDir(folder).absolutePath() : QDir::homePath();
    const QModelIndex index = m_model->index(open);
    m_pendingFolder = open;
    m_folders->setCurrentIndex(index);
    m_folders->scrollTo(index, QAbstractItemView::PositionAtCenter);
    m_folders->expand(index);
    for (const QFileInfo &drive : QDir::drives())
        if (open.startsWith(drive.absoluteFilePath(), Qt::CaseInsensitive))
            m_drive = drive.absoluteFilePath();
    m_drives->setCurrentIndex(std::max(0, m_drives->findData(m_drive)));
}

QString FolderBrowser::chosenFolder() const
{
    const QModelIndex current = m_folders->currentIndex();
    return QDir::toNativeSeparators(current.isValid() ? m_model->filePath(current) : m_drive);
}

bool FolderBrowser::changeDrive(const QString &drive)
{
    const QDir root(drive);
    if (!root.exists() || !root.isReadable()) {
        const QString number = QStringLiteral("Error = 68");
        const QString description = QStringLiteral("Device unavailable");
        QMessageBox::warning(this, windowTitle(),
            m_errorNumberFirst ? number + QStringLiteral("\n\n") + description
                               : description + QStringLiteral("\n\n") + number);
        m_drives->setCurrentIndex(std::max(0, m_drives->findData(m_drive)));
        return false;
    }
    m_drive = drive;
    showFolder(drive);
    return true;
}

} // namespace karno::gui
