/*
 * Qt Test checks of the office features: the client list window, the backup settings of the
 * directories dialog, return locks and the question shown when a return is in use. DesktopFixture
 * keeps its files in a temporary folder; settings written before create() are in place when the
 * shell starts. Tests write returns and lock files with helpers, open the list from its menu
 * action or build it directly, and wait through readingFinished while it reads in the background.
 * Results are read back from session state, the settings, the workflow files beside the returns,
 * an exported CSV and the prompter's record of questions.
 */
#include "core/office/return_lock.h"
#include "core/office/return_lock_keeper.h"
#include "core/office/version_backups.h"
#include "gui/dialogs/default_directories_dialog.h"
#include "gui/office/client_list_window.h"
#include "gui/office/office_copies_box.h"
#include "gui/office/office_wiring.h"
#include "gui/office/workflow_dialog.h"
#include "gui/shell/qt_prompter.h"
#include "shell_fixture.h"
#include "support/office_files.h"
#include "support/sample_returns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// A folder of returns named after their business names "Client 1" ...
QString clientFolder(const QTemporaryDir &dir, int count)
{
    // Return i is written as c<i>.D19 under a "clients" folder, named "Client i", with i thousand
    // in one grid cell. Sorting by name and by tax due then give different orders, which the list
    // tests rely on.
    const QString root = dir.filePath("clients");
    for (int i = 1; i <= count; ++i) {
        ReturnDocument doc = filledReturn(i);
        doc.page1.txtName = QString("Client %1").arg(i);
        doc.page2.grdComputationOfPPT.at(11, 3) = QString("%1,000").arg(i);
        writeThisYearsFile(root + QString("/c%1.D19").arg(i), doc);
    }
    return root;
}

// Another host's lock taken a minute ago: one older than a working day is
// first offered for removal.
QByteArray recentForeignLock()
{
    // The time is taken in UTC and written in ISO form, so the lock reads as about a minute old in
    // any time zone.
    const QDateTime taken = QDateTime::currentDateTimeUtc().addSecs(-60);
    return "user=kim\nhost=elsewhere.example\npid=4242\ntime=" + taken.toString(Qt::ISODate).toUtf8() + "\n";
}

void waitForList(gui::ClientListWindow &list)
{
    // The spy exists before reading() is checked, so a finish is caught even if it comes just
    // after the check; a list that is not reading needs no wait.
    QSignalSpy finished(&list, &gui::ClientListWindow::readingFinished);
    if (list.reading())
        QVERIFY(finished.wait(60000));
}

} // namespace

class OfficeWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // File > Client List lists this year's folder; the filter narrows the
    // rows, a column sorts by value, Enter opens the chosen return as File >
    // Open does, and the shown rows export as CSV.
    void clientListFiltersSortsOpensAndExports()
    {
        DesktopFixture f;
        const QString root = clientFolder(f.dir, 12);
        f.write("DEFAULTDIRECTORIES2019", "THISYEAR", root);
        f.create();
        const QMenu *file = f.shell->window().menuBar()->findChild<QMenu *>("mnuFile");
        QStringList captions;
        // The first nine File entries, separators included and with no visibility filter, show
        // Client List placed right after Close.
        for (const QAction *entry : file->actions().mid(0, 9))
            captions << (entry->isSeparator() ? "-" : entry->text());
        QCOMPARE(captions,
            (QStringList { "New", "&Open ...", "&Close", "Client &List ...", "-", "&Import Prior Year", "-", "&Save",
                "Save &As ..." }));
        QCOMPARE(file->actions()[9]->text(), QString("Restore Previous &Version..."));
        f.shell->window().findChild<QAction *>("mnuClientList")->trigger();
        // Finds the list window that the menu action opened for this main window.
        gui::ClientListWindow *list = gui::clientListWindow(f.shell->window());
        QVERIFY(list);
        waitForList(*list);
        QCOMPARE(list->folder(), root);
        QCOMPARE(list->shownRowCount(), 12);
        // By client name, A to Z: "Client 1", "Client 10" ... "Client 9".
        QCOMPARE(QFileInfo(list->shownPath(0)).fileName(), QString("c1.D19"));
        QCOMPARE(QFileInfo(list->shownPath(11)).fileName(), QString("c9.D19"));
        QCOMPARE(list->statusText(), QString("12 returns"));

        // The filter ignores case, so "client 1" matches Client 1 and Clients 10 to 12.
        list->setFilterText("client 1");
        QCOMPARE(list->shownRowCount(), 4); // 1, 10, 11, 12
        QCOMPARE(list->statusText(), QString("4 of 12 returns shown"));
        list->sortByColumn(5, Qt::DescendingOrder); // tax due, by value: 12,000 before 9,000 and 1,000
        QCOMPARE(QFileInfo(list->shownPath(0)).fileName(), QString("c12.D19"));
        QCOMPARE(QFileInfo(list->shownPath(3)).fileName(), QString("c1.D19"));

        auto *table = list->findChild<QTableView *>("grdClients");
        // After the descending sort by tax due, row 1 is c11.
        table->setCurrentIndex(table->model()->index(1, 0));
        QTest::keyClick(table, Qt::Key_Return);
        // Enter opens the chosen return as the session's current file.
        QCOMPARE(f.session.state.CurrentFileName, root + "/c11.D19");
        QCOMPARE(f.session.doc.page1.txtName, QString("Client 11"));
        QVERIFY(QFile::exists(lockFilePath(root + "/c11.D19"))); // opened returns are locked

        // The queued path answers the save dialog that the export opens.
        f.prompter.saveFiles = { f.dir.filePath("list.csv") };
        QVERIFY(list->exportCsv());
        QFile csv(f.dir.filePath("list.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QStringList> records = parseCsv(QString::fromUtf8(csv.readAll()));
        // One header record plus the four shown rows, in the shown order: the highest tax due
        // first, Client 1 last.
        QCOMPARE(records.size(), 5);
        QCOMPARE(records[1][0], QString("Client 12"));
        QCOMPARE(records[4][0], QString("Client 1"));
    }

    // A return that cannot be read shows its file name beside the problem;
    // the folder listed is the one the list opens with next time.
    void clientListShowsDamagedReturnsAndRemembersItsFolder()
    {
        DesktopFixture f;
        const QString root = clientFolder(f.dir, 2);
        const QString other = f.dir.filePath("other");
        QVERIFY(QDir().mkpath(other));
        QFile damaged(other + "/broken.D19");
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // A short file that the list cannot read as a return.
        damaged.write("\"DC19v06.01.18\"\r\n\"x\"\r\n");
        damaged.close();
        f.write("DEFAULTDIRECTORIES2019", "THISYEAR", root);
        f.create();
        f.shell->window().findChild<QAction *>("mnuClientList")->trigger();
        gui::ClientListWindow *list = gui::clientListWindow(f.shell->window());
        waitForList(*list);
        // Moving the list to another folder makes it the one remembered for next time.
        list->listFolder(other);
        waitForList(*list);
        auto *table = list->findChild<QTableView *>("grdClients");
        QCOMPARE(table->model()->index(0, 0).data().toString(), QString("broken.D19"));
        QCOMPARE(list->statusText(), QString("1 returns, 1 could not be read"));
        // The list is destroyed, so the menu action must build a new one, and that one opens on
        // the folder used last.
        delete list;

        f.shell->window().findChild<QAction *>("mnuClientList")->trigger();
        list = gui::clientListWindow(f.shell->window());
        waitForList(*list);
        QCOMPARE(list->folder(), other);
    }

    void cancelKeepsTheRowsReadSoFar()
    {
        DesktopFixture f;
        const QString root = clientFolder(f.dir, 40);
        f.create();
        gui::ClientListWindow list(f.session);
        list.listFolder(root);
        // Cancelling right after reading starts keeps whatever rows were read, up to all 40, and
        // the table shows exactly those rows.
        list.cancelReading();
        QVERIFY(!list.reading());
        QVERIFY(list.rows().size() <= 40);
        QCOMPARE(list.shownRowCount(), int(list.rows().size()));
    }

    // The directories dialog keeps the number of versions and the archive
    // switch in the settings file.
    void directoriesDialogSavesTheOfficeSettings()
    {
        DesktopFixture f;
        f.create();
        gui::DefaultDirectoriesDialog dialog(f.settings);
        // The defaults are 10 backups kept and print archiving on.
        QCOMPARE(dialog.copiesBox()->backupsKept()->value(), 10);
        QVERIFY(dialog.copiesBox()->archivePrints()->isChecked());
        dialog.copiesBox()->backupsKept()->setValue(0);
        dialog.copiesBox()->archivePrints()->setChecked(false);
        // Saving stores the count as text and the switch as "N" when it is off.
        dialog.save();
        QCOMPARE(f.settings.ReadSetting("OFFICE2019", "BACKUPS KEPT").value, QString("0"));
        QCOMPARE(f.settings.ReadSetting("OFFICE2019", "ARCHIVE PRINTS").value, QString("N"));
        dialog.copiesBox()->backupsKept()->setValue(5);
        // Cancel puts back the values last saved, so the 5 is dropped and 0 shows again.
        dialog.cancel();
        QCOMPARE(dialog.copiesBox()->backupsKept()->value(), 0);
    }

    // Opening a return another session holds, read-only: Save asks for a new
    // name instead of writing over it.
    void readOnlyReturnSavesThroughSaveAs()
    {
        DesktopFixture f;
        const QString root = clientFolder(f.dir, 1);
        const QString path = root + "/c1.D19";
        QFile lock(lockFilePath(path));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(recentForeignLock());
        lock.close();
        f.create();
        // The one Yes answers the in-use question, whose text names the user and host from the
        // lock.
        f.prompter.answers = { Answer::Yes };
        f.prompter.openFiles = { path };
        f.shell->window().action("mnuOpen")->trigger();
        QCOMPARE(f.session.state.CurrentFileName, path);
        QVERIFY(f.prompter.last().text.contains("kim on elsewhere.example"));
        QVERIFY2(f.shell->window().windowTitle().contains(path + " (Read-Only) (Unchanged)"),
            qPrintable(f.shell->window().windowTitle()));
        // An empty path cancels Save As. Exactly one proposed save path shows that Save went to
        // Save As and did not write over the held file.
        f.prompter.saveFiles = { QString() }; // Save As cancelled
        f.shell->window().action("mnuSave")->trigger();
        QCOMPARE(f.prompter.proposedSavePaths.size(), 1);
    }

    // The workflow of the chosen row is edited in a small dialog, from the
    // keyboard, and kept beside the return; last year's client without this
    // year's return is listed to roll forward, and Enter on it imports it as
    // File > Import Prior Year does.
    void clientListEditsWorkflowAndRollsLastYearForward()
    {
        DesktopFixture f;
        const QString root = clientFolder(f.dir, 2);
        ReturnDocument last = filledReturn(7);
        last.page1.txtName = "Client 0";
        // Last year's return has no file for this year, so it is listed as a third row; its name
        // sorts first.
        QVERIFY(writeLastYearsFile(root + "/c0.D18", last));
        f.create();
        gui::ClientListWindow list(f.session);
        list.listFolder(root);
        waitForList(list);
        QCOMPARE(list.shownRowCount(), 3);
        int status = 0;
        // The Status column is found by its heading, not by a fixed index.
        while (QString(clientColumns()[size_t(status)].heading) != "Status")
            ++status;
        auto *table = list.findChild<QTableView *>("grdClients");
        QCOMPARE(list.shownPath(0), root + "/c0.D18");
        QCOMPARE(table->model()->index(0, status).data().toString(), QString("to roll forward"));
        QCOMPARE(table->model()->index(1, status).data().toString(), QString("not started"));

        list.selectShownRow(1);
        // The zero-delay timer fires once the dialog's own event loop is running, since
        // editWorkflow blocks until the dialog closes. Two Down keys pick the status, Tab moves
        // on, "pat" is typed into the next field and Return accepts.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<gui::WorkflowDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *statusBox = dialog->findChild<QComboBox *>("cboStatus");
            QCOMPARE(dialog->focusWidget(), statusBox); // the first field has the keyboard
            QTest::keyClick(statusBox, Qt::Key_Down);
            QTest::keyClick(statusBox, Qt::Key_Down);
            QTest::keyClick(statusBox, Qt::Key_Tab);
            QTest::keyClicks(dialog->focusWidget(), "pat");
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        list.editWorkflow();
        // The edit is stored in a workflow file beside the return and shown in the table's Status
        // column.
        QCOMPARE(readWorkflow(root + "/c1.D19"), (WorkflowFields { "ready for review", "pat", "", "" }));
        QCOMPARE(table->model()->index(1, status).data().toString(), QString("ready for review"));

        // A value that is not a date in a date field makes keepWorkflow refuse with a prompt and
        // leave the stored status alone.
        QVERIFY(!list.keepWorkflow(root + "/c1.D19", {}, { "paid", "", "31/12/2019", "" }));
        QVERIFY(f.prompter.last().text.contains("is not a date"));
        QCOMPARE(readWorkflow(root + "/c1.D19").status, QString("ready for review"));

        list.selectShownRow(0);
        // Not wired to the main window here: the list only asks.
        QSignalSpy rolled(&list, &gui::ClientListWindow::rollForwardRequested);
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(rolled.size(), 1);
        QCOMPARE(rolled.first().first().toString(), root + "/c0.D18");

        f.shell->window().findChild<QAction *>("mnuClientList")->trigger();
        gui::ClientListWindow *wired = gui::clientListWindow(f.shell->window());
        wired->listFolder(root);
        waitForList(*wired);
        wired->selectShownRow(0);
        // The Yes answers the import's question; Enter on the roll-forward row then imports last
        // year's client into the session.
        f.prompter.answers = { Answer::Yes }; // the import's own question
        QTest::keyClick(wired->findChild<QTableView *>("grdClients"), Qt::Key_Return);
        QCOMPARE(f.session.doc.page1.txtName, QString("Client 0"));
        QVERIFY(f.session.state.ImportedPriorYear);
    }

    // The in-use question as the preparer sees it: buttons that say what they
    // do, and neither Enter nor Escape opens the file anyway.
    void inUseQuestionNamesItsAnswersAndDefaultsToCancel()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("held.D19");
        QFile lock(lockFilePath(path));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(recentForeignLock());
        lock.close();
        gui::QtPrompter prompter;
        // Each key is tried in turn. Every 10 ms the timer looks for the modal message box; on
        // first sight it records the button captions without their "&" and the default button's
        // caption, then presses the key. The empty-captions guard makes it act only once.
        for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Escape }) {
            QStringList captions;
            QString defaultCaption;
            QTimer poll;
            poll.setInterval(10);
            connect(&poll, &QTimer::timeout, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || !captions.isEmpty())
                    return;
                for (QAbstractButton *button : box->buttons())
                    captions << button->text().remove('&');
                defaultCaption = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
                QTest::keyClick(box, key);
            });
            poll.start();
            ReturnLockKeeper keeper(prompter);
            // beforeOpen returning false shows that neither Return nor Escape opened the held
            // file.
            QVERIFY(!keeper.beforeOpen(path));
            // The captions are sorted, since a message box lays out its buttons in an order that
            // depends on the platform.
            captions.sort();
            QCOMPARE(captions, QStringList({ "Cancel", "Open Anyway", "Open Read-Only" }));
            QCOMPARE(defaultCaption, QStringLiteral("Cancel"));
        }
    }
};

QTEST_MAIN(OfficeWindowsTest)
#include "test_office_windows.moc"
