/*
 * Tests LetterEditorModel, which edits a return's preparer and billing letters in a QTextDocument.
 * It is hooked into the Session, so new returns, edits and template commands reach the return. The
 * Fixture loads the shipped templates, starts a return named Acme and shows the preparer letter,
 * and useOwnTemplates swaps in templates written to the temporary folder. Questions and file
 * dialogs are answered by the ScriptedPrompter from queued answers and paths. The tests check the
 * editor text, the model's state flags, the client's letter stored in the return and the return's
 * changed flag.
 */
#include "core/letters/letter_editor_model.h"
#include "core/letters/template_file.h"
#include "core/session/session.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

using namespace karno;
using karno::test::ScriptedPrompter;

namespace
{

// Members are built in declaration order, so the prompter exists before the Session and the
// Session before the model that holds it.
struct Fixture {
    ScriptedPrompter prompter;
    Session session { prompter };
    LetterEditorModel model { session };
    QTemporaryDir dir;

    Fixture()
    {
        // KARNO_TEST_DATA is a path given at build time, and two levels above it lies the shipped
        // data folder. The template folder has a space in its name and is not created here.
        model.programFolder = QDir::cleanPath(QStringLiteral(KARNO_TEST_DATA "/../../data"));
        model.templateFolder = dir.filePath(QStringLiteral("my templates"));
        installLetterEditorModel(session, model);
        session.NewReturn();
        // After NewReturn the return holds the shipped FORMLET1.ctp preparer letter, and later
        // tests rely on its Business Name tag.
        session.doc.page1.txtName = "Acme";
        model.show(LetterKind::Preparer);
    }

    // Default templates of our own, read from the temporary folder.
    void useOwnTemplates(const QString &preparer, const QString &billing)
    {
        // Pointing the program folder at the temporary folder makes these two files the defaults.
        // All four margins are 1 inch.
        model.programFolder = dir.path();
        QVERIFY(writeTemplateFile(dir.filePath("FORMLET1.ctp"), { 1, 1, 1, 1 }, preparer));
        QVERIFY(writeTemplateFile(dir.filePath("BILLLET1.ctb"), { 1, 1, 1, 1 }, billing));
    }

    void type(const QString &text)
    {
        // Inserting through a cursor is a real document edit, so the model's change tracking sees
        // it as typing.
        QTextCursor cursor(&model.text);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }
};

} // namespace

class LetterEditorModelTest : public QObject
{
    Q_OBJECT

private slots:
    void typingIsAnEditOfLetterAndReturn()
    {
        Fixture f;
        QVERIFY(!f.model.state.editchanged);
        QVERIFY(!f.session.state.FormsChanged);
        f.type("PS");
        QVERIFY(f.model.state.editchanged);
        QVERIFY(f.session.state.FormsChanged);
        // The caption shows the return as changed as soon as the letter is edited.
        QVERIFY(f.session.state.Caption.endsWith("HAS CHANGED"));
    }

    // A batch run reads the default templates once; a new return outside
    // the run reads them again.
    void batchRunReadsTheDefaultLettersOnce()
    {
        // Inside a batch, the default templates are read on the first new return only, so
        // rewriting them has no effect until the batch ends. Starting a batch again reads them
        // afresh, which is why "third" shows up.
        Fixture f;
        f.useOwnTemplates("{\\rtf1 first}", "{\\rtf1 bill}");
        f.session.state.BatchRun = true;
        f.session.NewReturn();
        QCOMPARE(f.session.doc.letters.PreparerLetter.trimmed(), QStringLiteral("{\\rtf1 first}"));

        f.useOwnTemplates("{\\rtf1 second}", "{\\rtf1 bill}");
        f.session.NewReturn();
        QCOMPARE(f.session.doc.letters.PreparerLetter.trimmed(), QStringLiteral("{\\rtf1 first}"));

        f.session.state.BatchRun = false;
        f.session.NewReturn();
        QCOMPARE(f.session.doc.letters.PreparerLetter.trimmed(), QStringLiteral("{\\rtf1 second}"));

        f.useOwnTemplates("{\\rtf1 third}", "{\\rtf1 bill}");
        f.session.state.BatchRun = true;
        f.session.NewReturn();
        QCOMPARE(f.session.doc.letters.PreparerLetter.trimmed(), QStringLiteral("{\\rtf1 third}"));
    }

    // Each new return leaves the billing letter in the editor, also in a
    // batch after the text was edited.
    void newReturnPutsTheBillingLetterIntoTheText()
    {
        for (const bool batch : { false, true }) {
            Fixture f;
            f.useOwnTemplates("{\\rtf1 Dear client}", "{\\rtf1 Invoice}");
            f.session.state.BatchActive = batch;
            f.session.NewReturn();
            QCOMPARE(f.model.text.toPlainText(), QStringLiteral("Invoice"));
            QCOMPARE(f.model.kind(), LetterKind::Billing);

            f.session.NewReturn();
            QCOMPARE(f.model.text.toPlainText(), QStringLiteral("Invoice"));
            f.type(" edited");
            // No is queued for any question that the edited text raises before the new return
            // replaces it.
            f.prompter.answers = { Answer::No };
            f.session.NewReturn();
            QCOMPARE(f.model.text.toPlainText(), QStringLiteral("Invoice"));
        }
    }

    void exitWithNoRestoresTheLetter()
    {
        Fixture f;
        const QString before = f.model.text.toPlainText();
        f.type("unwanted");
        f.prompter.answers = { Answer::No };
        // No to saving as a template puts back the text from before the edit, clears editchanged
        // and keeps the default file name.
        f.model.exit();
        QCOMPARE(f.prompter.last().title, QStringLiteral("Letter Changed"));
        QCOMPARE(f.prompter.last().text, QStringLiteral("Letter has changed, do you want to save it as a Template?"));
        QCOMPARE(f.model.text.toPlainText(), before);
        QVERIFY(!f.model.state.editchanged);
        QCOMPARE(f.model.state.PreparerFileName, QStringLiteral("FORMLET1.ctp"));

        // Nothing changed: no question.
        f.prompter.messages.clear();
        f.model.exit();
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void exitWithNoInResolvedViewDropsTheEdits()
    {
        Fixture f;
        const QString before = f.model.text.toPlainText();
        f.type("edited");
        f.model.toggleView();
        QVERIFY(f.model.state.resolved);
        f.prompter.answers = { Answer::No };
        // Exiting with No also leaves the resolved view, so the restored text shows its tags
        // again.
        f.model.exit();
        QVERIFY(!f.model.state.resolved);
        QCOMPARE(f.model.text.toPlainText(), before);
    }

    void assignWithoutFileNameOpensSaveAs()
    {
        Fixture f;
        // A new template has no file name, which gives the bare caption, and it empties the
        // client's letter.
        f.model.newTemplate();
        QCOMPARE(f.model.caption, QStringLiteral("Preparer Letter - "));
        QVERIFY(f.session.doc.letters.PreparerLetter.isEmpty());
        f.type("Dear <Business Name>");
        const QString target = f.dir.filePath("mine.ctp");
        f.prompter.saveFiles = { target };
        // Without a file name, Assign goes through Save As. It makes one proposal, writes the
        // file, stores the directory with native separators and names the file in the caption.
        f.model.assign();
        QCOMPARE(f.prompter.proposedSavePaths.size(), 1);
        QVERIFY(QFile::exists(target));
        // The saved template is the client's letter at once.
        QVERIFY(f.session.doc.letters.PreparerLetter.contains("Dear <Business Name>"));
        QCOMPARE(f.model.state.PreparerFileName, QStringLiteral("mine.ctp"));
        QCOMPARE(f.model.state.PreparerDirectory, QDir::toNativeSeparators(f.dir.path()));
        QCOMPARE(f.model.caption, QStringLiteral("Preparer Letter - mine.ctp"));
        QVERIFY(!f.model.state.editchanged);

        // With a file name, Assign gives the text to the return and marks it.
        f.type(" again");
        f.session.state.FormsChanged = false;
        f.model.assign();
        QVERIFY(f.session.doc.letters.PreparerLetter.contains("again"));
        // CancelLetter is set to the text just assigned.
        QCOMPARE(f.model.state.CancelLetter, f.session.doc.letters.PreparerLetter);
        QVERIFY(f.session.state.FormsChanged);
    }

    void saveAsNeverProposesAShippedTemplate()
    {
        Fixture f;
        f.model.show(LetterKind::Billing);
        // An empty save path cancels the dialog. The proposal is still made in the user's template
        // folder under the billing template's name, and that folder exists afterwards even though
        // nothing was saved.
        f.prompter.saveFiles = { QString() };
        f.model.saveAs();
        QCOMPARE(
            f.prompter.proposedSavePaths, QStringList { f.model.templateFolder + QStringLiteral("/BILLLET1.ctb") });
        QVERIFY(QFileInfo(f.model.templateFolder).isDir());
    }

    void failedSaveAsKeepsTheEditsAsked()
    {
        Fixture f;
        f.type("x");
        // The folder does not exist, so writing fails; the edit stays pending and the file name is
        // unchanged.
        f.prompter.saveFiles = { f.dir.filePath("no/such/folder.ctp") };
        f.model.saveAs();
        QCOMPARE(f.prompter.last().text, QStringLiteral("Error Saving Letter"));
        QVERIFY(f.model.state.editchanged);
        QCOMPARE(f.model.state.PreparerFileName, QStringLiteral("FORMLET1.ctp"));
    }

    void resolvedViewReplacesAndRestoresTags()
    {
        Fixture f;
        f.model.newTemplate();
        QTextCursor cursor(&f.model.text);
        cursor.insertText("Dear ");
        // Field 1 inserts the <Business Name> tag. In the resolved view, tags show the return's
        // values, here the page-1 name Acme.
        f.model.insertField(cursor, 1);
        QCOMPARE(f.model.text.toPlainText(), QStringLiteral("Dear <Business Name>"));
        f.model.toggleView();
        QCOMPARE(f.model.text.toPlainText(), QStringLiteral("Dear Acme"));
        QTextCursor end(&f.model.text);
        end.movePosition(QTextCursor::End);
        // Inserting a field while the view is resolved leaves the text as it was.
        f.model.insertField(end, 2);
        QCOMPARE(f.model.text.toPlainText(), QStringLiteral("Dear Acme"));
        f.model.toggleView();
        QCOMPARE(f.model.text.toPlainText(), QStringLiteral("Dear <Business Name>"));
    }

    void templateCommandsChangeTheClientsLetterAndMarkTheReturn()
    {
        Fixture f;
        const QString before = f.session.doc.letters.PreparerLetter;
        const LetterMargins marginsBefore = f.model.margins();
        QVERIFY(!before.isEmpty());
        QVERIFY(!f.session.state.FormsChanged);

        // A template that fails to read leaves the client's letter whole.
        const QString bad = f.dir.filePath("bad.ctp");
        QFile badFile(bad);
        QVERIFY(badFile.open(QIODevice::WriteOnly));
        // Four margin lines come before the letter text. The third one is not a number, so the
        // read fails.
        QVERIFY(badFile.write("0.5\r\n0.5\r\nnot a number\r\n1\r\n{\\rtf1 Bad}\r\n") > 0);
        badFile.close();
        f.prompter.openFiles = { bad };
        f.model.open();
        QCOMPARE(f.prompter.last().title, QStringLiteral("Read Failure"));
        QCOMPARE(f.session.doc.letters.PreparerLetter, before);
        QVERIFY(f.model.margins() == marginsBefore);
        QCOMPARE(f.model.state.PreparerFileName, QStringLiteral("FORMLET1.ctp"));
        QVERIFY(f.model.text.toPlainText().contains("Business Name"));
        QVERIFY(!f.session.state.FormsChanged);

        // A template that loads replaces the letter: the return has changed.
        const QString good = f.dir.filePath("good.ctp");
        QVERIFY(writeTemplateFile(good, { 0.75f, 0.75f, 1.f, 1.f }, "{\\rtf1 Another letter}"));
        f.prompter.openFiles = { good };
        f.model.open();
        QVERIFY(f.session.doc.letters.PreparerLetter.contains("Another letter"));
        QVERIFY(f.session.state.FormsChanged);

        // Save As Template makes the saved file the client's letter: marked too.
        f.session.state.FormsChanged = false;
        // The postscript is typed with BatchMode set, and Save As must still mark the return
        // changed.
        f.model.state.BatchMode = true;
        f.type(" with a postscript");
        f.model.state.BatchMode = false;
        f.prompter.saveFiles = { f.dir.filePath("saved.ctp") };
        f.model.saveAs();
        QVERIFY(f.session.doc.letters.PreparerLetter.contains("postscript"));
        QVERIFY(f.session.state.FormsChanged);

        f.session.state.FormsChanged = false;
        // newTemplate empties the client's letter, and that also counts as a change.
        f.model.newTemplate();
        QVERIFY(f.session.doc.letters.PreparerLetter.isEmpty());
        QVERIFY(f.session.state.FormsChanged);
    }

    void marginsDialogAssignsTextAndRewraps()
    {
        Fixture f;
        // The line width is the 8.5-inch page of 12240 twips, at 1440 per inch, less both side
        // margins. With 1-inch margins that is 12240 − 2880 = 9360, and after the dialog sets two
        // 0.5-inch margins it is 12240 − 720 − 720 = 10800.
        QCOMPARE(f.model.lineWidthTwips(), 12240 - 2 * 1440);
        int layouts = 0;
        // layoutChanged is called once per margin change so the view can rewrap, and the text
        // typed before it is assigned to the client's letter.
        f.model.layoutChanged = [&layouts] { ++layouts; };
        f.type("margins");
        f.model.setMarginsFromDialog({ 0.5f, 0.5f, 1.f, 1.f });
        QCOMPARE(layouts, 1);
        QCOMPARE(f.model.lineWidthTwips(), 12240 - 1440);
        QVERIFY(f.session.doc.letters.PreparerLetter.contains("margins"));
    }
};

// QTEST_MAIN, unlike the GUI-less main of the other tests, creates a GUI application object for
// the QTextDocument and cursor work done here.
QTEST_MAIN(LetterEditorModelTest)
#include "test_letter_editor_model.moc"
