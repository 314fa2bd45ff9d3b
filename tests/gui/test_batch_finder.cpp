/*
 * GUI tests of the batch finder in import and print modes, run through a desktop shell whose
 * last-year or this-year folder points at a temporary tree of return files. Import mode lists last
 * year's files and searches subfolders. It previews a clicked file, then converts the selected
 * files into this year's layout in a folder from the destination form, skipping unreadable ones
 * with a message and a summary. Print mode hands the selected files to the print dialog. Leaving
 * either mode ends the batch and resets the session to a blank return.
 */
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "gui/batch/batch_finder_window.h"
#include "gui/dialogs/folder_browser.h"
#include "gui/shell/desktop_shell.h"
#include "shell_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// Last year's file of a client named `name`.
void writeLastYearsFile(const QString &path, const QString &name)
{
    // Makes the parent folders, so nested paths such as a subfolder of 2018 can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ReturnDocument doc;
    doc.page1.txtName = name;
    doc.page1.txtMailingAddress = QStringLiteral("1 Main St");
    doc.page1.txtCity = QStringLiteral("Washington");
    doc.page1.txtState = QStringLiteral("DC");
    doc.page1.txtZipCode1 = QStringLiteral("20001");
    FileImage image;
    // The image points at the local document, which stays alive until writeLayout below has read
    // it.
    image.doc = &doc;
    image.returnStatus = QStringLiteral("Scratch");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written in the prior year's layout so the finder treats it as last year's file.
    file.write(writeLayout(priorYearLayout(), image));
}

QByteArray firstLine(const QString &path)
{
    QFile file(path);
    // A missing file reads as an empty array; trimmed drops the CRLF line end.
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

struct Desktop : DesktopFixture {
    explicit Desktop(const QString &lastYearFolder)
    {
        // The last-year folder is written to settings before the shell is created.
        write(directoriesSection(), SettingKey::LastYear, lastYearFolder);
        create();
    }
    // Becomes null once the finder window has been deleted.
    gui::BatchFinderWindow *finder() const { return shell->batchFinder(); }
    template <typename T> T *child(const char *name) const { return finder()->findChild<T *>(QLatin1String(name)); }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
};

} // namespace

class BatchFinderWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void importRollsEveryFoundFileForwardWithoutQuestions()
    {
        QTemporaryDir clients;
        writeLastYearsFile(clients.filePath(QStringLiteral("2018/ACME.D18")), QStringLiteral("ACME"));
        writeLastYearsFile(clients.filePath(QStringLiteral("2018/old/BETA.D18")), QStringLiteral("BETA"));
        const QString broken = clients.filePath(QStringLiteral("2018/BROKEN.D18"));
        QFile brokenFile(broken);
        QVERIFY(brokenFile.open(QIODevice::WriteOnly));
        // A file cut short after its first value, so reading it fails and it must be skipped.
        brokenFile.write("\"DC18v06.01.17\"\r\n\"ACME"); // cut short after its first value
        brokenFile.close();
        const QString to = clients.filePath(QStringLiteral("2019"));
        QDir().mkpath(to);

        Desktop d(clients.filePath(QStringLiteral("2018")));
        d.shell->window().action(QStringLiteral("mnuBatchImport"))->trigger();
        QVERIFY(d.finder() && d.finder()->isVisible());
        QVERIFY(d.session.state.BatchActive && d.session.state.BatchImportMode);
        QVERIFY(!d.child<QTextEdit>("txtImportInstructions")->isHidden());
        QVERIFY(d.child<QTextEdit>("txtBatchPrintInstructions")->isHidden());
        QVERIFY(d.child<QPushButton>("CmdPrint")->isHidden());
        // The file list shows only the 2018 folder itself: ACME and BROKEN, not the file in its
        // subfolder.
        QCOMPARE(d.child<QListWidget>("filList")->count(), 2);

        d.click("cmdSearch");
        // The search reaches into subfolders, so the count is 3, and the button turns into Reset.
        QCOMPARE(d.child<QLabel>("lblCount")->text(), QStringLiteral("3"));
        QCOMPARE(d.child<QPushButton>("cmdSearch")->text(), QStringLiteral("&Reset"));

        // A click on a found file previews it; last year's file is imported without a question.
        auto *found = d.child<QListWidget>("lstFoundFiles");
        // The first found item is BETA's file; clicking it fills the preview with its name and
        // address lines.
        QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, found->visualItemRect(found->item(0)).center());
        QCOMPARE(
            d.child<QLabel>("lblViewData")->text(), QStringLiteral("BETA\r\n1 Main St\r\nWashington, DC 20001\r\n"));

        d.click("CmdSelectAll");
        d.click("CmdImport");
        QVERIFY(d.session.state.BatchRun);
        QVERIFY(d.finder()->isHidden());
        QVERIFY(d.finder()->destinationForm()->isVisible());
        QCOMPARE(d.finder()->destinationForm()->objectName(), QStringLiteral("frmBatchConvert"));

        // Called directly with a folder, in place of choosing one in the destination form.
        d.finder()->importInto(to);
        // Each imported file keeps its name with the year in its extension moved on by one, and
        // its first value starts with this year's version tag.
        QCOMPARE(firstLine(to + QStringLiteral("/ACME.D19")).left(6), QByteArray("\"DC19v"));
        QCOMPARE(firstLine(to + QStringLiteral("/BETA.D19")).left(6), QByteArray("\"DC19v"));
        QVERIFY(!QFile::exists(to + QStringLiteral("/BROKEN.D19")));
        // The damaged file's own message, then the summary of the whole batch.
        QCOMPARE(d.prompter.messages.size(), 2);
        // The title is compared exactly, trailing space included.
        QCOMPARE(d.prompter.messages.first().title, QStringLiteral("Incorrect or Corrupted File "));
        QCOMPARE(d.prompter.last().text,
            QStringLiteral("Files imported into ") + QDir::toNativeSeparators(to)
                + QStringLiteral(": 2\nFiles skipped: 1\n\n") + QDir::toNativeSeparators(broken)
                + QStringLiteral(": could not be read."));
        // Last year's sources are no returns to come back to.
        QCOMPARE(d.shell->window().recentFiles().join(QString()), QString());
        QVERIFY(!d.session.state.BatchActive);
        QVERIFY(!d.session.state.BatchRun);
        QVERIFY(d.session.doc.page1.txtName.isEmpty());
        // The blank return left behind is no edit.
        QCoreApplication::processEvents();
        QVERIFY(!d.session.state.FormsChanged);
        QCOMPARE(d.shell->window().windowTitle(), QStringLiteral("KARNO - 2019 NEW -- NOT SAVED!"));
        // Runs the finder's pending deletion so finder() can be checked to return null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!d.finder());
    }

    // The files go to the folder highlighted in the destination form when
    // O.K. is pressed: here one clicked in place of this year's default.
    void importGoesToTheFolderClickedInTheDestinationForm()
    {
        QTemporaryDir clients;
        writeLastYearsFile(clients.filePath(QStringLiteral("2018/ACME.D18")), QStringLiteral("ACME"));
        const QString preset = clients.filePath(QStringLiteral("2019"));
        const QString clicked = clients.filePath(QStringLiteral("other"));
        QDir().mkpath(preset);
        QDir().mkpath(clicked);
        Desktop d(clients.filePath(QStringLiteral("2018")));
        // Set on the settings object after the shell exists, and used as the folder preselected in
        // the destination form.
        d.settings.directories.txtThisYear = preset;
        d.shell->window().action(QStringLiteral("mnuBatchImport"))->trigger();
        auto *files = d.child<QListWidget>("filList");
        files->setCurrentRow(0);
        d.click("CmdImport");

        gui::FolderBrowser *form = d.finder()->destinationForm();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto *list = form->findChild<QTreeView *>(QStringLiteral("Dir1"));
        auto *model = static_cast<QFileSystemModel *>(list->model());
        // The file system model reads folders asynchronously; this waits up to five seconds for
        // the three subfolders to appear.
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(model->index(clients.path())), 3, 5000);
        QTest::qWait(100); // the list sorts what it has read
        // Before any click the form highlights this year's folder from settings.
        QCOMPARE(form->chosenFolder(), QDir::toNativeSeparators(preset));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(clicked)).center());
        // The form's O.K. button; the import goes to the folder clicked just before.
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);

        QCOMPARE(firstLine(clicked + QStringLiteral("/ACME.D19")).left(6), QByteArray("\"DC19v"));
        // Nothing is written to the preset folder.
        QVERIFY(QDir(preset).isEmpty());
        QVERIFY(d.prompter.last().text.startsWith(
            QStringLiteral("Files imported into ") + QDir::toNativeSeparators(clicked) + QStringLiteral(": 1")));
    }

    void searchOpensAHighlightedFolderFirstAndResetGoesBack()
    {
        QTemporaryDir clients;
        writeLastYearsFile(clients.filePath(QStringLiteral("sub/ACME.D18")), QStringLiteral("ACME"));
        // The last-year folder is the temporary root, so `sub` appears as a folder to choose.
        Desktop d(clients.path());
        gui::BatchFinderWindow &finder = d.shell->openBatchFinder(true);
        auto *folders = d.child<QListWidget>("dirList");
        const QList<QListWidgetItem *> sub = folders->findItems(QStringLiteral("sub"), Qt::MatchExactly);
        QCOMPARE(sub.size(), 1);
        folders->setCurrentItem(sub.first());

        // With a folder highlighted, the first click opens it instead of searching; the second
        // click searches.
        d.click("cmdSearch");
        QCOMPARE(finder.openFolder(), clients.filePath(QStringLiteral("sub")));
        QVERIFY(!finder.searched());
        d.click("cmdSearch");
        QVERIFY(finder.searched());
        QCOMPARE(d.child<QLabel>("lblCount")->text(), QStringLiteral("1"));

        // A third click resets the search, clearing the found list and the count.
        d.click("cmdSearch"); // "&Reset"
        QVERIFY(!finder.searched());
        QCOMPARE(d.child<QLabel>("lblCount")->text(), QStringLiteral("0"));
        QVERIFY(d.child<QListWidget>("lstFoundFiles")->count() == 0);
    }

    void printModeHandsTheSelectedFileToThePrintDialog()
    {
        QTemporaryDir clients;
        Desktop d(clients.path());
        d.settings.WriteSetting(directoriesSection(), SettingKey::ThisYear, clients.path());
        // An empty file is enough; print mode only lists and passes on the file name.
        QFile(clients.filePath(QStringLiteral("acme.D19"))).open(QIODevice::WriteOnly);
        d.shell->window().action(QStringLiteral("mnuBatch"))->trigger();
        gui::BatchFinderWindow *finder = d.finder();
        QVERIFY(finder && !finder->importMode());
        QVERIFY(d.child<QPushButton>("CmdImport")->isHidden());
        // Print mode searches for this year's extension.
        QCOMPARE(d.child<QLineEdit>("txtSearchSpec")->text(), QStringLiteral("*.D19"));

        auto *files = d.child<QListWidget>("filList");
        QCOMPARE(files->count(), 1);
        files->item(0)->setSelected(true);
        QCOMPARE(finder->selectedFiles(), QStringList { clients.filePath(QStringLiteral("acme.D19")) });

        d.click("CmdPrint");
        QVERIFY(d.session.state.BatchRun);
        QVERIFY(finder->isHidden());
        // The print dialog opens as a child dialog of the main window.
        QVERIFY(d.shell->window().findChild<QDialog *>(QStringLiteral("frmLUMAS")));

        // Exit ends the batch run with a new return.
        d.session.doc.page1.txtName = QStringLiteral("Previewed");
        d.click("cmdExit");
        QVERIFY(!d.session.state.BatchRun);
        QVERIFY(!d.session.state.BatchActive);
        QVERIFY(d.session.doc.page1.txtName.isEmpty());
    }
};

QTEST_MAIN(BatchFinderWindowTest)
#include "test_batch_finder.moc"
