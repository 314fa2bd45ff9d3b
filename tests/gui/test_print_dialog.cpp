// The print dialog: the option buttons' enabling rules, the copies arrows,
// batch runs, and Print through the driver.

#include "../print/pdf_probe.h"
#include "core/session/session.h"
#include "gui/print_dialog.h"
#include "gui/print_wiring.h"
#include "shell_fixture.h"
#include "support/print_samples.h"
#include "support/scripted_prompter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace karno;

namespace
{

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

private:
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
    PrintDialog dialog(session, printer, [] { return QStringLiteral("page2"); });
    QCOMPARE(dialog.objectName(), QStringLiteral("frmLUMAS"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print DC Personal Property Tax"));
    auto *notes = child<QCheckBox>(dialog, "chkIncludeGeneralNotes");
    auto *qhtc = child<QCheckBox>(dialog, "chkPrintQHTC");
    QCOMPARE(child<QCheckBox>(dialog, "ChkPrintExtension")->text(), QStringLiteral("Print Extensions "));

    child<QRadioButton>(dialog, "OptPrintSelectedPages")->click();
    for (const char *name : PageBoxNames) {
        QVERIFY(child<QCheckBox>(dialog, name)->isEnabled());
        child<QCheckBox>(dialog, name)->setChecked(true);
    }
    QVERIFY(qhtc->isEnabled());
    qhtc->setChecked(true);
    notes->setChecked(true);
    QCOMPARE(dialog.selection().selectedPages.size(), std::size_t(9));

    child<QRadioButton>(dialog, "OptPrintCurrentPage")->click();
    QVERIFY(notes->isChecked()); // unchanged
    for (const char *name : PageBoxNames) {
        QVERIFY(!child<QCheckBox>(dialog, name)->isEnabled());
        QVERIFY(!child<QCheckBox>(dialog, name)->isChecked());
    }
    QVERIFY(qhtc->isEnabled() && qhtc->isChecked()); // QHTC and D3D4 keep theirs
    QCOMPARE(dialog.selection().mode, PrintMode::CurrentPage);
    QCOMPARE(dialog.selection().currentPageTag, QStringLiteral("page2"));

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
    PrintDialog dialog(session, printer, {});
    auto *copies = child<QLineEdit>(dialog, "TxtCopies");
    auto *up = child<QToolButton>(dialog, "UpDown1Up");
    auto *down = child<QToolButton>(dialog, "UpDown1Down");
    QCOMPARE(copies->text(), QStringLiteral("1"));
    up->click();
    QCOMPARE(copies->text(), QStringLiteral(" 2"));
    down->click();
    down->click();
    QCOMPARE(copies->text(), QStringLiteral(" 0"));
    down->click();
    QCOMPARE(copies->text(), QStringLiteral(" 0"));
    copies->setText(QStringLiteral("many"));
    up->click();
    QCOMPARE(copies->text(), QStringLiteral(" 1"));
}

void PrintDialogTest::batchRunDisablesCurrentPage()
{
    test::ScriptedPrompter prompter;
    Session session(prompter);
    session.state.BatchRun = QStringLiteral("Y");
    QPrinter printer;
    PrintDialog dialog(session, printer, {});
    QVERIFY(!child<QRadioButton>(dialog, "OptPrintCurrentPage")->isEnabled());
}

void PrintDialogTest::printSendsTheChosenPagesToThePrinter()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dialog.pdf"));
    test::ScriptedPrompter prompter;
    Session session(prompter);
    session.doc = test::printSampleReturn();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrintDialog dialog(session, printer, {});
    child<QRadioButton>(dialog, "OptPrintSelectedPages")->click();
    child<QCheckBox>(dialog, "ChkPrintPage2")->setChecked(true);
    child<QCheckBox>(dialog, "chkPrintPaymentVoucher")->setChecked(true);
    child<QLineEdit>(dialog, "TxtCopies")->setText(QStringLiteral("2"));
    child<QPushButton>(dialog, "cmdPrint")->click();

    const auto pages = test::readPdf(path);
    QCOMPARE(pages.size(), std::size_t(4));
    QVERIFY(pages[2].find(QStringLiteral("CAPITOL WIDGETS LLC"), 33.2, 17.67));
    QVERIFY(pages[3].find(QStringLiteral("1200 K STREET NW"), 14.5, 242));
}

void PrintDialogTest::batchPrintOpensAndPrintsEachSelectedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("batch.pdf"));
    test::ScriptedPrompter prompter;
    Session session(prompter);
    session.state.BatchRun = QStringLiteral("Y");
    QStringList opened;
    bool finderShown = false;
    BatchPrintSource batch;
    batch.selectedFiles = [] { return QStringList { "FIRST.D19", "MISSING.D19", "SECOND.D19" }; };
    batch.openReturn = [&](const QString &file) {
        opened << file;
        if (file == QLatin1String("MISSING.D19"))
            return false;
        session.doc = test::printSampleReturn();
        session.doc.page1.txtName = file.left(file.indexOf(QLatin1Char('.')));
        return true;
    };
    batch.showFinder = [&] { finderShown = true; };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrintDialog dialog(session, printer, {}, batch);
    child<QRadioButton>(dialog, "OptPrintSelectedPages")->click();
    child<QCheckBox>(dialog, "ChkPrintPage1")->setChecked(true);
    child<QPushButton>(dialog, "cmdPrint")->click();

    QCOMPARE(opened, QStringList({ "FIRST.D19", "MISSING.D19", "SECOND.D19" }));
    QVERIFY(finderShown);
    // Each client file is its own job: the last one is what the printer holds.
    const auto pages = test::readPdf(path);
    QCOMPARE(pages.size(), std::size_t(1));
    QVERIFY(pages[0].find(QStringLiteral("SECOND"), 18, 60));
}

void PrintDialogTest::fileMenuPrintOpensTheDialogForTheActivePage()
{
    test::ShellFixture f;
    gui::connectPrinting(*f.window);
    // A new return has findings: print without looking at them.
    f.prompter.answers << Answer::No;
    f.window->findChild<QAction *>(QStringLiteral("mnuPrint"))->trigger();
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.last().title, QStringLiteral("Check Return"));
    auto *dialog = f.window->findChild<PrintDialog *>(QStringLiteral("frmLUMAS"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible() && !dialog->isModal());
    child<QRadioButton>(*dialog, "OptPrintCurrentPage")->click();
    QCOMPARE(dialog->selection().currentPageTag, f.window->currentPage()->tag());
    QVERIFY(!dialog->selection().currentPageTag.isEmpty());
    dialog->close();
}

QTEST_MAIN(PrintDialogTest)
#include "test_print_dialog.moc"
