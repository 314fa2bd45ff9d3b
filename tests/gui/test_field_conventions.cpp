/*
 * Qt Test cases for the behaviour that field rules give to page widgets. They cover the caption
 * and changed flag set by the first editing key, Enter moving focus on, cyan highlighting, quote
 * replacement, X on check boxes, date checking, scrolling a focused field into view, scroll bars
 * and masked input. Most cases build a Page1 fixture. It sends rule messages to the recording
 * prompter, attaches rules to three fields and shows the window with focus in the name field. Keys
 * go in through QTest, and results are read from the session state, the window title, widget text
 * and the prompter's recorded messages.
 */
#include "core/session/caption.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/first_key_rule.h"
#include "gui/widgets/masked_field.h"
#include "shell_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

using namespace karno;
using namespace karno::test;
using gui::FieldRule;

class FieldConventionsTest : public QObject
{
    Q_OBJECT

private:
    // A shown main window on page 1 with two text fields and a date field.
    struct Page1 : ShellFixture {
        QLineEdit *name;
        QLineEdit *city;
        QLineEdit *date;
        Page1()
        {
            // Messages raised by field rules, such as the invalid-date notice, go to the fixture's
            // prompter so tests can count and read them.
            gui::conventionsContext().prompter = &prompter;
            name = addLineEdit("frmPage1", "txtName", 10);
            city = addLineEdit("frmPage1", "txtCity", 40);
            date = addLineEdit("frmPage1", "mskOwnerDate", 70);
            // The mask's blank is the underscore, which is why an emptied date reads __/__/____.
            date->setInputMask(QStringLiteral("00/00/0000;_"));
            // Page 1 has fields of these names too: the rules go to the test's own.
            gui::attachField(name, gui::Rules::Text);
            gui::attachField(city, gui::Rules::Text);
            // The Date rules carry the check that runs when focus leaves the field, tested in
            // invalidDateIsReportedAndEmptied.
            gui::attachField(date, gui::Rules::Date);
            window->resize(800, 600);
            window->show();
            window->selectTab(0);
            // Waits for activation so the focus changes and key clicks that follow reach an active
            // window.
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            name->setFocus();
        }
    };

private slots:
    void captionFollowsNewAndTheFirstKey()
    {
        Page1 f;
        // Arms the first-key rule for every page, so the first editing key on page 1 marks the
        // return.
        f.window->firstKeyRule().arm(gui::FirstKeyRule::allPages());
        f.window->action(QStringLiteral("mnuNew"))->trigger();
        QCOMPARE(f.window->windowTitle(), QStringLiteral("KARNO - 2019 NEW -- NOT SAVED!"));

        // Arrows and Enter do not count as typing.
        f.name->setFocus();
        // Cursor keys move the caret without editing, so FormsChanged must stay false.
        for (Qt::Key key : { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down })
            QTest::keyClick(f.name, key);
        QVERIFY(!f.session.state.FormsChanged);

        // The first letter sets FormsChanged and turns the caption from NOT SAVED! to NOT SAVED
        // and HAS CHANGED.
        QTest::keyClick(f.name, Qt::Key_A);
        QVERIFY(f.session.state.FormsChanged);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("KARNO - 2019 NEW -- NOT SAVED and HAS CHANGED"));

        // Once per arming: a saved return typed into again is not marked by the page.
        f.session.state.FormsChanged = false;
        // Sets up a saved file name and its clean caption without arming the rule again.
        f.session.state.CurrentFileName = QStringLiteral("/clients/acme.D19");
        f.session.setCaption(fileCaption(f.session.state.CurrentFileName, false));
        QTest::keyClick(f.name, Qt::Key_B);
        // B is not counted because the rule already fired on A and has not been re-armed.
        QVERIFY(!f.session.state.FormsChanged);
        // Re-arming with the after-save pages makes the next key, C, add (Changed) to the file
        // caption.
        f.window->firstKeyRule().arm(gui::FirstKeyRule::pagesAfterSave());
        QTest::keyClick(f.name, Qt::Key_C);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("KARNO - 2019 using /clients/acme.D19 (Changed)"));
    }

    // Only keys that can edit a field count as the first key after a save.
    void onlyEditingKeysMarkASavedReturn_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("marks");
        // Modifiers are held as int because the data column is int; the test function converts
        // them back to Qt::KeyboardModifiers.
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        struct Case {
            const char *name;
            int key;
            int modifiers;
            bool marks;
        };
        const Case cases[] = {
            { "Alt alone", Qt::Key_Alt, int(Qt::AltModifier), false },
            { "Shift alone", Qt::Key_Shift, shift, false },
            { "Ctrl alone", Qt::Key_Control, ctrl, false },
            { "PageDown", Qt::Key_PageDown, none, false },
            { "PageUp", Qt::Key_PageUp, none, false },
            { "Home", Qt::Key_Home, none, false },
            { "End", Qt::Key_End, none, false },
            { "Tab", Qt::Key_Tab, none, false },
            { "Enter", Qt::Key_Return, none, false },
            { "Escape", Qt::Key_Escape, none, false },
            { "F5", Qt::Key_F5, none, false },
            { "Ctrl+C", Qt::Key_C, ctrl, false },
            { "Ctrl+A", Qt::Key_A, ctrl, false },
            { "Alt+F", Qt::Key_F, int(Qt::AltModifier), false },
            { "letter", Qt::Key_A, none, true },
            { "capital", Qt::Key_A, shift, true },
            { "Space", Qt::Key_Space, none, true },
            { "Backspace", Qt::Key_Backspace, none, true },
            { "Delete", Qt::Key_Delete, none, true },
            { "Ctrl+V", Qt::Key_V, ctrl, true },
            { "Ctrl+X", Qt::Key_X, ctrl, true },
            // The return's undo: with nothing typed and nothing to undo, nothing changes.
            { "Ctrl+Z", Qt::Key_Z, ctrl, false },
            { "Shift+Insert", Qt::Key_Insert, shift, true },
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.key << c.modifiers << c.marks;
    }

    void onlyEditingKeysMarkASavedReturn()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, marks);
        Page1 f;
        f.session.state.CurrentFileName = QStringLiteral("/clients/acme.D19");
        f.session.setCaption(fileCaption(f.session.state.CurrentFileName, false));
        // A freshly saved return: file name, clean caption, then the rule armed for the after-save
        // pages.
        f.window->firstKeyRule().arm(gui::FirstKeyRule::pagesAfterSave());
        f.name->setFocus();
        QTest::keyClick(f.name, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The flag and the (Changed) suffix must both follow the row's verdict, so a key that sets
        // only one of them fails.
        QCOMPARE(f.session.state.FormsChanged, marks);
        QCOMPARE(f.window->windowTitle().endsWith(QLatin1String("(Changed)")), marks);
    }

    void newArmsTheRuleAgainButNotForEveryPage()
    {
        ShellFixture f;
        f.session.NewReturn();
        // After NewReturn a page must be armed exactly when pagesAfterNew contains it; every other
        // page of allPages must be unarmed.
        for (const QString &form : gui::FirstKeyRule::allPages())
            QCOMPARE(f.window->firstKeyRule().isArmed(form), gui::FirstKeyRule::pagesAfterNew().contains(form));
    }

    void cancelledCloseKeepsTheReturn()
    {
        Page1 f;
        f.session.state.CurrentFileName = QStringLiteral("/clients/acme.D19");
        f.session.doc.page1.txtName = QStringLiteral("ACME");
        // Marks the return changed so that Close asks whether to save before it discards anything.
        f.session.MarkReturnChanged();
        f.prompter.answers = { Answer::Cancel };
        f.window->action(QStringLiteral("mnuClose"))->trigger();
        QCOMPARE(f.session.doc.page1.txtName, QStringLiteral("ACME"));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("KARNO - 2019 using /clients/acme.D19 (Changed)"));

        // No discards the edits unsaved: document, file name and caption all go back to the empty
        // state.
        f.prompter.answers = { Answer::No };
        f.window->action(QStringLiteral("mnuClose"))->trigger();
        QCOMPARE(f.session.doc.page1.txtName, QString());
        QCOMPARE(f.session.state.CurrentFileName, QString());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("KARNO - 2019 EMPTY -- NOT SAVED!"));
    }

    void enterMovesOnAndTypesNothing()
    {
        Page1 f;
        QTest::keyClicks(f.name, QStringLiteral("AB"));
        // Return moves focus to the city field and adds no character; QTRY polls because the move
        // can arrive through the event loop.
        QTest::keyClick(f.name, Qt::Key_Return);
        QTRY_VERIFY(f.city->hasFocus());
        QCOMPARE(f.name->text(), QStringLiteral("AB"));
        // Keypad Enter must behave like Return.
        QTest::keyClick(f.city, Qt::Key_Enter);
        QTRY_VERIFY(f.date->hasFocus());
    }

    void focusedFieldIsCyanAndLeftFieldWhite()
    {
        Page1 f;
        QTRY_VERIFY(f.name->hasFocus());
        QCOMPARE(f.name->palette().color(QPalette::Base), QColor(0, 255, 255));
        f.city->setFocus();
        // The left field goes back to white, and the newly focused one turns cyan and becomes the
        // field lastHighlightedField reports.
        QCOMPARE(f.name->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(f.city->palette().color(QPalette::Base), QColor(0, 255, 255));
        QCOMPARE(gui::lastHighlightedField(), f.city);
    }

    void doubleQuoteBecomesApostropheTypedOrPasted()
    {
        Page1 f;
        QTest::keyClicks(f.name, QStringLiteral("Joe\"s"));
        QCOMPARE(f.name->text(), QStringLiteral("Joe's"));

        QGuiApplication::clipboard()->setText(QStringLiteral("\"Best\" Co"));
        f.city->setFocus();
        // Pasted text passes through the same filter, so both quotes around Best become
        // apostrophes.
        f.city->paste();
        QCOMPARE(f.city->text(), QStringLiteral("'Best' Co"));

        auto *notes = new QPlainTextEdit(f.page("frmNoteGeneral"));
        // Only highlighting and quote filtering go on this plain-text editor; the expected text
        // also has the CR LF pair as a single newline.
        gui::attachField(notes, FieldRule::Highlight | FieldRule::QuoteFilter);
        notes->insertPlainText(QStringLiteral("a \"b\"\r\nc"));
        QCOMPARE(notes->toPlainText(), QStringLiteral("a 'b'\nc"));
    }

    void xChecksButNeverUnchecks()
    {
        Page1 f;
        auto *yes = new QCheckBox(f.page("frmPage1")->panel());
        auto *no = new QCheckBox(f.page("frmPage1")->panel());
        gui::attachField(yes, gui::Rules::XCheck);
        gui::attachField(no, gui::Rules::Check);
        int clicks = 0;
        // Counts clicked signals to prove that X emits exactly one click.
        connect(yes, &QCheckBox::clicked, this, [&clicks]() { ++clicks; });
        QTest::keyClick(yes, Qt::Key_X);
        QVERIFY(yes->isChecked());
        // Shift+X on a box that is already checked leaves it checked and emits no further click,
        // so clicks stays 1.
        QTest::keyClick(yes, Qt::Key_X, Qt::ShiftModifier);
        QVERIFY(yes->isChecked());
        QCOMPARE(clicks, 1);
        // A box with only the Check rule ignores X.
        QTest::keyClick(no, Qt::Key_X);
        QVERIFY(!no->isChecked());
    }

    void invalidDateIsReportedAndEmptied_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Digits fill the mask month first, so 07012019 is 07/01/2019.
        QTest::newRow("valid") << "07012019" << true;
        QTest::newRow("leap day") << "02292020" << true;
        // 2019 is no leap year, so February 29 is refused here, while 2020 accepts it.
        QTest::newRow("no leap day") << "02292019" << false;
        QTest::newRow("month 13") << "13452019" << false;
        // A month and day with the year left blank is refused, while a field left wholly blank is
        // accepted.
        QTest::newRow("half filled") << "0701" << false;
        QTest::newRow("empty") << "" << true;
    }

    void invalidDateIsReportedAndEmptied()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        Page1 f;
        f.date->setFocus();
        // Starting at the first mask position makes the digits fill month, day and year in order.
        f.date->setCursorPosition(0);
        QTest::keyClicks(f.date, typed);
        // Taken before focus leaves, because the message quotes this text and the field may then
        // be cleared.
        const QString shown = f.date->displayText();
        f.city->setFocus();
        if (accepted) {
            QCOMPARE(f.prompter.messages.size(), 0);
            QCOMPARE(f.date->displayText(), shown);
            QVERIFY(f.city->hasFocus());
            return;
        }
        // A refused date gives exactly one untitled message quoting the shown text, clears the
        // field to its blank mask and keeps focus in it.
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.last().title, QString());
        QCOMPARE(f.prompter.last().text,
            QStringLiteral("The Date ") + shown + QStringLiteral(" is invalid. \r\n\r\nPlease enter a valid date.\n"));
        QCOMPARE(f.date->displayText(), QStringLiteral("__/__/____"));
        QVERIFY(f.date->hasFocus());
    }

    void scrollFieldIntoView_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("expected");
        // Client area 500 high, tab strip 40: the visible part is 460.
        QTest::newRow("visible stays") << 200 << 0 << 1000 << 0;
        // With the bar at 0 the field at 900 lies past the 460 visible, so it is below view; 670
        // is 900 less half of 460.
        QTest::newRow("below goes to the middle") << 900 << 0 << 1000 << 670;
        // The field at 100 is above a view starting at 400; 54 is 100 less a tenth of 460.
        QTest::newRow("above goes near the top") << 100 << 400 << 1000 << 54;
        // The same step from 20 would go negative, so 0 is expected.
        QTest::newRow("never below zero") << 20 << 400 << 1000 << 0;
        // 1500 less 230 is 1270, past the maximum of 1000, so 1000 is expected.
        QTest::newRow("never past the maximum") << 1500 << 0 << 1000 << 1000;
    }

    void scrollFieldIntoView()
    {
        QFETCH(int, top);
        QFETCH(int, value);
        QFETCH(int, maximum);
        QFETCH(int, expected);
        // Each row supplies top, value and maximum, with a fixed 20, a client height of 500 and a
        // tab strip of 40.
        QCOMPARE(gui::ScrollFieldIntoView(top, 20, value, maximum, 500, 40), expected);
    }

    void tabbingToAFieldBelowScrollsThePage()
    {
        Page1 f;
        QLineEdit *low = f.addLineEdit("frmPage1", "txtFar", 1000);
        gui::attachField(low, gui::Rules::Text);
        f.city->setFocus();
        // Focus on a field near the top leaves the page unscrolled.
        QCOMPARE(f.page("frmPage1")->verticalBar()->value(), 0);
        low->setFocus();
        const int value = f.page("frmPage1")->verticalBar()->value();
        QVERIFY(value > 0);
        // The panel moves up by exactly the bar value, keeping bar and panel in step.
        QCOMPARE(f.page("frmPage1")->panel()->y(), -value);
    }

    void pageLargerThanItsPanelShowsNoBars()
    {
        ShellFixture f;
        f.window->show();
        f.window->selectTab(0);
        gui::PageWindow *page = f.page("frmPage1");
        // A 300 by 200 panel fits a 400 by 300 page, so both bars stay hidden.
        page->setPanelSize(QSize(300, 200));
        page->resize(400, 300);
        QVERIFY(page->horizontalBar()->isHidden());
        QVERIFY(page->verticalBar()->isHidden());
        // At 250 by 150 the panel overflows both ways, so both bars must appear.
        page->resize(250, 150);
        QVERIFY(!page->horizontalBar()->isHidden());
        QVERIFY(!page->verticalBar()->isHidden());
        QVERIFY(page->verticalBar()->maximum() > 0);
        // The step is a sixteenth of the range plus one: a maximum of 160 gives 11, and the step
        // never falls below 1.
        QCOMPARE(page->verticalBar()->singleStep(), page->verticalBar()->maximum() / 16 + 1);
    }

    void clickPastTheDigitsTypesFromTheFirstEmptyPlace()
    {
        QWidget window;
        QLineEdit *field = gui::maskedLineEdit("mskSSN", QStringLiteral("###-##-####"), &window);
        field->setGeometry(0, 0, 300, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Clicks near the right end of the 300-wide field, past any digit, yet typing must start
        // at the first blank place.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(290, 12));
        QTest::keyClicks(field, QStringLiteral("12"));
        QCOMPARE(field->displayText(), QStringLiteral("12_-__-____"));
        // After 12, a second click again lands the caret at the first blank, so the seven digits
        // fill the rest and skip the dashes.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(290, 12));
        QTest::keyClicks(field, QStringLiteral("3456789"));
        QCOMPARE(field->displayText(), QStringLiteral("123-45-6789"));
    }
};

QTEST_MAIN(FieldConventionsTest)
#include "test_field_conventions.moc"
