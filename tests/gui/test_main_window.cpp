/*
 * Qt Test checks of the main window, each test building a fresh ShellFixture that gives it the
 * window, the session's document and state, and a prompter whose queued answers are used up in
 * order by each question asked. Tests swap the window's commands, the session's hooks and the
 * startup steps for lambdas that record what ran, then drive the window through actions, keys, tab
 * selection and resizes. They check menu captions, shortcuts and order, the recent-file slots,
 * toolbar keys, the tabs and the copy from page 1 to page 2, layout on resize, startup order, and
 * both exit questions.
 */
#include "core/session/caption.h"
#include "gui/shell/startup.h"
#include "gui/widgets/first_key_rule.h"
#include "shell_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// The visible entries of a menu: captions, "-" for a separator.
QStringList entries(const QWidget *menu)
{
    QStringList list;
    // Hidden actions are skipped, so entries the window builds but keeps hidden, such as the empty
    // recent-file slots, do not appear in the expected lists. A menu bar works too, since its
    // actions are its top-level menus.
    for (const QAction *action : menu->actions())
        if (action->isVisible())
            list.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

QMenu *topMenu(gui::MainWindow &window, const char *name)
{
    // findChild searches the whole tree under the menu bar by object name, so nested submenus such
    // as the import and web menus are found as well as top-level ones.
    return window.menuBar()->findChild<QMenu *>(QLatin1String(name));
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void menuEntriesHaveTheirCaptionsAndShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        // Each row is the action's object name, its exact text and its shortcut in portable form,
        // with an empty string meaning no shortcut. The Edit entries carry their keys inside the
        // caption and have no shortcut set, so their padding spaces must match exactly.
        const char *const rows[][3] = {
            { "mnuNew", "New", "Ctrl+N" },
            { "mnuOpen", "&Open ...", "Ctrl+O" },
            { "mnuClose", "&Close", "" },
            { "mnuImportPriorYear", "Single Client", "" },
            { "mnuBatchImport", "Multiple Clients", "" },
            { "mnuSave", "&Save", "Ctrl+S" },
            { "mnuSaveAs", "Save &As ...", "" },
            { "mnuPrint", "&Print ...", "Ctrl+P" },
            { "mnuBatch", "&Batch Print ...", "" },
            { "mnuCheckReturn", "Chec&k Return ...", "Ctrl+K" },
            { "mnuExit", "E&xit", "" },
            { "mnuUndo", "&Undo       Ctrl+Z", "" },
            { "mnuCut", "Cu&t          Ctrl+X", "" },
            { "mnuCopy", "&Copy       Ctrl+C", "" },
            { "mnuPaste", "&Paste      Ctrl+V", "" },
            { "mnuClearElapsedTime", "&Clear Time and Billing", "" },
            { "mnuPrepareInfo", "&Preparer's Information...", "" },
            { "mnuDefaultDirectories", "Default Direc&tories...", "" },
            { "mnuNoRotate", "&Do Not Rotate Print", "" },
            { "mnuPreparerLetter", "Preparer...", "" },
            { "mnuBillingLetter", "Billing...", "" },
            { "mnuAbout", "&About", "" },
            { "mnuWebHome", "Orlinde &Home Page", "" },
            { "mnuUpdate", "Check for Updates", "" },
            { "mnuHelpIndex", "&Index", "" },
        };
        for (const auto &row : rows)
            QTest::newRow(row[0]) << row[0] << QString::fromUtf8(row[1]) << row[2];
    }

    void menuEntriesHaveTheirCaptionsAndShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        ShellFixture f;
        // Searches every descendant of the window, so an action in any menu or submenu is found by
        // name alone.
        auto *action = f.window->findChild<QAction *>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        // PortableText gives the same "Ctrl+N" form on every platform, and an action with no
        // shortcut gives an empty string.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    }

    void menusKeepTheirOrderAndSeparators()
    {
        ShellFixture f;
        // The menu bar's entries are the top-level menu titles, in the order they appear.
        QCOMPARE(entries(f.window->menuBar()), (QStringList { "&File", "&Edit", "&Preferences", "&Letters", "&Help" }));
        QCOMPARE(entries(topMenu(*f.window, "mnuFile")),
            (QStringList { "New", "&Open ...", "&Close", "-", "&Import Prior Year", "-", "&Save", "Save &As ...", "-",
                "&Print ...", "&Batch Print ...", "Chec&k Return ...", "-", "E&xit" }));
        // Import Prior Year in the File menu is a submenu, and its own two entries are checked
        // here.
        QCOMPARE(entries(topMenu(*f.window, "mnuImportPriorYearMenu")),
            (QStringList { "Single Client", "Multiple Clients" }));
        QCOMPARE(entries(topMenu(*f.window, "mnuEdit")),
            (QStringList { "&Undo       Ctrl+Z", "&Redo       Ctrl+Y", "-", "Cu&t          Ctrl+X",
                "&Copy       Ctrl+C", "&Paste      Ctrl+V", "-", "&Clear Time and Billing", "Calcu&lator" }));
        QCOMPARE(entries(topMenu(*f.window, "mnuPreferences")),
            (QStringList { "&Preparer's Information...", "Default Direc&tories..." }));
        QCOMPARE(entries(topMenu(*f.window, "mnuLetters")), (QStringList { "Preparer...", "Billing..." }));
        QCOMPARE(entries(topMenu(*f.window, "mnuHelp")),
            (QStringList { "&About", "-", "Orlinde on the &Web", "Check for Updates", "-", "&Index" }));
        // The Help menu's web entry is a submenu with a single visible entry.
        QCOMPARE(entries(topMenu(*f.window, "mnuWeb")), (QStringList { "Orlinde &Home Page" }));
    }

    void recentFilesShowOnceTheyHaveAPath()
    {
        ShellFixture f;
        // Slot 0 is the separator above the recent files; it stays hidden while there are none.
        auto *separator = f.window->findChild<QAction *>(QStringLiteral("mnufilearray(0)"));
        QVERIFY(separator && !separator->isVisible());
        // The paths fill slots 1 and 2 in the order given, so the second path lands in slot 2 and
        // slot 3 stays hidden.
        f.window->showRecentFiles({ QStringLiteral("/data/b.D19"), QStringLiteral("/data/a.D19") });
        QVERIFY(separator->isVisible());
        QCOMPARE(
            f.window->findChild<QAction *>(QStringLiteral("mnufilearray(2)"))->text(), QStringLiteral("/data/a.D19"));
        QVERIFY(!f.window->findChild<QAction *>(QStringLiteral("mnufilearray(3)"))->isVisible());

        QString opened;
        int openedIndex = 0;
        // The hook receives the slot index along with the path, so triggering slot 2 must report
        // both 2 and that slot's path.
        f.window->commands().openRecent = [&](int index, const QString &path) {
            openedIndex = index;
            opened = path;
        };
        f.window->findChild<QAction *>(QStringLiteral("mnufilearray(2)"))->trigger();
        QCOMPARE(opened, QStringLiteral("/data/a.D19"));
        QCOMPARE(openedIndex, 2);
    }

    void toolbarKeysRunTheirCommands()
    {
        ShellFixture f;
        QStringList ran;
        f.window->commands().newReturn = [&ran]() { ran << "new"; };
        f.window->commands().open = [&ran]() { ran << "open"; };
        f.window->commands().save = [&ran]() { ran << "save"; };
        f.window->commands().print = [&ran]() { ran << "print"; };
        // Check Return is not replaced through commands(), so its run is recorded from the
        // action's triggered signal instead.
        QObject::connect(
            f.window->action(QStringLiteral("mnuCheckReturn")), &QAction::triggered, [&ran]() { ran << "check"; });
        // The Calculator key emits calculatorRequested rather than running a command, so it is
        // counted by a signal spy.
        QSignalSpy calculator(f.window.get(), &gui::MainWindow::calculatorRequested);
        // "Nothing" matches no key: the expected list has five entries and one calculator signal,
        // so an unknown key must do nothing.
        for (const char *key : { "New", "Open", "Save", "Print", "Calculator", "Check", "Nothing" })
            f.window->runToolbarKey(QLatin1String(key));
        QCOMPARE(ran, (QStringList { "new", "open", "save", "print", "check" }));
        QCOMPARE(calculator.count(), 1);
        // The toolbar found by this object name must carry exactly 13 actions.
        QCOMPARE(f.window->findChild<QWidget *>(QStringLiteral("Toolbar1"))->actions().size(), 11 + 2);
    }

    void tabsShowTheirPagesAndPage2CopiesFromPage1()
    {
        ShellFixture f;
        auto *tabs = f.window->tabStrip();
        QCOMPARE(tabs->count(), 7);
        const QStringList captions
            = { "Page 1", "Page 2", "Schedules", "Preparation Notes", "Extensions", "D3-D4", "QHTC" };
        const QStringList forms
            = { "frmPage1", "frmPage2", "frmSchedules", "frmNoteGeneral", "frmExtension", "frmD3D4", "frmQHTC" };
        const QStringList tags = { "page1", "page2", "schedules", "general notes", "extension", "D3D4", "QHTC" };
        // The window is shown so that isVisible reports real visibility for each page.
        f.window->show();
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(tabs->tabText(i), captions[i]);
            f.window->selectTab(i);
            QCOMPARE(f.window->currentPage()->objectName(), forms[i]);
            QCOMPARE(f.window->currentPage()->property("Tag").toString(), tags[i]);
            // Only the page of the selected tab may be visible; every other page must be hidden.
            for (int j = 0; j < 7; ++j)
                QCOMPARE(f.page(forms[j].toLatin1().constData())->isVisible(), i == j);
        }

        // Page 1's fields are set straight in the document; selecting tab 1 copies the name into
        // page 2 and the ID number into the state's label field.
        f.session.doc.page1.txtName = QStringLiteral("ACME WIDGETS");
        f.session.doc.page1.TaxpayerIDNo = QStringLiteral("52123456_");
        f.window->selectTab(1);
        QCOMPARE(f.session.doc.page2.txtTaxPayerName, QStringLiteral("ACME WIDGETS"));
        QCOMPARE(f.session.state.lblFEIN_SSN, QStringLiteral("52123456_"));
    }

    void firstResizeOfStartupLaysNothingOut()
    {
        ShellFixture f;
        // With StartupFlag set, the first resize must leave the pages as they are and clear the
        // flag.
        f.session.state.StartupFlag = true;
        const QSize before = f.page("frmPage2")->size();
        f.window->resize(700, 500);
        f.window->show();
        QVERIFY(!f.session.state.StartupFlag);
        QCOMPARE(f.page("frmPage2")->size(), before);

        // A later resize does lay out. QTRY_COMPARE keeps processing events until the page matches
        // the client area, since the layout may be applied after the resize call returns.
        f.window->resize(760, 560);
        QTRY_COMPARE(f.page("frmPage2")->size(), f.window->clientArea()->size());
        QCOMPARE(f.window->tabStrip()->width(), f.window->clientArea()->width());
        // Shows that the page size really changed, so the comparison above is not met by the old
        // size.
        QVERIFY(before != f.window->clientArea()->size());
    }

    // The window shrinks again after being made wide (as Maximise makes it),
    // and the tabs keep to its width.
    void windowShrinksAfterBeingWide()
    {
        ShellFixture f;
        // The flag is cleared so that no resize is skipped as the first one of startup.
        f.session.state.StartupFlag = false;
        f.window->resize(800, 600);
        f.window->show();
        // Resizing waits for an exposed window, so the window manager acts on each resize.
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->resize(1280, 1000);
        QTRY_COMPARE(f.page("frmPage1")->width(), f.window->clientArea()->width());
        f.window->resize(640, 480);
        // The window system may apply the shrink after a delay, so the width is polled.
        QTRY_COMPARE(f.window->width(), 640);
        // A minimum size hint wider than 640 would keep the window from shrinking.
        QVERIFY(f.window->minimumSizeHint().width() <= 640);
        QVERIFY(f.window->tabStrip()->width() <= f.window->width());
    }

    void ctrlTabAndCtrlPageKeysStepThroughTheTabs()
    {
        ShellFixture f;
        f.window->show();
        // Key clicks reach the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QTabBar *tabs = f.window->tabStrip();
        f.window->selectTab(0);
        struct Step {
            QKeyCombination keys;
            int expected;
        };
        const int last = tabs->count() - 1;
        // Ctrl+Tab and Ctrl+PageDown step forward, Ctrl+Shift+Backtab and Ctrl+PageUp step back.
        // PageUp from tab 0 wraps to the last tab and Tab from the last wraps to 0, so the end
        // steps check both wraps.
        const Step steps[] = {
            { Qt::CTRL | Qt::Key_Tab, 1 },
            { Qt::CTRL | Qt::Key_PageDown, 2 },
            { Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 1 },
            { Qt::CTRL | Qt::Key_PageUp, 0 },
            { Qt::CTRL | Qt::Key_PageUp, last },
            { Qt::CTRL | Qt::Key_Tab, 0 },
        };
        for (const Step &step : steps) {
            // keyClick takes the key and the modifiers apart, so the combination is split here.
            QTest::keyClick(f.window.get(), step.keys.key(), step.keys.keyboardModifiers());
            QCOMPARE(tabs->currentIndex(), step.expected);
        }
    }

    void enterPressesTheFocusedButton()
    {
        ShellFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.window->selectTab(1);
        auto *button = f.page("frmPage2")->findChild<QPushButton *>(QStringLiteral("cmdPreparerInformation"));
        QVERIFY(button);
        QSignalSpy pressed(button, &QPushButton::clicked);
        button->setFocus();
        // Focus moves through events, so the test waits until the button really has it.
        QTRY_COMPARE(QApplication::focusWidget(), button);
        // Return on the focused button must click it exactly once.
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
    }

    void startupShowsPage1At800By600()
    {
        ShellFixture f;
        QStringList steps;
        // Each startup step is replaced by a lambda that records its name, and pauseSeconds 0
        // removes the pause, so only the order and the final window state are tested.
        gui::StartupSteps startup;
        startup.firstRunMigration = [&]() {
            steps << "migration";
            // Migration must run before the window is shown.
            QCOMPARE(f.window->isVisible(), false);
        };
        startup.loadRecentFiles = [&]() { steps << "recent"; };
        startup.readSettingsIntoForms = [&]() { steps << "settings"; };
        startup.pauseSeconds = 0;
        // The letters set-up hook lives on the session, not in StartupSteps, and runs after the
        // settings are read into the forms.
        f.session.lettersFirstTimeSetUp = [&](Session &) { steps << "letters"; };
        gui::runStartup(*f.window, startup);

        QCOMPARE(steps, (QStringList { "migration", "recent", "settings", "letters" }));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("2019 DC Personal Property Tax Return"));
        QCOMPARE(f.window->size(), QSize(800, 600));
        QVERIFY(f.window->isEnabled());
        QCOMPARE(f.window->tabStrip()->currentIndex(), 0);
        QVERIFY(f.page("frmPage1")->isVisible());
        QVERIFY(!f.session.state.StartupFlag);
        QCOMPARE(f.page("frmPage1")->size(), f.window->clientArea()->size());
        // The location page keeps its own size instead of filling the client area as page 1 does.
        QCOMPARE(f.window->pages().location->size(), QSize(560, 470)); // a form of its own size
        // After startup, the first-key rule must be armed for every page listed by
        // FirstKeyRule::allPages().
        for (const QString &form : gui::FirstKeyRule::allPages())
            QVERIFY2(f.window->firstKeyRule().isArmed(form), qPrintable(form));
    }

    void exitAsksBothQuestions()
    {
        ShellFixture f;
        f.window->show();
        QSignalSpy confirmed(f.window.get(), &gui::MainWindow::exitConfirmed);
        int saves = 0;
        // Changed forms make Exit ask the save question first; the save command only counts calls.
        f.session.saveCommand = [&saves]() { ++saves; };
        f.session.state.FormsChanged = true;
        f.session.setCaption(newChangedCaption());

        // Cancel at the save question keeps everything.
        f.prompter.answers = { Answer::Cancel };
        QVERIFY(!f.window->Exit());
        QCOMPARE(f.session.state.ExitAnswer, 2);
        QVERIFY(!f.session.state.ExitRequested);
        QCOMPARE(f.prompter.last().title, QStringLiteral("Exit"));
        QCOMPARE(f.prompter.last().text, QStringLiteral("Tax Forms Changed -- Do you wish to Save before exit?"));
        QCOMPARE(f.prompter.last().defaultAnswer, Answer::Cancel);
        QCOMPARE(f.window->windowTitle(), newChangedCaption());

        // No at the second question keeps the program running.
        f.prompter.answers = { Answer::No, Answer::No };
        QVERIFY(!f.window->Exit());
        QCOMPARE(f.session.state.ExitAnswer, 7);
        QCOMPARE(f.prompter.last().title, QStringLiteral("Personal Property Tax - 2019"));
        QCOMPARE(f.prompter.last().text, QStringLiteral("Are you sure you want to exit?"));
        QCOMPARE(f.prompter.last().defaultAnswer, Answer::No);
        QCOMPARE(saves, 0);

        // The close box asks the same, and Cancel refuses the close.
        f.prompter.answers = { Answer::Cancel };
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());

        // Yes saves, Yes leaves; the window's own close then asks nothing more.
        const qsizetype asked = f.prompter.messages.size();
        f.prompter.answers = { Answer::Yes, Answer::Yes };
        QVERIFY(f.window->Exit());
        QCOMPARE(saves, 1);
        QCOMPARE(f.prompter.messages.size(), asked + 2);
        QCOMPARE(confirmed.count(), 1);
        QVERIFY(!f.window->isVisible());
    }

    void exitWithoutChangesAsksOnlyWhetherToLeave()
    {
        ShellFixture f;
        f.prompter.answers = { Answer::Yes };
        // With nothing changed, only the leave question is asked, and Yes stores 6 in ExitAnswer.
        QVERIFY(f.window->Exit());
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.session.state.ExitAnswer, 6);
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
