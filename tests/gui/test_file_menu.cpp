/*
 * Qt Test cases that drive the desktop program's File menu and command-line start-up through a
 * DesktopFixture. They check the caption, the session's document and file name, the changed flag
 * and the recent-files list. The local Desktop fixture starts the program and adds a typingField
 * on page 1, so that typing marks the return through the first-key rule. Answers, open files and
 * save files are queued on the scripted prompter before an action is triggered, and the test then
 * reads what the prompter recorded. A data-driven case checks how pipe-separated dialog filters
 * become Qt filter strings.
 */
#include "core/commands/open_return_file.h"
#include "core/commands/return_file_writer.h"
#include "core/session/caption.h"
#include "core/settings/settings.h"
#include "gui/shell/desktop_shell.h"
#include "gui/shell/qt_prompter.h"
#include "gui/widgets/first_key_rule.h"
#include "shell_fixture.h"

#include <QAction>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{

// The desktop program with its settings file in a folder of its own, and one
// text field on page 1 to type into.
struct Desktop : DesktopFixture {
    // A plain field on page 1's panel; typing into it is what marks the return changed.
    QLineEdit *field = nullptr;

    Desktop()
    {
        // start() has to run first, because the window and page 1 exist only after it.
        start();
        gui::PageWindow *page1 = shell->window().pages().byName(QStringLiteral("frmPage1"));
        field = new QLineEdit(page1->panel());
        field->setObjectName(QStringLiteral("typingField"));
        field->show();
    }

    gui::MainWindow &window() { return shell->window(); }
    QString caption() { return window().windowTitle(); }
    // Every file goes into the fixture's own folder.
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    void trigger(const char *action) { window().action(QLatin1String(action))->trigger(); }
    void triggerRecent(int index)
    {
        // Recent entries are actions named mnufilearray(n); in these tests index 1 opens the file
        // at the top of the list.
        window().findChild<QAction *>(QStringLiteral("mnufilearray(%1)").arg(index))->trigger();
    }
    void type(const char *text)
    {
        // Focus comes first so the clicks reach this field.
        field->setFocus();
        QTest::keyClicks(field, QLatin1String(text));
    }
};

} // namespace

class FileMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void captionFollowsTheReturnThroughTheFileMenu()
    {
        Desktop d;
        d.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.window()));
        d.trigger("mnuNew");
        QCOMPARE(d.caption(), newReturnCaption());

        d.type("a");
        QCOMPARE(d.caption(), newChangedCaption());

        // Save of a return never saved asks for a name; this year's extension is added.
        d.session.doc.page1.txtName = QStringLiteral("ACME Corp");
        // The dialog returns a name with no extension, and the file written is acme.D19.
        d.prompter.saveFiles = { d.path("acme") };
        d.trigger("mnuSave");
        const QString acme = d.path("acme.D19");
        QVERIFY(QFile::exists(acme));
        QCOMPARE(d.session.state.CurrentFileName, acme);
        QCOMPARE(d.caption(), fileCaption(acme, false));
        // The saved file goes to the top of the recent files.
        QCOMPARE(d.window().recentFiles().first(), acme);

        // Save re-armed the first-key rule: the next key marks the return again.
        d.type("b");
        QCOMPARE(d.caption(), fileCaption(acme, true));
        d.trigger("mnuSave");
        QCOMPARE(d.caption(), fileCaption(acme, false));
        // proposedSavePaths records one entry per save dialog, so a single entry means the second
        // Save reused the file name.
        QCOMPARE(d.prompter.proposedSavePaths.size(), 1); // the second Save asked for no name

        // Close after a save with no later edits empties the return, leaving no file name and no
        // name on page 1.
        d.trigger("mnuClose");
        QCOMPARE(d.caption(), emptiedCaption());
        QVERIFY(d.session.state.CurrentFileName.isEmpty());
        QVERIFY(d.session.doc.page1.txtName.isEmpty());

        // The recent file brings the return back.
        d.triggerRecent(1);
        QCOMPARE(d.caption(), fileCaption(acme, false));
        QCOMPARE(d.session.doc.page1.txtName, QStringLiteral("ACME Corp"));

        // Save As writes a second file and puts it at the top of the list.
        d.prompter.saveFiles = { d.path("beta.D19") };
        d.trigger("mnuSaveAs");
        QCOMPARE(d.caption(), fileCaption(d.path("beta.D19"), false));
        // Save As makes beta the current file and lists it above acme.
        QCOMPARE(d.window().recentFiles().mid(0, 2), (QStringList { d.path("beta.D19"), acme }));

        // Opening the second entry moves it to the top.
        d.prompter.openFiles = { acme };
        // Opening acme reorders the list, bringing acme back above beta.
        d.trigger("mnuOpen");
        QCOMPARE(d.caption(), fileCaption(acme, false));
        QCOMPARE(d.window().recentFiles().mid(0, 2), (QStringList { acme, d.path("beta.D19") }));
    }

    void cancelledQuestionsAndDialogsChangeNothing()
    {
        Desktop d;
        // Save As first gives the return a file, so the later checks can show that its file name
        // is kept.
        d.prompter.saveFiles = { d.path("acme.D19") };
        d.trigger("mnuSaveAs");
        d.session.doc.page1.txtName = QStringLiteral("Edited");
        d.session.MarkReturnChanged();
        // The changed caption, compared again after each cancelled step.
        const QString changed = d.caption();

        // Cancel at Close's question, Cancel at Open's question, then an empty path from the Save
        // As dialog.
        d.prompter.answers = { Answer::Cancel };
        d.trigger("mnuClose");
        d.prompter.answers = { Answer::Cancel };
        d.trigger("mnuOpen");
        d.prompter.saveFiles = { QString() };
        d.trigger("mnuSaveAs");
        QCOMPARE(d.caption(), changed);
        QCOMPARE(d.session.doc.page1.txtName, QStringLiteral("Edited"));
        QCOMPARE(d.session.state.CurrentFileName, d.path("acme.D19"));

        // No at Open's question, then a cancelled dialog: the return stays,
        // and so do its unsaved edits.
        d.prompter.answers = { Answer::No };
        // No at Open's question saves nothing, and an empty path from the open dialog then leaves
        // the edits and the changed flag in place.
        d.prompter.openFiles = { QString() };
        d.trigger("mnuOpen");
        QCOMPARE(d.session.doc.page1.txtName, QStringLiteral("Edited"));
        QVERIFY(d.session.state.FormsChanged);
        QCOMPARE(d.caption(), changed);
    }

    // However a file is damaged, the return on the screen stays, still tied
    // to its own file, and the damaged file joins no recent files.
    void damagedFileLeavesTheReturnOnTheScreen()
    {
        Desktop d;
        d.session.doc.page1.txtName = QStringLiteral("ACME Corp");
        d.prompter.saveFiles = { d.path("acme.D19") };
        d.trigger("mnuSaveAs");
        const QString acme = d.path("acme.D19");
        d.prompter.openFiles = { acme };
        d.trigger("mnuOpen");
        QFile saved(acme);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray good = saved.readAll();
        // Two damaged forms: four raw bytes, and the first half of a good save.
        const QList<QByteArray> damaged = { QByteArray("\x00\x01\x02\x03", 4), good.left(good.size() / 2) };
        // The on-screen field is read rather than the document, to show that the screen keeps the
        // return.
        auto *name = d.window().pages().byName(QStringLiteral("frmPage1"))->findChild<QLineEdit *>("txtName");
        QCOMPARE(name->text(), QStringLiteral("ACME Corp"));

        for (const QByteArray &bytes : damaged) {
            QFile file(d.path("damaged.D19"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            d.prompter.openFiles = { d.path("damaged.D19") };
            d.trigger("mnuOpen");
            // Each failed open reports under this title, trailing space included.
            QCOMPARE(d.prompter.last().title, QStringLiteral("Incorrect or Corrupted File "));
            QCOMPARE(d.caption(), fileCaption(acme, false));
            QCOMPARE(d.session.state.CurrentFileName, acme);
            QCOMPARE(name->text(), QStringLiteral("ACME Corp"));
        }
        // Joined with bars, the list is acme followed by four empty entries, and neither damaged
        // open was added.
        QCOMPARE(d.window().recentFiles().join(QLatin1Char('|')), acme + QStringLiteral("||||"));
    }

    // A Single Client import that reads nothing leaves the return as it was
    // before the read: the new one, or the edited one when the save question
    // was cancelled.
    void importOfADamagedFileChangesNothing()
    {
        // Three unreadable imports: raw bytes, a quoted first line with a cut-off second line, and
        // a lone quoted line.
        const QList<QByteArray> damaged = { QByteArray("\x00\x01\x02\x03", 4),
            QByteArray("\"DC18v06.01.17\"\r\n\"ACME"), QByteArray("\"NOT A LAYOUT\"\r\n") };
        for (const QByteArray &bytes : damaged) {
            // A fresh fixture for each input, so no state carries over from one input to the next.
            Desktop d;
            QFile file(d.path("damaged.D18"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.close();
            d.session.doc.page1.txtName = QStringLiteral("ACME Corp");
            d.prompter.saveFiles = { d.path("acme.D19") };
            // Saves to acme.D19 and then types, so the import meets an unsaved change and asks
            // about it.
            d.trigger("mnuSaveAs");
            d.type("x");
            QVERIFY(d.session.state.FormsChanged);

            // The save question declined: the new return stays new.
            d.prompter.answers = { Answer::No, Answer::Yes };
            d.prompter.openFiles = { d.path("damaged.D18") };
            d.trigger("mnuImportPriorYear");
            // What remains is the new return started before the read: unchanged and unnamed.
            QCOMPARE(d.caption(), newReturnCaption());
            QVERIFY(!d.session.state.FormsChanged);
            QVERIFY(d.session.state.CurrentFileName.isEmpty());

            QVERIFY(d.session.doc.page1.txtName.isEmpty());

            // The save question cancelled: the edited return stays as it was.
            d.prompter.openFiles = { d.path("acme.D19") };
            d.trigger("mnuOpen");
            d.type("y");
            const QString caption = d.caption();
            // Cancel at the save question must leave the edited return, its file and its changed
            // caption as they were.
            d.prompter.answers = { Answer::Cancel, Answer::Yes };
            d.prompter.openFiles = { d.path("damaged.D18") };
            d.trigger("mnuImportPriorYear");
            QCOMPARE(d.caption(), caption);
            QVERIFY(d.session.state.FormsChanged);
            QCOMPARE(d.session.state.CurrentFileName, d.path("acme.D19"));
            QCOMPARE(d.session.doc.page1.txtName, QStringLiteral("ACME Corp"));
        }
    }

    void exitWithYesSavesTheReturnFirst()
    {
        Desktop d;
        d.prompter.saveFiles = { d.path("acme.D19") };
        d.trigger("mnuSaveAs");
        d.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.window()));
        d.type("x");
        // Set on the document after typing x has marked the return, so the file written on exit
        // must hold this value.
        d.session.doc.page1.txtName = QStringLiteral("Saved On Exit");

        // One Yes for each question Exit asks; Exit must return true.
        d.prompter.answers = { Answer::Yes, Answer::Yes };
        QVERIFY(d.window().Exit());

        // A separate session with its own quiet prompter reads the file back, apart from the
        // window's session.
        ScriptedPrompter quiet;
        Session reader(quiet);
        QCOMPARE(OpenReturnFile(reader, d.path("acme.D19")).outcome, OpenOutcome::Loaded);
        QCOMPARE(reader.doc.page1.txtName, QStringLiteral("Saved On Exit"));
    }

    void importOfASingleClientStartsANewImportedReturn()
    {
        Desktop d;
        d.session.doc.page1.txtName = QStringLiteral("Old");
        // The dialog returns no file, yet the return is still cleared and flagged as imported.
        d.prompter.openFiles = { QString() };
        d.trigger("mnuImportPriorYear");
        QVERIFY(d.session.doc.page1.txtName.isEmpty());
        QVERIFY(d.session.state.ImportedPriorYear);
        QCOMPARE(d.caption(), newReturnCaption());
    }

    void returnNamedOnTheCommandLineOpensAtStartUp()
    {
        DesktopFixture d;
        const QString acme = d.dir.filePath(QStringLiteral("acme.D19"));
        d.session.doc.page1.txtName = QStringLiteral("ACME Corp");
        // Writes the file directly, then NewReturn clears the session, so only the load at
        // start-up can fill it again.
        QCOMPARE(WriteReturnFile(d.session, acme), WriteOutcome::Written);
        d.session.NewReturn();

        d.start(acme);
        gui::MainWindow &window = d.shell->window();
        QCOMPARE(d.session.state.CurrentFileName, acme);
        QCOMPARE(window.windowTitle(), fileCaption(acme, false));
        const gui::PageWindow *page1 = window.pages().byName(QStringLiteral("frmPage1"));
        QCOMPARE(page1->findChild<QLineEdit *>(QStringLiteral("txtName"))->text(), QStringLiteral("ACME Corp"));
        QCOMPARE(window.recentFiles().first(), acme);
        // Start-up leaves the first tab selected.
        QCOMPARE(window.tabStrip()->currentIndex(), 0);
    }

    void missingFileOnTheCommandLineLeavesTheNewReturn()
    {
        DesktopFixture d;
        const QString missing = d.dir.filePath(QStringLiteral("gone.D19"));
        d.start(missing);
        // A missing file is reported, and the program still starts with the new return and an
        // enabled window.
        QCOMPARE(d.prompter.last().title, QStringLiteral("File NOT Opened"));
        QVERIFY(d.session.state.CurrentFileName.isEmpty());
        QCOMPARE(d.shell->window().windowTitle(), startedCaption());
        QVERIFY(d.shell->window().isEnabled());
    }

    void dialogFiltersBecomeQtFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("qt form kept") << "Company Files (D19) (*.D19)"
                                      << "Company Files (D19) (*.D19)";
        // Each name|pattern pair becomes name (pattern), and the pairs are joined with ;;.
        QTest::newRow("pairs") << "Company Files (D18)|*.D18|All Files (*.*)|*.*"
                               << "Company Files (D18) (*.D18);;All Files (*.*) (*.*)";
        // Spaces around the bar are trimmed from both halves.
        QTest::newRow("spaces around the bar") << "Company Files (D19) | *.D19"
                                               << "Company Files (D19) (*.D19)";
    }

    void dialogFiltersBecomeQtFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(gui::QtPrompter::dialogFilter(filter), expected);
    }
};

QTEST_MAIN(FileMenuTest)
#include "test_file_menu.moc"
