// The print dialog: the option buttons' enabling rules, the copies arrows,
// batch runs, and Print through the driver.

#include "../print/pdf_probe.h"
#include "core/commands/return_file_writer.h"
#include "core/session/session.h"
#include "gui/printing/batch_summary_dialog.h"
#include "gui/printing/print_dialog.h"
#include "gui/printing/print_wiring.h"
#include "gui/printing/sheet_preview.h"
#include "print/print_archive.h"
#include "print/print_observer.h"
#include "shell_fixture.h"
#include "support/fake_print_queue.h"
#include "support/print_samples.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace karno;

namespace
{

using FakeQueue = test::FakePrintQueue;

// A print archive for the returns of the tests while it lives: the return
// named NAME is NAME.D19 in `folder`.
struct ArchiveIn {
    // The first callback names the archive file of a return from its page-1 name inside `folder`;
    // the second answers true each time it is called.
    explicit ArchiveIn(const QString &folder)
        : archiver([folder](const ReturnDocument &doc) { return QDir(folder).filePath(doc.page1.txtName + ".D19"); },
            [] { return true; })
    {
        // The archiver is a member, so the installed pointer stays valid for exactly as long as
        // this object lives.
        installPrintArchiver(&archiver);
    }
    // Uninstalling on destruction keeps a later test from reaching an archiver that no longer
    // exists.
    ~ArchiveIn() { installPrintArchiver(nullptr); }
    ReturnPrintArchiver archiver;
};

// Lists only the PDF file names (hidden ones included) directly in `folder`; a folder that does
// not exist yields an empty list, which the tests read as "no copy kept".
QStringList archivedPdfs(const QString &folder)
{
    return QDir(folder).entryList({ QStringLiteral("*.pdf") }, QDir::Files | QDir::Hidden);
}

// Presses `button` in the first progress window of a batch, once, when it
// shows `line` (at once when empty).
struct ProgressPresser {
    // A zero-interval timer fires on every pass of whatever event loop is running, including the
    // nested loops inside a blocking print call, so it can act while `print()` has not yet
    // returned.
    explicit ProgressPresser(const QString &button, const QString &line = {})
    {
        // Captures `button` and `line` by value, so the caller's strings need not outlive the
        // constructor.
        QObject::connect(&timer, &QTimer::timeout, [this, button, line] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                // `pressed` makes the click happen once; after that the timer keeps firing but
                // every window is skipped.
                if (pressed || window->objectName() != QLatin1String("frmPrintMsg") || !window->isVisible())
                    continue;
                const auto *shown = window->findChild<QPlainTextEdit *>();
                // With an empty `line` any visible progress window matches; otherwise its text box
                // must already show that line, so the press can wait for a given stage, such as a
                // later page.
                if (!line.isEmpty() && !(shown && shown->toPlainText().contains(line)))
                    continue;
                // The button is found by object name; if the window lacks it, nothing is pressed
                // and polling goes on.
                if (auto *push = window->findChild<QPushButton *>(button)) {
                    push->click();
                    pressed = true;
                }
            }
        });
        timer.start(0);
    }
    // Owned by the presser, so polling stops when the presser goes out of scope at the end of the
    // test.
    QTimer timer;
    // Read by the tests after `print()` returns to prove the button was actually reached.
    bool pressed = false;
};

// Runs `act` on the next modal dialog of type T once it is up.
template <typename T> void onNextModal(std::function<void(T &)> act)
{
    // Allocated on the heap with no parent so that it outlives this function and keeps polling
    // until a matching dialog appears.
    auto *poll = new QTimer;
    poll->setInterval(10);
    // The timer is the connection's context object, so the lambda is disconnected when the timer
    // is deleted.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        // Only a modal widget of type T counts; any other active modal widget is ignored and
        // polling continues.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Scheduled for deletion on the first match, so `act` is meant for one dialog only.
            poll->deleteLater();
            act(*dialog);
        }
    });
    // Polls every 10 ms; the caller then starts the action that opens the dialog, whose own event
    // loop drives this timer.
    poll->start();
}

// Runs the external `pdfinfo` tool and returns the value of its "Title:" line; the result is empty
// when the tool is absent, fails or prints no title.
QString pdfTitle(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), { pdf });
    info.waitForFinished();
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return {};
}

// A session holding the sample return, and a printer for its print dialog.
struct PrintFixture {
    // A temporary folder removed with the fixture; PDFs and archive copies of a test go here.
    QTemporaryDir dir;
    test::ScriptedPrompter prompter;
    // Declared after `prompter` because members are built in order and the session is handed the
    // prompter at construction.
    Session session { prompter };
    // High resolution keeps the text positions that the PDF probe looks up at the precision the
    // tests expect.
    QPrinter printer { QPrinter::HighResolution };

    // Every fixture starts from the same sample return, so page counts and texts are predictable.
    PrintFixture() { session.doc = test::printSampleReturn(); }

    // The printer writes the PDF file `name` in the fixture's folder.
    QString printToPdf(const QString &name)
    {
        // The file is only a target; it does not exist until a job writes it, which lets tests use
        // `QFile::exists` to prove nothing was printed.
        const QString path = dir.filePath(name);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return path;
    }
};

// The eight page boxes that the option buttons enable and clear together; `chkPrintQHTC` and
// `chkIncludeGeneralNotes` follow other rules and are checked on their own.
const char *const PageBoxNames[] = { "ChkPrintPage1", "ChkPrintPage2", "chkPrintSchedules", "chkPrintGeneralNotes",
    "ChkPrintExtension", "Chkprintformletter", "chkPrintBillingLetter", "chkPrintPaymentVoucher" };

} // namespace

class PrintDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void optionButtonsEnableThePageBoxes();
    void copiesArrows();
    void batchRunDisablesCurrentPage();
    void printSendsTheChosenPagesToThePrinter();
    void batchPrintOpensAndPrintsEachSelectedFile();
    void fileMenuPrintOpensTheDialogForTheActivePage();
    void aQueueThatCannotPrintIsNamedAndNothingPrints_data();
    void aQueueThatCannotPrintIsNamedAndNothingPrints();
    void copiesThatAreNoNumberAreRefused();
    void saveAsPdfProposesTheClientFileInTheLastFolder();
    void aPdfThatCannotBeWrittenIsReportedOnce();
    void batchWithACorruptFileNamesItAndGoesOn();
    void theDialogRemembersTheLastPageSelection();
    void previewShowsEachSheetInItsOwnOrientation();
    void cancelStopsTheWholeBatch_data();
    void cancelStopsTheWholeBatch();
    void aCancelledBatchJobIsWithdrawnFromTheQueue_data();
    void aCancelledBatchJobIsWithdrawnFromTheQueue();
    void aJobThatNeverReachesTheQueueIsReported();
    void theDialogSaysWhereTheCopyGoesAndWhenItWasLost();
    void aPreviewKeepsNoCopy();
    void setupsCopiesAreTheJobsCopies();
    void setupsButtonSaysItChoosesThePrinter();
    void noTickedPageKeepsTheDialogOpen();
    void aBatchShowsOneProgressWindowAndReopensTheReturn();
    void previewPagesZoomsAndPrints();
    void batchSummaryFitsTheScreen_data();
    void batchSummaryFitsTheScreen();

private:
    // Looks a widget up by object name and type; a missing one ends the whole run with `qFatal`
    // instead of returning null and crashing on the next call.
    template <typename T> T *child(QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
};

void PrintDialogTest::optionButtonsEnableThePageBoxes()
{
    test::ScriptedPrompter prompter;
    Session session(prompter);
    QPrinter printer;
    // The third argument reports the tag of the page on screen; here it is fixed at "page2" so the
    // current-page mode has a known tag.
    PrintDialog dialog(session, printer, [] { return QStringLiteral("page2"); });
    QCOMPARE(dialog.objectName(), QStringLiteral("frmLUMAS"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print DC Personal Property Tax"));
    auto *notes = child<QCheckBox>(dialog, "chkIncludeGeneralNotes");
    auto *qhtc = child<QCheckBox>(dialog, "chkPrintQHTC");
    QCOMPARE(child<QCheckBox>(dialog, "ChkPrintExtension")->text(), QStringLiteral("Print Extensions "));

    // Selected Pages is the mode in which the eight page boxes and QHTC can be ticked.
    child<QRadioButton>(dialog, "OptPrintSelectedPages")->click();
    for (const char *name : PageBoxNames) {
        QVERIFY(child<QCheckBox>(dialog, name)->isEnabled());
        child<QCheckBox>(dialog, name)->setChecked(true);
    }
    QVERIFY(qhtc->isEnabled());
    qhtc->setChecked(true);
    notes->setChecked(true);
    // Nine pages: the eight boxes plus QHTC; `chkIncludeGeneralNotes` is ticked too but adds no
    // page.
    QCOMPARE(dialog.selection().selectedPages.size(), std::size_t(9));

    // Switching to Current Page disables the eight boxes and also clears them.
    child<QRadioButton>(dialog, "OptPrintCurrentPage")->click();
    QVERIFY(notes->isChecked()); // unchanged
    for (const char *name : PageBoxNames) {
        QVERIFY(!child<QCheckBox>(dialog, name)->isEnabled());
        QVERIFY(!child<QCheckBox>(dialog, name)->isChecked());
    }
    // The existing comment names D3D4, which in this list is covered by `chkPrintSchedules`'s
    // neighbours; the test itself only checks that QHTC keeps its tick.
    QVERIFY(qhtc->isEnabled() && qhtc->isChecked()); // QHTC and D3D4 keep theirs
    QCOMPARE(dialog.selection().mode, PrintMode::CurrentPage);
    QCOMPARE(dialog.selection().currentPageTag, QStringLiteral("page2"));

    // All Pages re-enables the notes box but leaves it unticked, while QHTC stays ticked.
    child<QRadioButton>(dialog, "OptPrintAllPages")->click();
    QVERIFY(notes->isEnabled() && !notes->isChecked());
    QVERIFY(qhtc->isChecked());
    QCOMPARE(dialog.selection().mode, PrintMode::AllPages);
}

void PrintDialogTest::copiesArrows()
{
    test::ScriptedPrompter prompter;
    Session session(prompter);
    QPrinter printer;
    // An empty current-page callback is accepted when the test never selects Current Page.
    PrintDialog dialog(session, printer, {});
    auto *copies = child<QLineEdit>(dialog, "TxtCopies");
    auto *up = child<QToolButton>(dialog, "UpDown1Up");
    auto *down = child<QToolButton>(dialog, "UpDown1Down");
    // The field starts as plain "1"; values written by the arrows carry a leading space.
    QCOMPARE(copies->text(), QStringLiteral("1"));
    up->click();
    // Up from 1 writes " 2"; two downs give " 1" then " 0", and a third down stays at " 0", so
    // zero is the floor.
    QCOMPARE(copies->text(), QStringLiteral(" 2"));
    down->click();
    down->click();
    QCOMPARE(copies->text(), QStringLiteral(" 0"));
    down->click();
    QCOMPARE(copies->text(), QStringLiteral(" 0"));
    // Text that is no number counts as 0 for the arrows, so Up yields " 1".
    copies->setText(QStringLiteral("many"));
    up->click();
    QCOMPARE(copies->text(), QStringLiteral(" 1"));
}

void PrintDialogTest::batchRunDisablesCurrentPage()
{
    test::ScriptedPrompter prompter;
    Session session(prompter);
    // The session's batch flag is read when the dialog is built, so it is set before construction.
    session.state.BatchRun = true;
    QPrinter printer;
    PrintDialog dialog(session, printer, {});
    QVERIFY(!child<QRadioButton>(dialog, "OptPrintCurrentPage")->isEnabled());
}

void PrintDialogTest::printSendsTheChosenPagesToThePrinter()
{
    PrintFixture f;
    // The dialog prints through this printer, so the PDF receives exactly what a print job would.
    const QString path = f.printToPdf(QStringLiteral("dialog.pdf"));
    PrintDialog dialog(f.session, f.printer, {});
    child<QRadioButton>(dialog, "OptPrintSelectedPages")->click();
    child<QCheckBox>(dialog, "ChkPrintPage2")->setChecked(true);
    child<QCheckBox>(dialog, "chkPrintPaymentVoucher")->setChecked(true);
    child<QLineEdit>(dialog, "TxtCopies")->setText(QStringLiteral("2"));
    child<QPushButton>(dialog, "cmdPrint")->click();

    const auto pages = test::readPdf(path);
    // Four pages: the two ticked pages, Page 2 and the payment voucher, times two copies.
    QCOMPARE(pages.size(), std::size_t(4));
    // The numbers are positions given to the PDF probe's text search.
    QVERIFY(pages[2].find(QStringLiteral("CAPITOL WIDGETS LLC"), 33.2, 17.67));
    QVERIFY(pages[3].find(QStringLiteral("1200 K STREET NW"), 14.5, 242));
}

void PrintDialogTest::batchPrintOpensAndPrintsEachSelectedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("batch.pdf"));
    test::ScriptedPrompter prompter;
    Session session(prompter);
    session.state.BatchRun = true;
    QStringList opened;
    bool finderShown = false;
    BatchPrintSource batch;
    // The middle file fails to open, to show that one bad client does not stop the batch.
    batch.selectedFiles = [] { return QStringList { "FIRST.D19", "MISSING.D19", "SECOND.D19" }; };
    batch.openReturn = [&](const QString &file) {
        opened << file;
        if (file == QLatin1String("MISSING.D19"))
            return QStringLiteral("the file could not be opened");
        session.doc = test::printSampleReturn();
        // The page-1 name becomes the file name up to its first dot, so "SECOND.D19" prints as
        // "SECOND".
        session.doc.page1.txtName = file.left(file.indexOf(QLatin1Char('.')));
        return QString();
    };
    // Recorded to prove the finder is shown again once the batch is done.
    batch.showFinder = [&] { finderShown = true; };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrintDialog dialog(session, printer, {}, batch);
    child<QRadioButton>(dialog, "OptPrintSelectedPages")->click();
    child<QCheckBox>(dialog, "ChkPrintPage1")->setChecked(true);
    child<QPushButton>(dialog, "cmdPrint")->click();

    // Files are opened in the order given, including the one that fails.
    QCOMPARE(opened, QStringList({ "FIRST.D19", "MISSING.D19", "SECOND.D19" }));
    QVERIFY(finderShown);
    // The batch ends with a summary naming what was printed and what was skipped.
    QCOMPARE(prompter.last().title, QStringLiteral("Batch Print"));
    QCOMPARE(prompter.last().text,
        QStringLiteral("Printed: 2 of 3 clients.\n  FIRST.D19\n  SECOND.D19\n\n"
                       "Skipped: 1\n  MISSING.D19: the file could not be opened"));
    // Each client file is its own job: the last one is what the printer holds.
    const auto pages = test::readPdf(path);
    // Each client is a separate job writing the same output file, so only SECOND's single Page 1
    // remains.
    QCOMPARE(pages.size(), std::size_t(1));
    QVERIFY(pages[0].find(QStringLiteral("SECOND"), 18, 60));
}

void PrintDialogTest::fileMenuPrintOpensTheDialogForTheActivePage()
{
    test::ShellFixture f;
    // Hooks the print menu of the main window to the dialog; without it the action would do
    // nothing.
    gui::connectPrinting(*f.window);
    // A new return has findings: print without looking at them.
    f.prompter.answers << Answer::No;
    f.window->findChild<QAction *>(QStringLiteral("mnuPrint"))->trigger();
    // One message only: the check prompt; the dialog itself raises none.
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.last().title, QStringLiteral("Check Return"));
    auto *dialog = f.window->findChild<PrintDialog *>(QStringLiteral("frmLUMAS"));
    QVERIFY(dialog);
    // The dialog is shown non-modal, so the test can keep driving it after `trigger` returns.
    QVERIFY(dialog->isVisible() && !dialog->isModal());
    child<QRadioButton>(*dialog, "OptPrintCurrentPage")->click();
    // The current page tag comes from the page the window shows, and must not be empty.
    QCOMPARE(dialog->selection().currentPageTag, f.window->currentPage()->tag());
    QVERIFY(!dialog->selection().currentPageTag.isEmpty());
    // Closing it keeps the dialog from outliving the shell fixture's window.
    dialog->close();
}

void PrintDialogTest::aQueueThatCannotPrintIsNamedAndNothingPrints_data()
{
    // Three flags make up the queue state; each row breaks the queue in one way and names the
    // message expected.
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("message");
    QTest::newRow("rejecting") << true << false << true << "The printer \"office\" is not accepting jobs.";
    QTest::newRow("stopped") << true << true << false << "The printer \"office\" is stopped.";
    // A queue that does not exist is reported as missing whatever the other two flags say.
    QTest::newRow("missing") << false << false << false << "The printer \"office\" does not exist.";
}

void PrintDialogTest::aQueueThatCannotPrintIsNamedAndNothingPrints()
{
    PrintFixture f;
    QFETCH(bool, exists);
    QFETCH(bool, accepting);
    QFETCH(bool, enabled);
    QFETCH(QString, message);
    // Native output sends the job to a printer queue instead of a PDF file, so the queue state
    // matters.
    f.printer.setOutputFormat(QPrinter::NativeFormat);
    FakeQueue queue;
    // The fourth field of the state is left default-constructed.
    queue.queueState = { exists, accepting, enabled, {} };
    PrintDialog dialog(f.session, f.printer, {});
    dialog.setPrintQueue(queue);
    // The printer label already names the queue before anything is printed.
    QVERIFY(child<QLabel>(dialog, "lblPrinter")->text().contains(QStringLiteral("\"office\"")));
    dialog.print();
    // The queue is asked about exactly once, by the name shown in the label.
    QCOMPARE(queue.asked, QStringList { "office" });
    QCOMPARE(f.prompter.messages.size(), 1); // no "Print Error" per page, no silent success
    QCOMPARE(f.prompter.last().title, PrinterProblemTitle);
    QVERIFY2(f.prompter.last().text.startsWith(message), qPrintable(f.prompter.last().text));
    QVERIFY(f.prompter.last().text.contains(QStringLiteral("Nothing was printed.")));
}

void PrintDialogTest::copiesThatAreNoNumberAreRefused()
{
    // Each value gets a fresh fixture; " 0" is what the down arrow leaves at its floor, so even
    // the dialog's own minimum cannot be printed.
    for (const char *copies : { "0", "abc", " 0" }) {
        PrintFixture f;
        const QString path = f.printToPdf(QStringLiteral("none.pdf"));
        PrintDialog dialog(f.session, f.printer, {});
        // Shown so the test can check that the refusal leaves the dialog open.
        dialog.show();
        child<QLineEdit>(dialog, "TxtCopies")->setText(QString::fromLatin1(copies));
        child<QPushButton>(dialog, "cmdPrint")->click();
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.last().title, QStringLiteral("Copies"));
        QVERIFY(dialog.isVisible());
        // The refusal happens before any job starts: no output file is created.
        QVERIFY(!QFile::exists(path));
    }
}

void PrintDialogTest::saveAsPdfProposesTheClientFileInTheLastFolder()
{
    PrintFixture f;
    // The proposed PDF name comes from the return's file name without folder or extension:
    // "/clients/ACME.D19" gives "ACME.pdf".
    f.session.state.CurrentFileName = QStringLiteral("/clients/ACME.D19");
    PrintChoiceMemory memory;
    memory.pdfFolder = f.dir.path();
    PrintDialog dialog(f.session, f.printer, {});
    // The memory provides the folder in which the save prompt opens and receives the folder
    // finally chosen.
    dialog.setChoiceMemory(memory);
    child<QRadioButton>(dialog, "OptPrintSelectedPages")->click();
    child<QCheckBox>(dialog, "ChkPrintPage1")->setChecked(true);
    child<QCheckBox>(dialog, "chkSaveAsPdf")->setChecked(true);
    QDir(f.dir.path()).mkdir(QStringLiteral("out"));
    // The scripted answer has no extension, to check that ".pdf" is appended.
    f.prompter.saveFiles = { f.dir.filePath(QStringLiteral("out/acme copy")) };
    dialog.print();

    // The prompt was offered the remembered folder joined with the client name.
    QCOMPARE(f.prompter.proposedSavePaths, QStringList { QDir(f.dir.path()).filePath(QStringLiteral("ACME.pdf")) });
    const QString written = f.dir.filePath(QStringLiteral("out/acme copy.pdf"));
    QVERIFY(QFile::exists(written)); // ".pdf" added
    // The folder of the chosen file replaces the remembered one.
    QCOMPARE(memory.pdfFolder, f.dir.filePath(QStringLiteral("out")));
    // The PDF's title metadata is the return's page-1 name followed by the page printed.
    QCOMPARE(pdfTitle(written), f.session.doc.page1.txtName + QStringLiteral(" - Page 1"));
}

void PrintDialogTest::aPdfThatCannotBeWrittenIsReportedOnce()
{
    PrintFixture f;
    // A folder that does not exist makes the PDF impossible to write.
    const QString path = f.dir.filePath(QStringLiteral("no such folder/out.pdf"));
    PrintDialog dialog(f.session, f.printer, {});
    child<QCheckBox>(dialog, "chkSaveAsPdf")->setChecked(true);
    f.prompter.saveFiles = { path };
    dialog.print(); // All Pages: four pages, one message

    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.last().title, QStringLiteral("Print Error"));
    // The message gives the path in native separators, the system's error text, and ends by saying
    // nothing was printed.
    QVERIFY2(f.prompter.last().text.contains(QDir::toNativeSeparators(path)), qPrintable(f.prompter.last().text));
    QVERIFY(f.prompter.last().text.contains(QStringLiteral("No such file or directory")));
    QVERIFY(f.prompter.last().text.endsWith(QStringLiteral("Nothing was printed.")));
}

void PrintDialogTest::batchWithACorruptFileNamesItAndGoesOn()
{
    PrintFixture f;
    const QString good = f.dir.filePath(QStringLiteral("GOOD.D19"));
    const QString corrupt = f.dir.filePath(QStringLiteral("CORRUPT.D19"));
    // A whole return file is written first, so the corrupt one can be a truncated copy of it.
    QCOMPARE(WriteReturnFile(f.session, good), WriteOutcome::Written);
    QFile whole(good);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QFile cut(corrupt);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Keeping only the first third of the bytes makes a file that starts out valid but cannot be
    // read; for a 900-byte file, 300 bytes are written.
    QVERIFY(cut.write(whole.read(whole.size() / 3)) > 0);
    cut.close();

    f.session.state.BatchRun = true;
    // Both batch flags are set, as during a real batch.
    f.session.state.BatchActive = true;
    // The good file is the one open before the batch, and must be open again afterwards.
    f.session.state.CurrentFileName = good;
    const QString pdfFolder = f.dir.filePath(QStringLiteral("pdf"));
    QVERIFY(QDir().mkpath(pdfFolder));
    BatchPrintSource batch;
    batch.selectedFiles = [&] { return QStringList { corrupt, good }; };
    // The real batch opener is used, so the corrupt file goes through the same checks as in the
    // application.
    batch.openReturn = [&](const QString &path) { return gui::openForBatchPrint(f.session, path); };
    PrintDialog dialog(f.session, f.printer, {}, batch);
    child<QRadioButton>(dialog, "OptPrintSelectedPages")->click();
    child<QCheckBox>(dialog, "ChkPrintPage1")->setChecked(true);
    child<QCheckBox>(dialog, "chkSaveAsPdf")->setChecked(true);
    // Answers the folder prompt of a batch saved as PDFs.
    f.prompter.folders = { pdfFolder };
    dialog.print();

    // The first message reports the corrupt file; its title keeps its trailing space.
    QCOMPARE(f.prompter.messages.first().title, QStringLiteral("Incorrect or Corrupted File "));
    QVERIFY(QFile::exists(QDir(pdfFolder).filePath(QStringLiteral("GOOD.pdf"))));
    QVERIFY(!QFile::exists(QDir(pdfFolder).filePath(QStringLiteral("CORRUPT.pdf"))));
    QCOMPARE(f.prompter.last().title, QStringLiteral("Batch Print"));
    // The summary names the corrupt file by its native path and says why it was skipped.
    QVERIFY2(f.prompter.last().text.contains(QDir::toNativeSeparators(corrupt) + ": incorrect or corrupted file"),
        qPrintable(f.prompter.last().text));
    QVERIFY(f.prompter.last().text.startsWith(QStringLiteral("Printed: 1 of 2 clients.")));
    QCOMPARE(f.session.state.CurrentFileName, good);
}

void PrintDialogTest::theDialogRemembersTheLastPageSelection()
{
    PrintFixture f;
    f.printToPdf(QStringLiteral("first.pdf"));
    PrintChoiceMemory memory;
    {
        PrintDialog first(f.session, f.printer, {});
        first.setChoiceMemory(memory);
        child<QRadioButton>(first, "OptPrintSelectedPages")->click();
        child<QCheckBox>(first, "ChkPrintPage2")->setChecked(true);
        child<QCheckBox>(first, "chkPrintPaymentVoucher")->setChecked(true);
        // Printing is what stores the choices in the memory.
        first.print();
    }
    PrintDialog second(f.session, f.printer, {});
    second.setChoiceMemory(memory);
    QVERIFY(child<QRadioButton>(second, "OptPrintSelectedPages")->isChecked());
    QVERIFY(child<QCheckBox>(second, "ChkPrintPage2")->isChecked());
    QVERIFY(child<QCheckBox>(second, "chkPrintPaymentVoucher")->isChecked());
    QVERIFY(!child<QCheckBox>(second, "ChkPrintPage1")->isChecked());
    // Page 1 is unticked yet enabled, because the restored mode is Selected Pages.
    QVERIFY(child<QCheckBox>(second, "ChkPrintPage1")->isEnabled());
}

void PrintDialogTest::previewShowsEachSheetInItsOwnOrientation()
{
    // Some builds fall back to Qt's own preview, which has none of the sheet methods used here.
    if (!SheetPreview::available())
        QSKIP("this build shows Qt's preview");
    test::ScriptedPrompter prompter;
    Session session(prompter);
    session.doc = test::printSampleReturn();
    PrintSelection chosen;
    chosen.mode = PrintMode::SelectedPages;
    chosen.selectedPages = { PageKind::Page1, PageKind::D3D4, PageKind::PaymentVoucher };
    SheetPreview preview([&](QPrinter &printer) {
        // The observer discards print errors, so a problem shows as wrong sheet sizes rather than
        // a prompt.
        struct Silent : PrintObserver {
            void printError(const QString &, const QString &) override { }
        } observer;
        PrintPages(chosen, session.doc, printer, observer);
    });
    const std::vector<QSizeF> &sizes = preview.sheetSizesMm();
    // One size per printed sheet, in millimetres.
    QCOMPARE(sizes.size(), std::size_t(3));
    // Allows half a millimetre either way for rounding of the page size.
    const auto near = [](const QSizeF &size, double width, double height) {
        return std::abs(size.width() - width) < 0.5 && std::abs(size.height() - height) < 0.5;
    };
    // 215.9 by 279.4 mm is an upright 8.5 by 11 inch sheet.
    QVERIFY(near(sizes[0], 215.9, 279.4));
    QVERIFY(near(sizes[1], 279.4, 215.9)); // D-3/D-4 lies across, nothing cut
    QVERIFY(near(sizes[2], 215.9, 279.4));
    // The preview's second sheet label holds the D3D4 image, drawn wider than tall.
    const QPixmap d3d4 = preview.findChild<QLabel *>(QStringLiteral("sheet2"))->pixmap();
    QVERIFY(d3d4.width() > d3d4.height());
}

void PrintDialogTest::cancelStopsTheWholeBatch_data()
{
    // Each row names the progress button pressed, the PDFs expected apart from A's, and the whole
    // batch summary.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("pdfs");
    QTest::addColumn<QString>("summary");
    // Cancel during A stops the batch: A is cancelled and B and C are never printed.
    QTest::newRow("Cancel") << "cmdCancel" << QStringList {}
                            << "Printed: 0 of 3 clients.\n\nSkipped: 3\n  A.D19: cancelled\n"
                               "  B.D19: not printed: the batch was cancelled\n"
                               "  C.D19: not printed: the batch was cancelled";
    // Cancelling only this client skips A, and B and C are still printed.
    QTest::newRow("this client only") << "cmdCancelClient" << QStringList { "B.pdf", "C.pdf" }
                                      << "Printed: 2 of 3 clients.\n  B.D19\n  C.D19\n\nSkipped: 1\n"
                                         "  A.D19: cancelled";
}

void PrintDialogTest::cancelStopsTheWholeBatch()
{
    QFETCH(QString, button);
    QFETCH(QStringList, pdfs);
    QFETCH(QString, summary);
    QTemporaryDir dir;
    test::ScriptedPrompter prompter;
    Session session(prompter);
    session.state.BatchRun = true;
    BatchPrintSource batch;
    batch.selectedFiles = [] { return QStringList { "A.D19", "B.D19", "C.D19" }; };
    batch.openReturn = [&](const QString &) {
        session.doc = test::printSampleReturn();
        return QString();
    };
    QPrinter printer(QPrinter::HighResolution);
    PrintDialog dialog(session, printer, {}, batch);
    // Two copies give each client more than one page, so the press lands while A is still being
    // drawn.
    child<QLineEdit>(dialog, "TxtCopies")->setText(QStringLiteral("2"));
    child<QCheckBox>(dialog, "chkSaveAsPdf")->setChecked(true);
    prompter.folders = { dir.path() };
    // With no line given, the button is pressed as soon as the first progress window is up, that
    // is during client A.
    const ProgressPresser presser(button);
    dialog.print();

    QVERIFY(presser.pressed);
    QCOMPARE(prompter.last().text, summary);
    // Only file names in the chosen folder are compared.
    QStringList written = QDir(dir.path()).entryList(QDir::Files);
    written.removeAll(QStringLiteral("A.pdf")); // the page being drawn when Cancel came is kept
    QCOMPARE(written, pdfs);
}

void PrintDialogTest::aCancelledBatchJobIsWithdrawnFromTheQueue_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("Cancel") << "cmdCancel" << QStringList {};
    // Clients are named by the first letter of their file, as the opener below sets it.
    QTest::newRow("this client only") << "cmdCancelClient" << QStringList { "B", "C" };
}

// On a printer queue a cancelled client's pages drawn so far are withdrawn,
// and so is their archive copy: the client was not printed.
void PrintDialogTest::aCancelledBatchJobIsWithdrawnFromTheQueue()
{
    QFETCH(QString, button);
    QFETCH(QStringList, printed);
    PrintFixture f;
    // The archive keeps copies under "Printed/NAME" in the fixture folder.
    const ArchiveIn archive(f.dir.path());
    f.printToPdf(QStringLiteral("spool.pdf"));
    FakeQueue queue;
    // A spooling fake queue lets jobs arrive, so there is something to withdraw.
    queue.spools = true;
    f.session.state.BatchRun = true;
    BatchPrintSource batch;
    batch.selectedFiles = [] { return QStringList { "A.D19", "B.D19", "C.D19" }; };
    batch.openReturn = [&](const QString &file) {
        f.session.doc = test::printSampleReturn();
        // "A.D19" gives page-1 name "A", which is also the name of its archive folder.
        f.session.doc.page1.txtName = file.left(1);
        return QString();
    };
    PrintDialog dialog(f.session, f.printer, {}, batch);
    dialog.setPrintQueue(queue);
    child<QLineEdit>(dialog, "TxtCopies")->setText(QStringLiteral("2"));
    // Waiting for the Page 2 line means page 1 is already on the queue when the button is pressed.
    const ProgressPresser presser(button, QStringLiteral("Printing Page 2")); // page 1 is on the queue
    dialog.print();

    QVERIFY(presser.pressed);
    QCOMPARE(queue.withdrawnAfter, QList<int> { 7 }); // the jobs after the one seen before A's began
    // The cancelled client leaves no archive copy.
    QVERIFY(archivedPdfs(f.dir.filePath("Printed/A")).isEmpty());
    const QString summary = f.prompter.last().text;
    QVERIFY2(summary.startsWith(QStringLiteral("Printed: %1 of 3 clients.").arg(printed.size())), qPrintable(summary));
    for (const QString &client : printed) {
        // Each printed client has exactly one archived copy, and the summary gives its native path
        // under the client's line.
        const QStringList copies = archivedPdfs(f.dir.filePath("Printed/" + client));
        QCOMPARE(copies.size(), 1);
        QVERIFY2(summary.contains(QStringLiteral("  %1.D19\n    copy: ").arg(client)
                     + QDir::toNativeSeparators(f.dir.filePath("Printed/" + client + "/" + copies.first()))),
            qPrintable(summary));
    }
}

void PrintDialogTest::aJobThatNeverReachesTheQueueIsReported()
{
    PrintFixture f;
    const ArchiveIn archive(f.dir.path());
    f.printToPdf(QStringLiteral("spool.pdf"));
    FakeQueue queue;
    queue.spools = true;
    // Jobs never show up on the queue, so the dialog must report the missing job.
    queue.jobsArrive = false;
    PrintDialog dialog(f.session, f.printer, {});
    dialog.setPrintQueue(queue);
    dialog.print();
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.last().title, PrinterProblemTitle);
    // The exact text comes from `jobMissingMessage` for the queue "office".
    QCOMPARE(f.prompter.last().text, jobMissingMessage(QStringLiteral("office")));
    QVERIFY(archivedPdfs(f.dir.filePath("Printed/" + f.session.doc.page1.txtName)).isEmpty()); // not printed
    // The archive folder exists, so a copy was started, but none is kept for a job that never
    // arrived.
    QVERIFY(QDir(f.dir.filePath("Printed")).exists()); // though a copy was made
}

void PrintDialogTest::theDialogSaysWhereTheCopyGoesAndWhenItWasLost()
{
    PrintFixture f;
    const ArchiveIn archive(f.dir.path());
    f.printToPdf(QStringLiteral("out.pdf"));
    f.session.doc.page1.txtName = QStringLiteral("ACME");
    {
        PrintDialog dialog(f.session, f.printer, {});
        // Before printing, the label says which folder will hold the copy.
        QCOMPARE(child<QLabel>(dialog, "lblArchive")->text(),
            QStringLiteral("A PDF copy of what is printed is kept in ")
                + QDir::toNativeSeparators(f.dir.filePath("Printed/ACME")));
        dialog.print();
        // A good print raises no message at all.
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(archivedPdfs(f.dir.filePath("Printed/ACME")).size(), 1);
    }
    // A file where the copy's folder should be: the job prints, the copy is lost and said so.
    f.session.doc.page1.txtName = QStringLiteral("BLOCKED");
    // A plain file with the client's name sits where the copy's folder should be created.
    QVERIFY(QDir(f.dir.path()).mkpath("Printed"));
    QFile blocker(f.dir.filePath("Printed/BLOCKED"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PrintDialog dialog(f.session, f.printer, {});
    dialog.print();
    // The lost copy gives one message and no print error.
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.last().title, PrintArchiveTitle);
    QCOMPARE(f.prompter.last().text,
        QStringLiteral("The pages were printed, but no copy of them was kept: the PDF copy could not be written in ")
            + QDir::toNativeSeparators(f.dir.filePath("Printed/BLOCKED")) + QStringLiteral("."));
    // The job still printed: all four pages of the default All Pages mode reached the output.
    QCOMPARE(test::readPdf(f.dir.filePath("out.pdf")).size(), std::size_t(4));
}

void PrintDialogTest::aPreviewKeepsNoCopy()
{
    PrintFixture f;
    const ArchiveIn archive(f.dir.path());
    PrintDialog dialog(f.session, f.printer, {});
    // Rejects the first modal dialog that appears, which is the preview.
    onNextModal<QDialog>([](QDialog &preview) { preview.reject(); });
    dialog.preview();
    // A preview writes no archive: not even the Printed folder exists.
    QVERIFY(!QDir(f.dir.filePath("Printed")).exists());
}

void PrintDialogTest::setupsCopiesAreTheJobsCopies()
{
    PrintFixture f;
    f.printToPdf(QStringLiteral("setup.pdf"));
    PrintDialog dialog(f.session, f.printer, {});
    bool seen = false;
    // Qt's print setup dialog names its copies spin box "copies"; `seen` shows that it was found.
    onNextModal<QPrintDialog>([&seen](QPrintDialog &setup) {
        auto *copies = setup.findChild<QSpinBox *>(QStringLiteral("copies"));
        seen = copies != nullptr;
        if (copies)
            copies->setValue(3);
        setup.accept();
    });
    // Command1 opens Qt's printer setup.
    child<QPushButton>(dialog, "Command1")->click();
    QVERIFY(seen);
    // The copies chosen there are moved into the dialog's own copies field.
    QCOMPARE(child<QLineEdit>(dialog, "TxtCopies")->text(), QStringLiteral(" 3"));
    QCOMPARE(f.printer.copyCount(), 1); // the driver prints the copies, the printer does not repeat them
}

void PrintDialogTest::setupsButtonSaysItChoosesThePrinter()
{
    PrintFixture f;
    f.printToPdf(QStringLiteral("setup-button.pdf"));
    PrintDialog dialog(f.session, f.printer, {});
    QString button;
    onNextModal<QPrintDialog>([&button](QPrintDialog &setup) {
        for (QDialogButtonBox *buttons : setup.findChildren<QDialogButtonBox *>())
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                button = ok->text();
        // Rejecting keeps the printer as it was; only the button text was needed.
        setup.reject();
    });
    child<QPushButton>(dialog, "Command1")->click();
    QCOMPARE(button, QStringLiteral("Use This Printer"));
}

void PrintDialogTest::noTickedPageKeepsTheDialogOpen()
{
    PrintFixture f;
    const QString path = f.printToPdf(QStringLiteral("nothing.pdf"));
    PrintDialog dialog(f.session, f.printer, {});
    dialog.show();
    child<QRadioButton>(dialog, "OptPrintSelectedPages")->click();
    child<QPushButton>(dialog, "cmdPrint")->click();
    QCOMPARE(f.prompter.messages.size(), 1);
    // Selected Pages with nothing ticked is refused with its own message before any job starts.
    QCOMPARE(f.prompter.last().title, QStringLiteral("Print Selected Pages"));
    QVERIFY(f.prompter.last().text.startsWith(QStringLiteral("No page is ticked")));
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(path));
    // Ticking a page then prints it.
    child<QCheckBox>(dialog, "ChkPrintPage2")->setChecked(true);
    child<QPushButton>(dialog, "cmdPrint")->click();
    // After ticking one page the same dialog prints it: one page.
    QCOMPARE(test::readPdf(path).size(), std::size_t(1));
}

// A batch shows one Printing Status window from its first client to its
// last, and the return that was open before the batch is open after it.
void PrintDialogTest::aBatchShowsOneProgressWindowAndReopensTheReturn()
{
    QTemporaryDir dir;
    test::ScriptedPrompter prompter;
    Session session(prompter);
    session.state.BatchRun = true;
    session.state.CurrentFileName = QStringLiteral("OPEN.D19");
    QStringList opened;
    BatchPrintSource batch;
    batch.selectedFiles = [] { return QStringList { "A.D19", "B.D19", "C.D19" }; };
    batch.openReturn = [&](const QString &file) {
        opened << file;
        session.state.CurrentFileName = file;
        session.doc = test::printSampleReturn();
        return QString();
    };
    QPrinter printer(QPrinter::HighResolution);
    PrintDialog dialog(session, printer, {}, batch);
    child<QCheckBox>(dialog, "chkSaveAsPdf")->setChecked(true);
    prompter.folders = { dir.path() };
    QSet<QWidget *> windows;
    QTimer watch;
    // Polls on every event-loop pass during `print()` and collects each distinct visible progress
    // window.
    QObject::connect(&watch, &QTimer::timeout, [&windows] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmPrintMsg") && window->isVisible())
                windows.insert(window);
    });
    watch.start(0);
    dialog.print();
    watch.stop();

    // One window for all three clients; a window per client would make three.
    QCOMPARE(windows.size(), 1);
    // The return open before the batch is reopened through the same opener, so it comes last.
    QCOMPARE(opened, QStringList({ "A.D19", "B.D19", "C.D19", "OPEN.D19" }));
    QCOMPARE(session.state.CurrentFileName, QStringLiteral("OPEN.D19"));
    QVERIFY2(
        prompter.last().text.startsWith(QStringLiteral("Printed: 3 of 3 clients.")), qPrintable(prompter.last().text));
}

// The preview shows one sheet at a time with its number, zooms, and prints
// the job with its Print button.
void PrintDialogTest::previewPagesZoomsAndPrints()
{
    if (!SheetPreview::available())
        QSKIP("this build shows Qt's preview");
    PrintFixture f;
    // Printing from the preview writes to this file.
    const QString path = f.printToPdf(QStringLiteral("from-preview.pdf"));
    PrintDialog dialog(f.session, f.printer, {});
    child<QRadioButton>(dialog, "OptPrintSelectedPages")->click();
    for (const char *page : { "ChkPrintPage1", "ChkPrintPage2", "chkPrintPaymentVoucher" })
        child<QCheckBox>(dialog, page)->setChecked(true);
    QStringList seen;
    onNextModal<SheetPreview>([this, &seen](SheetPreview &preview) {
        auto *label = child<QLabel>(preview, "lblSheet");
        seen << label->text();
        child<QPushButton>(preview, "cmdNextSheet")->click();
        seen << label->text();
        child<QPushButton>(preview, "cmdNextSheet")->click();
        // " next" is added if Next is still enabled on the last sheet; the expected "Page 3 of 3"
        // shows it is disabled there.
        seen << label->text() + (child<QPushButton>(preview, "cmdNextSheet")->isEnabled() ? " next" : "");
        // Sheet numbers from `currentSheet` start at zero, so the third sheet is 2.
        QCOMPARE(preview.currentSheet(), 2);
        auto *zoom = child<QComboBox>(preview, "cboZoom");
        QCOMPARE(zoom->count(), 3);
        const QLabel *sheet = child<QLabel>(preview, "sheet3");
        zoom->setCurrentIndex(int(SheetPreview::Zoom::Actual));
        const int actual = sheet->pixmap().width();
        // At actual size an 8.5 inch wide sheet is 8.5 times the logical DPI in pixels, within 2
        // pixels.
        QVERIFY(std::abs(actual - qRound(8.5 * preview.logicalDpiX())) <= 2);
        zoom->setCurrentIndex(int(SheetPreview::Zoom::FitPage));
        // The scroll area's viewport is the room that both fit modes must respect.
        const QSize room = child<QScrollArea>(preview, "previewSheets")->viewport()->size();
        QVERIFY(sheet->pixmap().width() <= room.width() && sheet->pixmap().height() <= room.height());
        zoom->setCurrentIndex(int(SheetPreview::Zoom::FitWidth));
        QVERIFY(sheet->pixmap().width() <= room.width());
        // Fit Width fills the viewport to within 40 pixels.
        QVERIFY(sheet->pixmap().width() > room.width() - 40);
        child<QPushButton>(preview, "cmdPreviewPrint")->click();
    });
    child<QPushButton>(dialog, "cmdPreview")->click();
    QCOMPARE(seen, QStringList({ "Page 1 of 3", "Page 2 of 3", "Page 3 of 3" }));
    // Print in the preview prints the three ticked pages.
    QCOMPARE(test::readPdf(path).size(), std::size_t(3));
}

void PrintDialogTest::batchSummaryFitsTheScreen_data()
{
    QTest::addColumn<int>("clients");
    // Both a short and a long list, so the window must not grow with the number of clients.
    QTest::newRow("30 clients") << 30;
    QTest::newRow("300 clients") << 300;
}

// However many clients a batch printed, the summary window fits the screen
// with its OK button, and its scrolling list holds every client.
void PrintDialogTest::batchSummaryFitsTheScreen()
{
    QFETCH(int, clients);
    QStringList lines { QStringLiteral("Printed: %1 of %1 clients.").arg(clients) };
    // Each client adds two lines, its file and its copy path; 300 clients give 601 lines.
    for (int i = 1; i <= clients; ++i)
        lines << QStringLiteral("  CLIENT%1.D19\n    copy: /home/office/Printed/CLIENT%1/Page 1.pdf").arg(i);
    BatchSummaryDialog summary(QStringLiteral("Batch Print"), lines.join(QLatin1Char('\n')));
    summary.show();
    // Geometry is only reliable once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&summary));
    const QRect screen = summary.screen()->availableGeometry();
    QVERIFY2(summary.frameGeometry().height() <= screen.height(), qPrintable(QString::number(summary.height())));
    QVERIFY(summary.frameGeometry().width() <= screen.width());
    QCOMPARE(summary.windowTitle(), QStringLiteral("Batch Print"));
    // The first line becomes the heading; the rest goes to the scrolling list.
    QCOMPARE(summary.heading(), lines.first());
    // The last client is in the list, so nothing was cut off.
    QVERIFY(summary.listText().contains(QStringLiteral("CLIENT%1.D19").arg(clients)));
    const auto *box = summary.findChild<QDialogButtonBox *>();
    QVERIFY(box && box->isVisible());
    // The button box lies inside the dialog, so OK can be reached.
    QVERIFY(summary.rect().contains(box->geometry()));
}

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(PrintDialogTest)
#include "test_print_dialog.moc"
