/*
 * Drives the letter editor window as a user would, through its named menu actions, toolbar,
 * keyboard and text box, over a LetterEditorModel that the Fixture installs into a Session whose
 * messages a ScriptedPrompter answers. Each test builds its own Fixture, so no test sees another's
 * text, margins or print queue. The print tests swap in a FakePrintQueue, print to PDF files in
 * temporary directories and read those files back with the pdf_probe helpers to check the words
 * and pages that came out. The margins dialog is tested alone, with its own prompter and no editor
 * window.
 */
#include "../print/pdf_probe.h"
#include "core/letters/letter_editor_model.h"
#include "core/session/session.h"
#include "gui/letters/letter_editor_window.h"
#include "gui/letters/letter_text_edit.h"
#include "gui/letters/margins_dialog.h"
#include "print/print_archive.h"
#include "support/fake_print_queue.h"
#include "support/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>
#include <QtTest>

using namespace karno;
using karno::gui::LetterEditorWindow;
using karno::test::ScriptedPrompter;

namespace
{

// Built in declaration order, each member from the one above it, and destroyed in reverse, so the
// window goes before the model and the model before the session.
struct Fixture {
    ScriptedPrompter prompter;
    Session session { prompter };
    LetterEditorModel model { session };
    LetterEditorWindow window { model };

    Fixture()
    {
        // cleanPath folds the ".." steps out of the path that leads from the test data folder to
        // the data folder.
        model.programFolder = QDir::cleanPath(QStringLiteral(KARNO_TEST_DATA "/../../data"));
        installLetterEditorModel(session, model);
        session.NewReturn();
        // "Acme" is the value the merged view puts in place of the <Business Name> tag in the
        // tests below.
        session.doc.page1.txtName = "Acme";
        window.showLetter(LetterKind::Preparer);
    }

    gui::LetterTextEdit *text() { return window.textBox(); }
    QAction *entry(const QString &name) { return window.findChild<QAction *>(name); }
    void typeAtEnd(const QString &keys)
    {
        // Moving to the end first makes the keys append after the letter's existing text rather
        // than land wherever the cursor was.
        text()->moveCursor(QTextCursor::End);
        QTest::keyClicks(text(), keys);
    }
};

} // namespace

class LetterEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void hasTheNamedControls()
    {
        Fixture f;
        QCOMPARE(f.window.objectName(), QStringLiteral("frmedit"));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Preparer Letter - FORMLET1.ctp"));
        // QVERIFY2 passes the name as the failure message, so a missing entry names itself.
        for (const char *name : { "mnuEditorNew", "mnuEditorOpen", "mnuEditorSaveAs", "mnuEditorSave",
                 "mnuEditorPageSetUp", "mnuEditorPrint", "mnuEditorExit", "mnuundo", "mnuEditorCut", "mnuEditorCopy",
                 "mnuEditorPaste", "mnuselectall", "mnuEditorView", "mnufonts", "mnuMargins", "mnuEditorBold",
                 "mnuEditorItalic", "munEditorUnderline", "mnuEditorInsertField(1)", "mnuEditorInsertField(26)" })
            QVERIFY2(f.entry(name), name);
        QCOMPARE(f.entry("mnuEditorInsertField(26)")->text(), QStringLiteral("Total Taxes Due"));
        QVERIFY(f.window.findChild<QWidget *>("cbofonts"));
        QVERIFY(f.window.findChild<QWidget *>("cboFontSize"));
        QVERIFY(f.window.findChild<QWidget *>("RichTextBox1"));
    }

    void textBoxIsAsWideAsThePrintedLine()
    {
        Fixture f;
        const double dpi = f.text()->logicalDpiX();
        // The wrap width is the printable width in inches times the screen's DPI; the expected
        // values fit an 8.5-inch line less both side margins, e.g. 8.5 - 0.5 - 1.5 = 6.5 and 8.5 -
        // 0.25 - 0.25 = 8, while top and bottom margins have no effect.
        QCOMPARE(f.text()->lineWrapColumnOrWidth(), qRound(6.5 * dpi));
        f.model.setMarginsFromDialog({ 0.5f, 1.5f, 1.f, 1.f });
        QCOMPARE(f.text()->lineWrapColumnOrWidth(), qRound(6.5 * dpi));
        f.model.setMarginsFromDialog({ 0.25f, 0.25f, 1.f, 1.f });
        QCOMPARE(f.text()->lineWrapColumnOrWidth(), qRound(8 * dpi));
    }

    void closingAfterTypingAsksAndNoRestores()
    {
        Fixture f;
        const QString before = f.model.text.toPlainText();
        f.typeAtEnd("Typed \"quoted\"");
        // The typed double quotes come back as single ones, and the caption marks the letter
        // changed before the close below.
        QVERIFY(f.model.text.toPlainText().endsWith("Typed 'quoted'"));
        QVERIFY(f.session.state.Caption.contains("HAS CHANGED"));
        // Answering No to the save-as-template question discards the typing: the text returns to
        // what it was before and the window still closes.
        f.prompter.answers = { Answer::No };
        f.window.close();
        QCOMPARE(f.prompter.last().title, QStringLiteral("Letter Changed"));
        QCOMPARE(f.prompter.last().text, QStringLiteral("Letter has changed, do you want to save it as a Template?"));
        QCOMPARE(f.model.text.toPlainText(), before);
        QVERIFY(!f.window.isVisible());
    }

    void cutTypeUndoGivesBackThePlainText()
    {
        Fixture f;
        f.model.newTemplate();
        QTest::keyClicks(f.text(), "Hello World");
        f.text()->selectAll();
        // The bold is applied before the text is taken as "before", so the check after undo shows
        // one undo gives back that plain text but not its bold.
        f.text()->setFontWeight(QFont::Bold);
        const QString before = f.model.text.toPlainText();
        QTextCursor cursor = f.text()->textCursor();
        cursor.setPosition(0);
        // Positions 0 to 6 select "Hello ", the first six characters, which Ctrl+X moves to the
        // clipboard, leaving "World".
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        f.text()->setTextCursor(cursor);
        QTest::keyClick(f.text(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Hello "));
        QCOMPARE(f.model.text.toPlainText(), QStringLiteral("World"));
        QTest::keyClicks(f.text(), "abc");
        // A single undo takes back both the typing of abc and the cut before it.
        f.entry("mnuundo")->trigger();
        QCOMPARE(f.model.text.toPlainText(), before);
        QVERIFY(f.model.text.begin().begin().fragment().charFormat().fontWeight() <= QFont::Medium);

        // Paste takes plain text, quotes made apostrophes.
        QApplication::clipboard()->setText("say \"hi\"");
        f.text()->moveCursor(QTextCursor::End);
        f.entry("mnuEditorPaste")->trigger();
        QVERIFY(f.model.text.toPlainText().endsWith("say 'hi'"));
    }

    void resolvedViewLocksInsertAndAssign()
    {
        Fixture f;
        f.model.newTemplate();
        // Field 1 inserts the tag <Business Name>, which the View toggle replaces with the
        // session's business name Acme and restores when toggled back.
        f.entry("mnuEditorInsertField(1)")->trigger();
        QCOMPARE(f.model.text.toPlainText(), QStringLiteral("<Business Name>"));
        f.entry("mnuEditorView")->trigger();
        QCOMPARE(f.model.text.toPlainText(), QStringLiteral("Acme"));
        // In the merged view Save and the Insert menu are disabled, and triggering an insert entry
        // leaves the text as it was.
        QVERIFY(!f.entry("mnuEditorSave")->isEnabled());
        QVERIFY(!f.window.findChild<QMenu *>("mnuEditorInsert")->isEnabled());
        f.entry("mnuEditorInsertField(2)")->trigger();
        QCOMPARE(f.model.text.toPlainText(), QStringLiteral("Acme"));
        f.entry("mnuEditorView")->trigger();
        QCOMPARE(f.model.text.toPlainText(), QStringLiteral("<Business Name>"));
        QVERIFY(f.entry("mnuEditorSave")->isEnabled());
    }

    void bulletsToggleOnSelectedParagraphs()
    {
        Fixture f;
        f.model.newTemplate();
        QTest::keyClicks(f.text(), "one");
        QTest::keyClick(f.text(), Qt::Key_Return);
        QTest::keyClicks(f.text(), "two");
        f.text()->selectAll();
        QAction *bullets = f.window.findChild<QAction *>("Toolbar1_Bullets");
        bullets->trigger();
        // Both paragraphs end up in one and the same list, and a second trigger on the same
        // selection takes both out of it.
        QVERIFY(f.model.text.begin().textList());
        QCOMPARE(f.model.text.begin().textList(), f.model.text.lastBlock().textList());
        f.text()->selectAll();
        bullets->trigger();
        QVERIFY(!f.model.text.begin().textList());
        QVERIFY(!f.model.text.lastBlock().textList());
    }

    void marginsDialogRefusesInOrder()
    {
        ScriptedPrompter prompter;
        gui::MarginsDialog dialog({ 1, 1, 1, 1 }, prompter);
        const auto field = [&](const char *name) { return dialog.findChild<QLineEdit *>(name); };
        QPushButton *ok = nullptr;
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == "&OK")
                ok = button;
        QVERIFY(ok);

        // All four fields start invalid: a letter, a negative number, an empty text and a word, so
        // each OK click reports only the first invalid field in left, right, top, bottom order.
        field("txtLeft")->setText("x");
        field("txtRight")->setText("-1");
        field("txtTop")->setText("");
        field("txtBottom")->setText("abc");
        const QStringList expected = { "left", "right", "top", "bottom" };
        const char *names[] = { "txtLeft", "txtRight", "txtTop", "txtBottom" };
        for (int i = 0; i < 4; ++i) {
            ok->click();
            QCOMPARE(prompter.last().text,
                QStringLiteral("Please enter a valid number for the %1 margin.").arg(expected.at(i)));
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            // After each refusal the named field gets a valid value, 0.5 for left and 0 for the
            // others, so the next click moves on to the next field; zero counts as valid.
            field(names[i])->setText(i == 0 ? "0.5" : "0");
        }
        ok->click();
        QCOMPARE(prompter.messages.size(), 4);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Four messages in all show each field was reported once, and the accepted margins hold
        // the valid values with left first.
        QCOMPARE(dialog.margins(), (LetterMargins { 0.5f, 0, 0, 0 }));
    }

    void marginsLeavingLessThanAnInchOfTextAreRefused()
    {
        ScriptedPrompter prompter;
        gui::MarginsDialog dialog({ 1, 1, 1, 1 }, prompter);
        QPushButton *ok = nullptr;
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == "&OK")
                ok = button;
        QVERIFY(ok);
        // The numbers fit an 8.5-inch page: left 4 and right 3.6 leave 0.9 inch of text and are
        // refused, while right 3.5 leaves exactly 1 inch and is accepted, so the limit itself is
        // allowed.
        dialog.findChild<QLineEdit *>("txtLeft")->setText("4");
        dialog.findChild<QLineEdit *>("txtRight")->setText("3.6");
        ok->click();
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.last().text.contains("less than an inch"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.findChild<QLineEdit *>("txtRight")->setText("3.5");
        ok->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void everyToolbarButtonAndMenuLetterIsReachable()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto *toolbar = f.window.findChild<QToolBar *>("Toolbar1");
        for (QAction *button : toolbar->actions()) {
            if (button->isSeparator())
                continue;
            // A toolbar button pushed into the overflow has no visible widget of its own, so each
            // action must show its own face at the window's size.
            QWidget *face = toolbar->widgetForAction(button);
            QVERIFY2(face && face->isVisible(), qPrintable(button->objectName())); // not in an overflow
        }
        QSet<QChar> letters;
        for (QAction *menu : f.window.menuBar()->actions()) {
            const QString text = menu->text();
            const qsizetype amp = text.indexOf('&');
            QVERIFY2(amp >= 0, qPrintable(text));
            // Every menu title needs an & mnemonic, and letters are compared lower-cased, so no
            // two menus may share a letter whatever its case.
            const QChar letter = text.at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(text));
            letters.insert(letter);
        }
    }

    // Print checks the printer's queue as the print dialog does: a queue that
    // cannot take the job is named and nothing prints; a job that never
    // arrives is reported.
    void printChecksThePrintersQueue_data()
    {
        QTest::addColumn<bool>("accepting");
        QTest::addColumn<bool>("arrives");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("printed");
        QTest::newRow("ready") << true << true << QString() << true;
        // The editor's own printer dialog is where another printer is chosen.
        QTest::newRow("rejecting") << false << true
                                   << queueRefusal("office", { true, false, true, {} }, PrinterDialogWay) << false;
        QTest::newRow("job lost") << true << false << jobMissingMessage("office") << true;
    }
    void printChecksThePrintersQueue()
    {
        QFETCH(bool, accepting);
        QFETCH(bool, arrives);
        QFETCH(QString, message);
        QFETCH(bool, printed);
        Fixture f;
        test::FakePrintQueue queue;
        queue.spools = true;
        queue.queueState.accepting = accepting;
        queue.jobsArrive = arrives;
        f.window.setPrintQueue(queue);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("letter.pdf"));
        // The printer starts on A4 so that the check below shows printing switched it to Letter.
        printer.setPageSize(QPageSize(QPageSize::A4));
        f.window.printOn(printer);

        // The queue is asked about exactly one printer, office.
        QCOMPARE(queue.asked, QStringList { "office" });
        QCOMPARE(QFile::exists(dir.filePath("letter.pdf")), printed);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Letter);
        if (message.isEmpty()) {
            QVERIFY(f.prompter.messages.isEmpty());
            return;
        }
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.last().title, PrinterProblemTitle);
        QCOMPARE(f.prompter.last().text, message);
        QVERIFY(!message.contains("Setup"));
    }

    // Showing the other letter while one is viewed merged: each letter comes
    // up with its own text in its template view, and what is assigned to the
    // client is that letter, never the other.
    void eachLetterShowsItsOwnTextAndView()
    {
        Fixture f;
        const QString billing = f.session.doc.letters.BillingLetter;
        // Billing is shown and switched to the merged view before Preparer is shown, so the checks
        // below test that neither the merged state nor the text carries over.
        f.window.showLetter(LetterKind::Billing);
        f.entry("mnuEditorView")->trigger();
        QVERIFY(f.model.text.toPlainText().contains("INVOICE"));
        QVERIFY(!f.window.findChild<QMenu *>("mnuEditorInsert")->isEnabled());

        f.window.showLetter(LetterKind::Preparer);
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Preparer Letter - FORMLET1.ctp"));
        QVERIFY(f.model.text.toPlainText().contains("<Tax Due Date>"));
        QVERIFY(f.window.findChild<QMenu *>("mnuEditorInsert")->isEnabled());
        QVERIFY(f.entry("mnuEditorSave")->isEnabled());
        f.entry("mnuEditorView")->trigger();
        // The merged Preparer text shows July 31 2018 and none of the billing letter's INVOICE
        // text.
        QVERIFY(f.model.text.toPlainText().contains("July 31 2018"));
        QVERIFY(!f.model.text.toPlainText().contains("INVOICE"));
        f.entry("mnuEditorView")->trigger();
        f.typeAtEnd("Kind regards");
        // Save assigns the template text, tags kept, to the return's PreparerLetter, while
        // BillingLetter stays as it was before the billing letter was shown.
        f.entry("mnuEditorSave")->trigger();

        const QString assigned = f.session.doc.letters.PreparerLetter;
        QVERIFY(assigned.contains("<Tax Due Date>"));
        QVERIFY(assigned.contains("Kind regards"));
        QVERIFY(!assigned.contains("INVOICE"));
        QCOMPARE(f.session.doc.letters.BillingLetter, billing);
    }

    // Page Setup in the merged view assigns the letter with its tags, not
    // the client's values baked into it.
    void marginsInTheMergedViewAssignTheTemplate()
    {
        Fixture f;
        f.entry("mnuEditorView")->trigger();
        QVERIFY(!f.model.text.toPlainText().contains("<Business Name>"));
        // Changing margins while merged must not write the merged Acme text into the return: the
        // assigned letter still holds the <Business Name> tag.
        f.model.setMarginsFromDialog({ 1.5f, 1.f, 1.f, 1.f });
        QVERIFY(f.session.doc.letters.PreparerLetter.contains("<Business Name>"));
    }

    // The editor's Print sends the letter merged, also from the template
    // view, and leaves the job's PDF copy like every other job: the same
    // sheets as printed.
    void printSendsTheMergedLetterAndKeepsACopy()
    {
        Fixture f;
        QTemporaryDir dir;
        ReturnPrintArchiver archiver(
            [&dir](const ReturnDocument &) { return dir.filePath("Acme.D19"); }, [] { return true; });
        // The archiver is a local that is installed globally, so it is taken out right after
        // printing, before any check can end the test early and leave it installed after it is
        // destroyed.
        installPrintArchiver(&archiver);
        test::FakePrintQueue queue;
        queue.spools = true;
        f.window.setPrintQueue(queue);
        // The billing letter is shown in template view, tags present, so the printed words show
        // that merging happens at print time.
        f.window.showLetter(LetterKind::Billing);
        QVERIFY(f.model.text.toPlainText().contains("<Business Name>"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("letter.pdf"));
        f.window.printOn(printer);
        installPrintArchiver(nullptr);

        QStringList words;
        for (const test::PdfPage &page : test::readPdf(dir.filePath("letter.pdf")))
            for (const test::PdfWord &word : page.words)
                words << word.text;
        QVERIFY2(words.contains("Acme"), qPrintable(words.join(' ')));
        // No printed word holds a <, so every tag was resolved, while the editor keeps its tags.
        QVERIFY(!words.join(' ').contains("<"));
        QVERIFY(f.model.text.toPlainText().contains("<Business Name>")); // the editor's text stays

        const QString copy = archiver.lastCopy();
        QVERIFY2(!copy.isEmpty() && QFile::exists(copy), qPrintable(copy));
        // The copy must match the printed file page for page and in the rendered first page, pixel
        // for pixel.
        QCOMPARE(test::readPdf(copy).size(), test::readPdf(dir.filePath("letter.pdf")).size());
        const QImage printed = test::renderPdfPage(dir.filePath("letter.pdf"), 1, 60);
        QVERIFY(!printed.isNull());
        QCOMPARE(test::renderPdfPage(copy, 1, 60), printed);
    }

    // "Selection" in the print dialog prints the selected text alone; the
    // whole letter prints otherwise, also when nothing is selected.
    void printsTheSelectionWhenChosen_data()
    {
        QTest::addColumn<bool>("selectionChosen");
        QTest::addColumn<bool>("textSelected");
        QTest::addColumn<QString>("printed");
        QTest::newRow("selection") << true << true << "ine 50 Line 51 Li";
        QTest::newRow("all pages") << false << true << "Line 1 ... Line 150";
        QTest::newRow("nothing selected") << true << false << "Line 1 ... Line 150";
    }
    void printsTheSelectionWhenChosen()
    {
        QFETCH(bool, selectionChosen);
        QFETCH(bool, textSelected);
        QFETCH(QString, printed);
        Fixture f;
        test::FakePrintQueue queue;
        queue.spools = true;
        f.window.setPrintQueue(queue);
        QStringList lines;
        for (int line = 1; line <= 150; ++line)
            lines << QStringLiteral("Line %1").arg(line);
        f.text()->setPlainText(lines.join(QLatin1Char('\n')));
        QTextCursor cursor = f.text()->textCursor();
        if (textSelected) {
            const int start = f.text()->toPlainText().indexOf(QStringLiteral("Line 50")) + 1;
            cursor.setPosition(start);
            cursor.setPosition(start + QStringLiteral("ine 50\nLine 51\nLi").size(), QTextCursor::KeepAnchor);
        }
        // The cursor is set even without a selection, so the "nothing selected" row prints with a
        // bare caret and falls back to all pages.
        f.text()->setTextCursor(cursor);

        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("letter.pdf"));
        printer.setPrintRange(selectionChosen ? QPrinter::Selection : QPrinter::AllPages);
        f.window.printOn(printer);

        QStringList words;
        for (const test::PdfPage &page : test::readPdf(dir.filePath("letter.pdf")))
            for (const test::PdfWord &word : page.words)
                words << word.text;
        if (printed.contains(QStringLiteral("..."))) {
            QCOMPARE(words.size(), 300);
            QCOMPARE(words.mid(0, 2).join(' ') + " ... " + words.mid(298).join(' '), printed);
        } else {
            QCOMPARE(words.join(' '), printed);
        }
        // The editor's text is left as it was.
        QCOMPARE(f.text()->toPlainText(), lines.join(QLatin1Char('\n')));
    }
};

// QTEST_MAIN supplies main and the QApplication; the moc include compiles the meta-object code for
// the Q_OBJECT class declared in this file.
QTEST_MAIN(LetterEditorTest)
#include "test_letter_editor.moc"
