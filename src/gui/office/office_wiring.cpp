/*
 * Adds the office features to the main window. An object installs the return lock keeper and the
 * print archiver, and two File menu entries open the client list and restore a backup of the open
 * return. The services object and both actions have the window as their QObject parent, so they
 * are deleted with it, and the services destructor uninstalls what its constructor installed. The
 * client list window is built on first use and later looked up by the object name "frmClientList".
 */
#include "office_wiring.h"

#include "client_list_window.h"
#include "core/commands/file_commands.h"
#include "core/commands/import_prior_year.h"
#include "core/commands/restore_version.h"
#include "core/office/beside_return.h"
#include "core/office/office_settings.h"
#include "core/office/return_lock_keeper.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "gui/shell/main_window.h"
#include "print/print_archive.h"
#include "restore_version_dialog.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace karno::gui
{

namespace
{

// The lock keeper and the print archiver, installed while the main window
// lives; the session outlives the window, so both are taken out first. The
// print dialog tells where each job's copy went.
class OfficeServices : public QObject
{
public:
    OfficeServices(Session &session, Settings &settings, QObject *parent)
        : QObject(parent)
        , m_session(session)
        , m_locks(session.prompter)
        , m_archiver(
              [&session](const ReturnDocument &doc) {
                  // The file name is given only for the session's own document, compared by
                  // address; any other document gets an empty name.
                  return &doc == &session.doc ? session.state.CurrentFileName : QString();
              },
              [&settings]() { return readOfficeSettings(settings.file).archivePrints; })
    {
        // Installed here and removed in the destructor, so both are active exactly while this
        // child of the main window exists.
        installLockKeeper(session, &m_locks);
        installPrintArchiver(&m_archiver);
    }
    ~OfficeServices() override
    {
        installLockKeeper(m_session, nullptr);
        // The lock keeper is always cleared, but the archiver is removed only if it is still this
        // one, so one installed later stays in place.
        if (installedPrintArchiver() == &m_archiver)
            installPrintArchiver(nullptr);
    }

private:
    Session &m_session;
    ReturnLockKeeper m_locks;
    ReturnPrintArchiver m_archiver;
};

// A File menu entry placed right after the entry `after`.
QAction *addFileEntry(MainWindow &window, const char *after, const char *name, const QString &caption)
{
    QMenu *file = window.menuBar()->findChild<QMenu *>(QStringLiteral("mnuFile"));
    auto *action = new QAction(caption, &window);
    action->setObjectName(QLatin1String(name));
    const QList<QAction *> entries = file->actions();
    // When `after` is missing or is the last entry, insertAction gets nullptr and appends.
    // Example: entries Open, Close, Exit with `after` "mnuClose" (index 1) insert before Exit.
    const qsizetype at = entries.indexOf(window.action(QLatin1String(after)));
    file->insertAction(at >= 0 && at + 1 < entries.size() ? entries[at + 1] : nullptr, action);
    return action;
}

void showClientList(MainWindow &window, Settings &settings)
{
    ClientListWindow *list = clientListWindow(window);
    // Only the first call builds the window and starts a read; later calls bring the existing one
    // forward with its rows and any read in progress.
    if (!list) {
        list = new ClientListWindow(window.session(), &window);
        QObject::connect(list, &ClientListWindow::openRequested, &window, [&window](const QString &path) {
            OpenNamedFile(window.session(), path);
            window.raise(); // the return opened is shown, not left behind the list
            window.activateWindow();
        });
        QObject::connect(list, &ClientListWindow::rollForwardRequested, &window, [&window](const QString &path) {
            ImportPriorYearFile(window.session(), path);
            window.raise();
            window.activateWindow();
        });
        list->show();
        const QString last = settings.file.ReadSetting(officeSection(), ClientListFolderKey).value;
        // The remembered folder is reused only while it still is a directory; otherwise this
        // year's starting folder is listed.
        list->listFolder(QFileInfo(last).isDir() ? last : settings.startingFolder(Settings::FolderYear::ThisYear));
    }
    list->show();
    list->raise();
    list->activateWindow();
}

void restoreVersion(MainWindow &window, Settings &settings)
{
    Session &session = window.session();
    const QString path = session.state.CurrentFileName;
    if (path.isEmpty()) {
        session.prompter.inform(RestoreVersionTitle, QStringLiteral("The return has not been saved to a file yet."),
            MessageIcon::Information);
        return;
    }
    RestoreVersionDialog dialog(path, &window);
    // With no backups the dialog is never run; it is destroyed on return after the message.
    if (dialog.versionCount() == 0) {
        session.prompter.inform(RestoreVersionTitle,
            QStringLiteral("No earlier versions of %1 are kept.").arg(returnFileName(path)), MessageIcon::Information);
        return;
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An empty selection is passed through as it is; the kept-versions count is read fresh from
    // the settings file for the restore.
    restorePreviousVersion(session, dialog.selectedBackup(), readOfficeSettings(settings.file).backupsKept);
}

} // namespace

ClientListWindow *clientListWindow(MainWindow &window)
{
    return window.findChild<ClientListWindow *>(QStringLiteral("frmClientList"));
}

void installOffice(MainWindow &window, Settings &settings)
{
    // No pointer is kept: the window owns the object and destroys it, which runs the uninstall.
    new OfficeServices(window.session(), settings, &window);
    QAction *list = addFileEntry(window, "mnuClose", "mnuClientList", QStringLiteral("Client &List ..."));
    // Both lambdas hold `settings` by reference, so the Settings object must outlive the window
    // and its menu.
    QObject::connect(list, &QAction::triggered, &window, [&window, &settings]() { showClientList(window, settings); });
    QAction *restore
        = addFileEntry(window, "mnuSaveAs", "mnuRestoreVersion", QStringLiteral("Restore Previous &Version..."));
    QObject::connect(
        restore, &QAction::triggered, &window, [&window, &settings]() { restoreVersion(window, settings); });
}

} // namespace karno::gui
