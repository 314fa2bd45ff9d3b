/*
 * Exercises the file commands (save, save as, open, recent, close and new) against a real
 * temporary folder, with every dialog reply scripted in advance. A Desk owns the folder, the
 * INI-backed Settings, the ScriptedPrompter and the Session, and it installs the commands once the
 * settings pointer is set. Tests queue answers, open paths and save paths on the prompter before
 * calling a command. They then check the session state, the caption, the recent-file list and the
 * bytes on disk. writeFile and readBytes put sample returns on disk in either layout and compare
 * files byte for byte.
 */
#include "core/datafile/data_layout.h"
#include "core/datafile/layout_writer.h"
#include "core/session/caption.h"
#include "core/commands/file_commands.h"
#include "core/session/session.h"
#include "core/settings/settings.h"
#include "support/sample_returns.h"
#include "support/scripted_prompter.h"

#include <QtTest>

using namespace karno;
using test::ScriptedPrompter;

namespace
{

// Returns an empty array when the file cannot be opened, so a missing file and an empty one read
// alike.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The document is taken by value so the FileImage can point at this local copy, which lives until
// writeLayout returns. A failing QVERIFY here leaves only this helper, but the calling test is
// still recorded as failed.
void writeFile(const QString &path, const DataLayout &layout, ReturnDocument doc)
{
    FileImage image;
    image.doc = &doc;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(writeLayout(layout, image));
}

// A session with its settings file and the file commands installed.
struct Desk {
    // Members are built in declaration order. The folder must exist before Settings takes paths
    // inside it, and the prompter must exist before the Session that uses it.
    QTemporaryDir dir;
    Settings settings { dir.filePath("KARNO.INI"), dir.path() };
    ScriptedPrompter prompter;
    Session session { prompter };

    // The commands are installed after the session can reach the settings, because save and open
    // update the recent-file list held there.
    Desk()
    {
        session.settings = &settings;
        installFileCommands(session);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Sets the page-1 name and marks the return changed, which is the state in which commands ask
    // before letting edits go.
    void edit(const QString &name)
    {
        session.doc.page1.txtName = name;
        session.MarkReturnChanged();
    }
};

} // namespace

class FileCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // Extensions use the last two digits of the year. importedSaveName keeps only the file name
    // and replaces its last suffix with D19. A file name without a dot gives an empty string, even
    // when a directory in the path contains one.
    void extensionAndFilter()
    {
        QCOMPARE(dataFileExtension(2019), "D19");
        QCOMPARE(dataFileExtension(2018), "D18");
        QCOMPARE(dataFileFilter(2019), "Company Files (D19) (*.D19)");
        QCOMPARE(importedSaveName("/last/ACME.D18"), "ACME.D19");
        QCOMPARE(importedSaveName("/last/a.b.c"), "a.b.D19");
        QCOMPARE(importedSaveName("/last.year/ACME"), "");
    }

    void saveOfANewReturnAsksForAName()
    {
        Desk desk;
        desk.edit("Acme");
        // The prompter hands back this path as the user's choice, and the command adds the .D19
        // extension.
        desk.prompter.saveFiles << desk.path("acme"); // typed without extension
        FileSave(desk.session);
        QCOMPARE(desk.prompter.proposedSavePaths.size(), 1);
        // A new return has no name to propose, so the proposed path carries no file name.
        QCOMPARE(QFileInfo(desk.prompter.proposedSavePaths.first()).fileName(), QString());
        const QString saved = desk.path("acme.D19");
        QCOMPARE(desk.session.state.CurrentFileName, saved);
        QVERIFY(QFileInfo::exists(saved));
        // fileCaption's second argument tells whether the return has unsaved changes. The saved
        // file becomes recent-file entry 1.
        QCOMPARE(desk.session.state.Caption, fileCaption(saved, false));
        QCOMPARE(desk.settings.recentFiles.entry(1), saved);

        // Now Save writes without a dialog.
        desk.edit("Acme 2");
        FileSave(desk.session);
        QCOMPARE(desk.prompter.proposedSavePaths.size(), 1);
        QVERIFY(!desk.session.state.FormsChanged);
    }

    void cancelledSaveAsChangesNothing()
    {
        Desk desk;
        desk.edit("Acme");
        // No save path is queued, and the test treats the scripted dialog as cancelled.
        FileSaveAs(desk.session);
        QVERIFY(desk.session.state.CurrentFileName.isEmpty());
        QVERIFY(desk.session.state.FormsChanged);
        QCOMPARE(desk.session.state.Caption, newChangedCaption());
        QVERIFY(QDir(desk.dir.path()).entryList({ "*.D19" }).isEmpty());
    }

    void saveOfAnImportedReturnProposesThisYearsName()
    {
        Desk desk;
        QDir(desk.dir.path()).mkdir("ThisYear");
        desk.settings.directories.txtThisYear = desk.path("ThisYear");
        desk.session.state.ImportedPriorYear = true;
        desk.session.state.CurrentFileName = desk.path("LastYear/ACME.D18");
        desk.edit("Acme");
        desk.prompter.saveFiles << desk.path("ThisYear/ACME.D19");
        FileSave(desk.session);
        // The proposal is this year's folder from the settings plus the imported file name, with
        // its D18 suffix replaced.
        QCOMPARE(desk.prompter.proposedSavePaths, QStringList { QDir(desk.path("ThisYear")).filePath("ACME.D19") });
        QCOMPARE(desk.session.state.CurrentFileName, desk.path("ThisYear/ACME.D19"));
        // Once saved under a new name, the return is no longer an import, so the next Save goes
        // straight to disk.
        QVERIFY(!desk.session.state.ImportedPriorYear);
        desk.edit("Acme 2");
        FileSave(desk.session);
        QCOMPARE(desk.prompter.proposedSavePaths.size(), 1);
    }

    // Save As onto last year's file writes nothing and says why; the return
    // keeps its name and stays an import.
    void saveAsOntoLastYearsFileIsRefused()
    {
        Desk desk;
        const QString lastYear = desk.path("ACME.D18");
        // A prior-year file is written in the prior-year layout so that the refusal can be checked
        // byte for byte.
        writeFile(lastYear, priorYearLayout(), test::filledReturn(1));
        const QByteArray before = readBytes(lastYear);
        desk.session.state.ImportedPriorYear = true;
        desk.session.state.CurrentFileName = lastYear;
        desk.edit("Acme");
        desk.prompter.saveFiles << lastYear;
        FileSaveAs(desk.session);
        QCOMPARE(readBytes(lastYear), before);
        QCOMPARE(desk.prompter.messages.size(), 1);
        QVERIFY(desk.prompter.last().text.contains(QDir::toNativeSeparators(lastYear)));
        QVERIFY(desk.prompter.last().text.contains(QStringLiteral("last year's return")));
        QCOMPARE(desk.session.state.CurrentFileName, lastYear);
        QVERIFY(desk.session.state.ImportedPriorYear);
        QVERIFY(desk.session.state.FormsChanged);
        // Nothing is added to the recent-file list.
        QCOMPARE(desk.settings.recentFiles.entry(1), QString());
    }

    // answer is the reply to the save-before-clearing question. No open path is queued, so the
    // dialog that follows is cancelled in every row. Yes saves the old return to its file and
    // leaves an empty, unchanged return. No and Cancel keep the old edits and write nothing.
    void openQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("name"); // txtName afterwards
        QTest::addColumn<bool>("changed"); // FormsChanged afterwards
        QTest::addColumn<bool>("savedOldReturn");
        QTest::newRow("yes, then cancel the dialog") << int(Answer::Yes) << "" << false << true;
        // The edits were not let go after all: they are still unsaved.
        QTest::newRow("no, then cancel the dialog") << int(Answer::No) << "old" << true << false;
        QTest::newRow("cancel") << int(Answer::Cancel) << "old" << true << false;
    }
    void openQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QString, name);
        QFETCH(bool, changed);
        QFETCH(bool, savedOldReturn);
        Desk desk;
        const QString oldFile = desk.path("old.D19");
        desk.session.state.CurrentFileName = oldFile;
        desk.edit("old");
        desk.prompter.answers << Answer(answer);
        FileOpen(desk.session);
        QCOMPARE(desk.prompter.messages.first().title, "Save Modifications?");
        QCOMPARE(desk.prompter.messages.first().text,
            "Tax Forms Changed -- Do you wish to Save before clearing to start again?");
        QCOMPARE(desk.prompter.messages.first().defaultAnswer, Answer::Cancel);
        QCOMPARE(desk.session.doc.page1.txtName, name);
        QCOMPARE(desk.session.state.FormsChanged, changed);
        QCOMPARE(QFileInfo::exists(oldFile), savedOldReturn);
    }

    // "No" gives the edits up for the return about to be read; when none is
    // read, they stay marked as changed and the next command asks again.
    void editsGivenUpForAFileNotReadStayChanged_data()
    {
        QTest::addColumn<QString>("chosenName"); // "" cancels the dialog
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("dialog cancelled") << "" << QByteArray();
        // The damaged row has a quoted first line and an unterminated second one. The missing row
        // names a file that is never written.
        QTest::newRow("damaged file") << "bad.D19" << QByteArray("\"DC19v06.01.18\"\r\n\"x");
        QTest::newRow("missing file") << "gone.D19" << QByteArray();
    }
    void editsGivenUpForAFileNotReadStayChanged()
    {
        QFETCH(QString, chosenName);
        QFETCH(QByteArray, bytes);
        Desk desk;
        const QString mine = desk.path("mine.D19");
        desk.session.state.CurrentFileName = mine;
        desk.edit("unsaved work");
        const QString chosen = chosenName.isEmpty() ? QString() : desk.path(chosenName);
        if (!bytes.isEmpty()) {
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        desk.prompter.answers << Answer::No;
        desk.prompter.openFiles << chosen;
        FileOpen(desk.session);
        QVERIFY(desk.session.state.FormsChanged);
        // The caption still names this return's own file and shows it as changed.
        QCOMPARE(desk.session.state.Caption, fileCaption(mine, true));
        QCOMPARE(desk.session.doc.page1.txtName, "unsaved work");

        // The next New asks before the work goes.
        const qsizetype asked = desk.prompter.messages.size();
        desk.prompter.answers << Answer::Cancel;
        FileNew(desk.session);
        QCOMPARE(desk.prompter.messages.size(), asked + 1);
        QCOMPARE(desk.prompter.messages.last().title, "Save Modifications?");
        QCOMPARE(desk.session.doc.page1.txtName, "unsaved work");
    }

    void openReadsTheChosenFile()
    {
        Desk desk;
        const QString file = desk.path("acme.D19");
        writeFile(file, currentLayout(), test::filledReturn(3));
        desk.prompter.openFiles << file;
        FileOpen(desk.session);
        QCOMPARE(desk.session.doc.page1.txtName, test::filledReturn(3).page1.txtName);
        QCOMPARE(desk.session.state.CurrentFileName, file);
        QCOMPARE(desk.session.state.Caption, fileCaption(file, false));
        QCOMPARE(desk.settings.recentFiles.entry(1), file);
        // busyDepth back at 0 shows that every busy indicator started during the open was ended.
        QCOMPARE(desk.prompter.busyDepth, 0);
    }

    // An open that reads nothing leaves the return tied to its own file.
    void failedOpenKeepsTheFileName_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("answer");
        // Each queued answer goes to the single prompt that the failed open raises. Ok dismisses
        // the error for a missing file or an unknown layout, and No declines importing a
        // prior-year file. No save question comes first, because the return was just saved and is
        // unchanged.
        QTest::newRow("missing") << QByteArray() << int(Answer::Ok);
        QTest::newRow("unknown layout") << QByteArray("\"DC17v06.01.16\"\r\n") << int(Answer::Ok);
        QTest::newRow("import declined") << QByteArray("\"DC18v06.01.17\"\r\n") << int(Answer::No);
    }
    void failedOpenKeepsTheFileName()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, answer);
        Desk desk;
        const QString mine = desk.path("mine.D19");
        // Saving first gives the return its own file name and a clean state.
        QVERIFY(WriteReturnFileForTest(desk, mine));
        const QString chosen = desk.path("chosen.D19");
        if (!bytes.isEmpty()) {
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        desk.prompter.answers << Answer(answer);
        desk.prompter.openFiles << chosen;
        FileOpen(desk.session);
        QCOMPARE(desk.session.state.CurrentFileName, mine);
        QCOMPARE(desk.session.doc.page1.txtName, "mine");
    }

    void recentFileEntry()
    {
        Desk desk;
        const QString file = desk.path("recent.D19");
        writeFile(file, currentLayout(), test::filledReturn(6));
        // Index -1 opens nothing; a valid index opens the path given.
        OpenRecentFile(desk.session, -1, file);
        QVERIFY(desk.session.state.CurrentFileName.isEmpty());
        OpenRecentFile(desk.session, 2, file);
        QCOMPARE(desk.session.state.CurrentFileName, file);
        QCOMPARE(desk.session.doc.page1.txtName, test::filledReturn(6).page1.txtName);
    }

    void closeEmptiesTheReturn()
    {
        Desk desk;
        desk.session.state.CurrentFileName = desk.path("x.D19");
        desk.edit("Acme");
        // Cancel on the save question leaves the return, caption and file name as they were.
        desk.prompter.answers << Answer::Cancel;
        const QString caption = desk.session.state.Caption;
        FileClose(desk.session);
        QCOMPARE(desk.session.doc.page1.txtName, "Acme");
        QCOMPARE(desk.session.state.Caption, caption);
        QCOMPARE(desk.session.state.CurrentFileName, desk.path("x.D19"));

        // No drops the edits, and the caption then says EMPTY, unlike the NEW caption that FileNew
        // sets.
        desk.prompter.answers << Answer::No;
        FileClose(desk.session);
        QCOMPARE(desk.session.doc.page1.txtName, QString());
        QVERIFY(desk.session.state.CurrentFileName.isEmpty());
        QCOMPARE(desk.session.state.Caption, "KARNO - 2019 EMPTY -- NOT SAVED!");
    }

    void newResetsAfterItsQuestion()
    {
        Desk desk;
        desk.edit("Acme");
        desk.prompter.answers << Answer::No;
        // New clears the return once the edits are given up, and it leaves no busy indicator
        // running.
        FileNew(desk.session);
        QCOMPARE(desk.session.doc.page1.txtName, QString());
        QCOMPARE(desk.session.state.Caption, "KARNO - 2019 NEW -- NOT SAVED!");
        QCOMPARE(desk.prompter.busyDepth, 0);
    }

private:
    // Save As runs without the return first being marked changed. The helper returns true only
    // when the file name was taken and no unsaved change remains.
    static bool WriteReturnFileForTest(Desk &desk, const QString &path)
    {
        desk.session.doc.page1.txtName = "mine";
        desk.prompter.saveFiles << path;
        FileSaveAs(desk.session);
        return desk.session.state.CurrentFileName == path && !desk.session.state.FormsChanged;
    }
};

// The moc include provides the meta-object code for the test class declared in this file.
QTEST_GUILESS_MAIN(FileCommandsTest)
#include "test_file_commands.moc"
