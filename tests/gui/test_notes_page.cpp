/*
 * Qt Test checks of the general notes page inside the main window. NotesFixture builds on
 * ShellFixture: it shows and activates the window, selects tab 3 and looks up the two date fields
 * and the notes box by object name. Tests type, click and paste into those widgets, then read the
 * session's notes record and its FormsChanged flag. They cover the stored formats, the
 * 4800-character limit, loading a return without marking it, and the printed notes wrapping the
 * same way as the box on screen.
 */
#include "gui/pages/notes_page.h"
#include "gui/widgets/first_key_rule.h"
#include "gui/widgets/limited_text_edit.h"
#include "print/notes_box.h"
#include "shell_fixture.h"

#include <QClipboard>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using namespace karno;
using namespace karno::test;

class NotesPageTest : public QObject
{
    Q_OBJECT

private:
    // The main window showing the notes page of a new return.
    struct NotesFixture : ShellFixture {
        gui::NotesPage *notesPage;
        QLineEdit *completed;
        QLineEdit *filed;
        gui::LimitedTextEdit *notes;
        NotesFixture()
        {
            // qobject_cast gives null if the page is not a NotesPage; the first test checks that.
            notesPage = qobject_cast<gui::NotesPage *>(page("frmNoteGeneral"));
            window->resize(900, 700);
            window->show();
            window->activateWindow();
            // qFatal ends the whole run, since no key test can work without an active window.
            if (!QTest::qWaitForWindowActive(window.get()))
                qFatal("the window did not become active");
            window->selectTab(3);
            completed = notesPage->findChild<QLineEdit *>(QStringLiteral("mskDateReturnCompleted"));
            filed = notesPage->findChild<QLineEdit *>(QStringLiteral("mskDateReturnFiled"));
            notes = notesPage->findChild<gui::LimitedTextEdit *>(QStringLiteral("txtGeneralNotes"));
        }
        void typeDate(QLineEdit *date, const QString &digits)
        {
            date->setFocus();
            // The cursor goes to position 0 so the digits fill the mask from the start. Four
            // digits fill month and day and leave the year as placeholders.
            date->setCursorPosition(0);
            QTest::keyClicks(date, digits);
        }
    };

    static int wrappedLines(const QPlainTextEdit *box)
    {
        int lines = 0;
        // Counts visual lines: each block adds its layout's line count, so a paragraph wrapped
        // into three lines counts three.
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
            lines += block.layout()->lineCount();
        return lines;
    }

private slots:
    void datesAreStoredAndMarkTheReturnChanged()
    {
        NotesFixture f;
        QVERIFY(f.notesPage);
        // Nothing is armed in the fixture: only the fields' own handlers count.
        f.typeDate(f.completed, QStringLiteral("0701"));
        QCOMPARE(f.session.doc.notes.mskDateReturnCompleted, QStringLiteral("07/01/____"));
        QVERIFY(f.session.state.FormsChanged);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("KARNO - 2019 NEW -- NOT SAVED and HAS CHANGED"));

        // An impossible date is kept as typed on this page.
        f.typeDate(f.filed, QStringLiteral("13452019"));
        // Moving focus away lets the filed date finish editing; a month of 13 and a day of 45 are
        // stored as typed, with no prompt.
        f.completed->setFocus();
        QCOMPARE(f.session.doc.notes.mskDateReturnFiled, QStringLiteral("13/45/2019"));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void todayButtonsPutTheDateWhateverTheBoxHeld()
    {
        NotesFixture f;
        // setToday replaces the clock, so every button must write the same fixed date.
        f.notesPage->setToday([] { return QDate(2026, 12, 11); });
        f.session.doc.notes.mskDateReturnCompleted = QStringLiteral("12/11/2026");
        // The extension date holds a partly typed value, so the button must replace it whole.
        f.session.doc.notes.mskDateOfExtensionRequest = QStringLiteral("01/0_/19__");
        // showReturn loads the fields without setting FormsChanged.
        f.notesPage->showReturn();
        QVERIFY(!f.session.state.FormsChanged);

        struct Case {
            const char *button;
            // A pointer to member lets each case read the field its button fills.
            QString Notes::*field;
        };
        for (const Case &c :
            { Case { "Command1", &Notes::mskDateReturnCompleted }, Case { "Command3", &Notes::mskDateReturnFiled },
                Case { "Command2", &Notes::mskDateOfExtensionRequest } }) {
            f.session.state.FormsChanged = false;
            f.notesPage->findChild<QPushButton *>(QLatin1String(c.button))->click();
            QCOMPARE(f.session.doc.notes.*c.field, QStringLiteral("12/11/2026"));
            // Even a box that already showed today's date counts as an edit.
            QVERIFY2(f.session.state.FormsChanged, c.button);
        }
        // The filed box shows the new date too, not only the stored field.
        QCOMPARE(f.filed->displayText(), QStringLiteral("12/11/2026"));
    }

    void notesKeepLineBreaksAndMarkOnlyThroughTheFirstKey()
    {
        NotesFixture f;
        // Arming the rule for this page makes its first key mark the return; later keys do not.
        f.window->firstKeyRule().arm({ QStringLiteral("frmNoteGeneral") });
        f.notes->setFocus();
        QTest::keyClicks(f.notes, QStringLiteral("Call \"Bob\""));
        QTest::keyClick(f.notes, Qt::Key_Return);
        QTest::keyClicks(f.notes, QStringLiteral("Fax"));
        // Typed double quotes are stored as single quotes, and Enter is stored as CR LF.
        QCOMPARE(f.session.doc.notes.txtGeneralNotes, QStringLiteral("Call 'Bob'\r\nFax"));
        QVERIFY(f.session.state.FormsChanged);

        // Once the first key was counted, further notes do not mark the return.
        f.session.state.FormsChanged = false;
        QTest::keyClicks(f.notes, QStringLiteral(" later"));
        QCOMPARE(f.session.doc.notes.txtGeneralNotes, QStringLiteral("Call 'Bob'\r\nFax later"));
        QVERIFY(!f.session.state.FormsChanged);
    }

    void notesHoldAtMost4800Characters()
    {
        NotesFixture f;
        // Starting at 4798 characters: "a" makes 4799; Return would need two and make 4801, so it
        // is refused; "b" makes 4800; "c" is refused.
        f.session.doc.notes.txtGeneralNotes = QString(4798, QLatin1Char('n'));
        f.notesPage->showReturn();
        f.notes->setFocus();
        f.notes->moveCursor(QTextCursor::End);

        // A line break is stored as two characters: it does not fit in one.
        QTest::keyClicks(f.notes, QStringLiteral("a"));
        QTest::keyClick(f.notes, Qt::Key_Return);
        QTest::keyClicks(f.notes, QStringLiteral("b"));
        QTest::keyClicks(f.notes, QStringLiteral("c"));
        QCOMPARE(f.session.doc.notes.txtGeneralNotes, QString(4798, QLatin1Char('n')) + QStringLiteral("ab"));

        // A paste is cut to what still fits, here after a selection it replaces.
        QTextCursor cursor = f.notes->textCursor();
        // Three characters to the left of the end are selected, the last "n" and "ab". Replacing
        // them leaves 4797 with room for three: "x" plus CR LF fits exactly and "yz" is dropped,
        // giving 4800.
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
        f.notes->setTextCursor(cursor);
        QGuiApplication::clipboard()->setText(QStringLiteral("x\r\nyz"));
        f.notes->paste();
        QCOMPARE(f.session.doc.notes.txtGeneralNotes, QString(4797, QLatin1Char('n')) + QStringLiteral("x\r\n"));
        QCOMPARE(f.session.doc.notes.txtGeneralNotes.size(), 4800);
    }

    void showsTheReturnWithoutMarkingIt()
    {
        NotesFixture f;
        f.session.doc.notes.txtGeneralNotes = QStringLiteral("one\r\ntwo");
        f.session.doc.notes.mskDateReturnFiled = QStringLiteral("07/15/2019");
        // returnLoaded shows the stored CR LF as one line break in the box and leaves the stored
        // text as it was.
        f.window->returnLoaded();
        QCOMPARE(f.notes->toPlainText(), QStringLiteral("one\ntwo"));
        QCOMPARE(f.filed->displayText(), QStringLiteral("07/15/2019"));
        QCOMPARE(f.session.doc.notes.txtGeneralNotes, QStringLiteral("one\r\ntwo"));
        QVERIFY(!f.session.state.FormsChanged);

        // A new return clears the box, and the empty date mask shows only its placeholders.
        f.session.NewReturn();
        QCOMPARE(f.notes->toPlainText(), QString());
        QCOMPARE(f.filed->displayText(), QStringLiteral("__/__/____"));
        QVERIFY(!f.session.state.FormsChanged);
    }

    void notesPrintAtTheDesignedWidthBeforeThePageWasShown()
    {
        ShellFixture f;
        f.window->resize(1200, 800);
        f.window->show();
        // Before the notes page has been shown, the printer's box width must equal the default
        // width.
        QCOMPARE(currentNotesBox().textWidthPixels, defaultNotesBox().textWidthPixels);
    }

    void printerWrapsTheNotesAsTheBoxDoes()
    {
        NotesFixture f;
        QString text;
        // Sixty words of different lengths, a blank line and a 300-character word that no space
        // can break give soft wraps, hard breaks and forced breaks.
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("word%1 ").arg(i * 37);
        text += QStringLiteral("\r\n\r\n") + QString(300, QLatin1Char('w'));
        f.session.doc.notes.txtGeneralNotes = text;
        f.notesPage->showReturn();

        for (int width : { 900, 600 }) {
            f.window->resize(width, 700);
            // Lets the resize reach the notes box and its layout before lines are counted.
            QCoreApplication::processEvents();
            const NotesBox box = currentNotesBox();
            QCOMPARE(box.textWidthPixels, f.notesPage->notesBox().textWidthPixels);
            // More than four lines shows that wrapping really took place at this width.
            QVERIFY(wrappedLines(f.notes) > 4);
            // The printer's line split must give as many lines as the box shows at the same width.
            QCOMPARE(notesBoxLines(text, box).size(), wrappedLines(f.notes));
        }
    }
};

QTEST_MAIN(NotesPageTest)
#include "test_notes_page.moc"
