/*
 * Tests the desktop shell's startup and its settings-driven dialogs and menu actions through
 * DesktopFixture. The fixture's write method puts keys into the settings file, and start builds
 * the shell, which reads them. Its launcher records opened URLs and started programs, and its
 * prompter records messages. The cases cover carrying last year's settings into the current year
 * on first start, recent files, the preparer and default-directory dialogs, rate formatting, help,
 * update and system information, and the search order for the help file.
 */
#include "core/letters/letter_paths.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "gui/dialogs/default_directories_dialog.h"
#include "gui/dialogs/folder_browser.h"
#include "gui/dialogs/preparer_dialog.h"
#include "gui/shell/desktop_shell.h"
#include "gui/shell/shell_utilities.h"
#include "shell_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace karno;
using namespace karno::test;

using Desktop = DesktopFixture;

class DesktopShellTest : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCarriesLastYearOnceAndShowsTheRecentFiles()
    {
        Desktop d;
        d.write(preparerSection(TaxYear - 1), QStringLiteral("COMPANY"), QStringLiteral("Old Firm"));
        d.write(directoriesSection(TaxYear - 1), SettingKey::ThisYear, QStringLiteral("/clients/2018"));
        d.write(recentFilesSection(), recentFileKey(1), QStringLiteral("/clients/old.D19"));
        // Keys exist only under last year's sections before this start, so the shell carries the
        // preparer's company into the current section and last year's ThisYear folder into
        // txtLastYear.
        d.start();
        QCOMPARE(
            d.settings.ReadSetting(preparerSection(), QStringLiteral("COMPANY")).value, QStringLiteral("Old Firm"));
        QCOMPARE(d.settings.directories.txtLastYear, QStringLiteral("/clients/2018"));
        // The migration empties the recent files.
        QVERIFY(!d.shell->window().findChild<QAction *>(QStringLiteral("mnufilearray(0)"))->isVisible());

        d.settings.UpdateRecentFiles(QStringLiteral("/clients/a.D19"));
        d.settings.UpdateRecentFiles(QStringLiteral("/clients/b.D19"));
        // The most recently added file comes first.
        QCOMPARE(d.shell->window().recentFiles().mid(0, 2), (QStringList { "/clients/b.D19", "/clients/a.D19" }));
        QVERIFY(d.shell->window().findChild<QAction *>(QStringLiteral("mnufilearray(0)"))->isVisible());

        // A second start carries nothing again.
        d.write(preparerSection(), QStringLiteral("COMPANY"), QStringLiteral("New Firm"));
        // Destroying the shell before starting again means the file is read afresh. The current
        // year's section now exists, so New Firm is kept and nothing is carried over.
        d.shell.reset();
        d.start();
        QCOMPARE(
            d.settings.ReadSetting(preparerSection(), QStringLiteral("COMPANY")).value, QStringLiteral("New Firm"));
        QCOMPARE(d.shell->window().recentFiles().first(), QStringLiteral("/clients/b.D19"));
    }

    void preparerDialogFillsThePtinAndCancelRestores()
    {
        Desktop d;
        d.start();
        // These keys are written after start, so they take effect only because the dialog reads
        // the file when it opens.
        d.write(preparerSection(), QStringLiteral("FEIN"), QStringLiteral("52-1234567"));
        d.write(preparerSection(), QStringLiteral("COMPANY"), QStringLiteral("Saved Firm"));
        d.shell->window().action(QStringLiteral("mnuPrepareInfo"))->trigger();
        gui::PreparerDialog &dialog = d.shell->preparerDialog();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preparer's Information"));
        auto *ptin = d.child<QLineEdit>(&dialog, "txtPreparerPTIN");
        // With no PTIN saved, the PTIN field shows the FEIN's digits: 52-1234567 becomes
        // 521234567.
        QCOMPARE(ptin->text(), QStringLiteral("521234567"));
        QCOMPARE(d.child<QLineEdit>(&dialog, "mskPreparerFEIN")->displayText(), QStringLiteral("52-1234567"));
        QCOMPARE(d.child<QLineEdit>(&dialog, "mskPreparerPhone")->displayText(), QStringLiteral("(___) ___-____"));

        auto *company = d.child<QLineEdit>(&dialog, "txtSetup(1)");
        auto *name = d.child<QLineEdit>(&dialog, "txtSetup(0)");
        company->setFocus();
        company->selectAll();
        QTest::keyClicks(company, QStringLiteral("Typed \"Firm\""));
        // Typing updates settings.preparer at once, with double quotes turned into single ones.
        QCOMPARE(d.settings.preparer.txtSetup[1], QStringLiteral("Typed 'Firm'"));
        QTest::keyClicks(name, QStringLiteral("Pat"));
        // Cancel reads the file again. The company reverts to the saved value, while the name,
        // which has no key in the file, keeps the typed Pat.
        d.child<QPushButton>(&dialog, "cmdCancel")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(company->text(), QStringLiteral("Saved Firm"));
        // A key missing from the file keeps what was typed.
        QCOMPARE(name->text(), QStringLiteral("Pat"));

        d.shell->window().action(QStringLiteral("mnuPrepareInfo"))->trigger();
        auto *rate = d.child<QLineEdit>(&dialog, "mskHourlyRate");
        rate->setFocus();
        QTest::keyClicks(rate, QStringLiteral("1250.5"));
        // Save writes the rate exactly as typed, and also the PTIN derived from the FEIN.
        d.child<QPushButton>(&dialog, "cmdSave")->click();
        QCOMPARE(
            d.settings.ReadSetting(preparerSection(), QStringLiteral("BILLING RATE")).value, QStringLiteral("1250.5"));
        QCOMPARE(d.settings.ReadSetting(preparerSection(), QStringLiteral("PTIN")).value, QStringLiteral("521234567"));
    }

    void enterInTheRateMovesThreeFieldsOn()
    {
        Desktop d;
        d.start();
        d.shell->window().action(QStringLiteral("mnuPrepareInfo"))->trigger();
        gui::PreparerDialog &dialog = d.shell->preparerDialog();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *rate = d.child<QLineEdit>(&dialog, "mskHourlyRate");
        rate->setFocus();
        // Past Save and Cancel (the hidden SSN and FEIN are skipped) to the first field.
        QTest::keyClick(rate, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), d.child<QLineEdit>(&dialog, "txtSetup(0)"));
        auto *phone = d.child<QLineEdit>(&dialog, "mskPreparerPhone");
        phone->setFocus();
        // Enter in the phone field moves focus on to the PTIN field.
        QTest::keyClick(phone, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), d.child<QLineEdit>(&dialog, "txtPreparerPTIN"));
    }

    // formattedRate shows numbers as dollars with two decimals and thousands separators, and
    // negatives in parentheses. Text that is not a number, and empty text, come back unchanged.
    void rateFormat_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "60"
                               << "$60.00";
        QTest::newRow("thousands") << "1250.5"
                                   << "$1,250.50";
        QTest::newRow("negative") << "-5"
                                  << "($5.00)";
        QTest::newRow("not a number") << "abc"
                                      << "abc";
        QTest::newRow("empty") << ""
                               << "";
    }

    void rateFormat()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(gui::PreparerDialog::formattedRate(typed), shown);
    }

    void directoriesDialogCancelAndBrowse()
    {
        Desktop d;
        d.start();
        // Clearing both the stored key and the in-memory directories makes the dialog open with
        // empty fields.
        d.write(directoriesSection(), SettingKey::ThisYear, QString());
        d.settings.directories = {};
        d.shell->window().action(QStringLiteral("mnuDefaultDirectories"))->trigger();
        gui::DefaultDirectoriesDialog &dialog = d.shell->defaultDirectoriesDialog();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Default Directories"));
        QVERIFY(d.child<QTextEdit>(&dialog, "RichTextBox1")
                    ->toPlainText()
                    .startsWith(QStringLiteral("NOTE:  Keep your returns in folders of your own")));
        auto *thisYear = d.child<QLineEdit>(&dialog, "txtThisYear");
        auto *lastYear = d.child<QLineEdit>(&dialog, "txtLastYear");

        // Browsing for this year's folder and cancelling, then for last year's:
        // last year's field is filled.
        dialog.browse(true);
        // The dialog remembers which field a browse is for. Command2 cancels this year's browse,
        // leaving txtThisYear empty, and Command1 accepts the shown folder into txtLastYear with
        // native separators.
        d.child<QPushButton>(dialog.browser(), "Command2")->click();
        dialog.browse(false);
        dialog.browser()->showFolder(d.dir.path());
        d.child<QPushButton>(dialog.browser(), "Command1")->click();
        QCOMPARE(lastYear->text(), QDir::toNativeSeparators(d.dir.path()));
        QCOMPARE(thisYear->text(), QString());

        // Save writes the browsed folder under the LastYear key.
        d.child<QPushButton>(&dialog, "cmdSave")->click();
        QCOMPARE(d.settings.ReadSetting(directoriesSection(), SettingKey::LastYear).value,
            QDir::toNativeSeparators(d.dir.path()));

        // Cancel empties both fields and reads the keys again.
        thisYear->setText(QStringLiteral("/typed"));
        lastYear->setText(QStringLiteral("/typed"));
        d.child<QPushButton>(&dialog, "cmdCancel")->click();
        QCOMPARE(thisYear->text(), QString());
        // After Cancel, this year's field is empty because its key holds an empty value, and last
        // year's field comes back from the file.
        QCOMPARE(lastYear->text(), QDir::toNativeSeparators(d.dir.path()));
    }

    void helpUpdateAndSystemInformation()
    {
        Desktop d;
        d.start();
        gui::MainWindow &window = d.shell->window();

        // The help file ships with the program; without a browser the message says so.
        QDir(programDataFolder()).mkpath(QStringLiteral("help"));
        QFile help(programDataFolder() + QStringLiteral("/help/") + gui::helpFileName());
        const bool shipped = help.exists();
        if (!shipped) {
            QVERIFY(help.open(QIODevice::WriteOnly));
            help.close();
        }
        window.action(QStringLiteral("mnuHelpIndex"))->trigger();
        QCOMPARE(d.launcher.openedUrls.size(), 1);
        // The help index opens the local help file at the topic1 fragment.
        QCOMPARE(d.launcher.openedUrls.first().fragment(), QStringLiteral("topic1"));
        QVERIFY(d.launcher.openedUrls.first().toLocalFile().endsWith(gui::helpFileName()));
        // When opening fails, the user is told that no browser was found.
        d.launcher.openSucceeds = false;
        window.action(QStringLiteral("mnuHelpIndex"))->trigger();
        QCOMPARE(d.prompter.last().text, QStringLiteral("No web browser found to show the help!"));
        if (!shipped)
            help.remove();

        window.action(QStringLiteral("mnuUpdate"))->trigger();
        // Without karno-update the message names the program folder. Once the launcher can find
        // it, the update action starts the path that was found.
        QCOMPARE(d.prompter.last().text,
            QStringLiteral("karno-update not found at ") + QDir::toNativeSeparators(gui::programFolder()));
        d.launcher.programs.insert(QStringLiteral("karno-update"), QStringLiteral("/opt/karno/karno-update"));
        window.action(QStringLiteral("mnuUpdate"))->trigger();
        QCOMPARE(d.launcher.startedPrograms, QStringList { QStringLiteral("/opt/karno/karno-update") });

        gui::showSystemInformation(d.launcher, d.prompter);
        // Without hardinfo a message says the information is unavailable. With it, the program is
        // started and no new message is added.
        QCOMPARE(d.prompter.last().text, QStringLiteral("System Information Is Unavailable At This Time"));
        d.launcher.programs.insert(QStringLiteral("hardinfo"), QStringLiteral("/usr/bin/hardinfo"));
        const qsizetype messages = d.prompter.messages.size();
        gui::showSystemInformation(d.launcher, d.prompter);
        QCOMPARE(d.prompter.messages.size(), messages);
        QCOMPARE(d.launcher.startedPrograms.last(), QStringLiteral("/usr/bin/hardinfo"));
    }

    // findHelpFile looks in the given folder first and then in each folder of the path list in
    // order, and returns an empty string when none holds the file.
    void findHelpFileSearchesThePathInOrder()
    {
        QTemporaryDir dir;
        for (const char *folder : { "help", "a", "b" })
            QDir(dir.path()).mkpath(QLatin1String(folder));
        const QString path
            = dir.filePath(QStringLiteral("a")) + QDir::listSeparator() + dir.filePath(QStringLiteral("b"));
        QCOMPARE(gui::findHelpFile(dir.filePath(QStringLiteral("help")), path), QString());
        QFile inB(dir.filePath(QStringLiteral("b/")) + gui::helpFileName());
        QVERIFY(inB.open(QIODevice::WriteOnly));
        inB.close();
        // Only b holds the file, so the search falls through a to it.
        QCOMPARE(gui::findHelpFile(dir.filePath(QStringLiteral("help")), path), inB.fileName());
        QFile shipped(dir.filePath(QStringLiteral("help/")) + gui::helpFileName());
        QVERIFY(shipped.open(QIODevice::WriteOnly));
        shipped.close();
        // A copy in the help folder wins over the one found on the path.
        QCOMPARE(gui::findHelpFile(dir.filePath(QStringLiteral("help")), path), shipped.fileName());
    }
};

QTEST_MAIN(DesktopShellTest)
#include "test_desktop_shell.moc"
