/*
 * Checks FieldBinder, which ties widgets to fields of a session document so each edit is stored
 * and, under a chosen Marking policy, sets FormsChanged. The Bound fixture binds a text field, a
 * check box, a yes/no pair and an option pair of page 1, shows the document in them and clears the
 * flag. The tests then change controls by user actions or by code and compare the document with
 * the controls. They also cover the yes/no and option exclusivity, quote replacement, masked
 * fields and the cursor policy, the multi-line restriction, and binders that have been destroyed.
 */
#include "core/session/session.h"
#include "gui/widgets/field_binder.h"
#include "gui/widgets/limited_text_edit.h"
#include "gui/widgets/masked_field.h"
#include "support/scripted_prompter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace karno;
using namespace karno::gui;

// Declared so both enums can be columns of QTest data tables.
Q_DECLARE_METATYPE(karno::gui::Marking)
Q_DECLARE_METATYPE(karno::gui::MaskedCursor)

namespace
{

// A few controls of page 1 bound to a return, under one marking policy.
struct Bound {
    // Declared before session because the session is built from it; members are initialised in
    // declaration order.
    test::ScriptedPrompter prompter;
    Session session { prompter };
    // A reference into the session's document, valid only because session is declared above it.
    Page1 &page1 = session.doc.page1;
    QLineEdit name;
    QCheckBox finalReturn;
    QCheckBox yes;
    QCheckBox no;
    QRadioButton fein;
    QRadioButton ssn;
    // Declared last, so it is destroyed first, before the controls it is bound to.
    std::unique_ptr<FieldBinder> binder;

    // Binds text, check box, yes/no pair and option pair, then shows the document; the final reset
    // makes every test start unmarked whatever binding or showing did.
    explicit Bound(Marking marking)
        : binder(std::make_unique<FieldBinder>(session, marking))
    {
        binder->text(&name, page1.txtName);
        binder->check(&finalReturn, page1.chkFinalReturn);
        binder->yesNoPair(&yes, page1.chkBoxDYes, &no, page1.chkBoxDNo);
        binder->optionPair(&fein, page1.chkFEIN, &ssn, page1.chkSSN);
        binder->showAll();
        session.state.FormsChanged = false;
    }

    bool marked() const { return session.state.FormsChanged; }

    // The document says what the controls show.
    void verifyMatchesControls() const
    {
        // Check boxes are stored as the integers 1 and 0, the two options as bools.
        QCOMPARE(page1.txtName, name.text());
        QCOMPARE(page1.chkFinalReturn, finalReturn.isChecked() ? 1 : 0);
        QCOMPARE(page1.chkBoxDYes, yes.isChecked() ? 1 : 0);
        QCOMPARE(page1.chkBoxDNo, no.isChecked() ? 1 : 0);
        QCOMPARE(page1.chkFEIN, fein.isChecked());
        QCOMPARE(page1.chkSSN, ssn.isChecked());
    }
};

} // namespace

class FieldBinderTest : public QObject
{
    Q_OBJECT

private slots:
    // Each action gives three rows, one per policy; Never expects no mark in every row.
    void everyChangeIsStoredAndMarkedAsThePolicySays_data()
    {
        QTest::addColumn<Marking>("marking");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("marked");
        // Changes made by code mark only under OnChange, while user actions mark under both
        // policies; showing the document marks under none.
        const struct {
            const char *action;
            bool onUserEdit;
            bool onChange;
        } rows[] = {
            { "type text", true, true },
            { "set text", false, true },
            { "click box", true, true },
            { "set box", false, true },
            { "click yes", true, true },
            { "click option", true, true },
            { "set option", false, true },
            { "show", false, false },
        };
        for (const auto &row : rows) {
            QTest::addRow("%s, on user edit", row.action) << Marking::OnUserEdit << row.action << row.onUserEdit;
            QTest::addRow("%s, on change", row.action) << Marking::OnChange << row.action << row.onChange;
            QTest::addRow("%s, never", row.action) << Marking::Never << row.action << false;
        }
    }

    void everyChangeIsStoredAndMarkedAsThePolicySays()
    {
        QFETCH(Marking, marking);
        QFETCH(QString, action);
        QFETCH(bool, marked);
        Bound bound(marking);
        if (action == QLatin1String("type text")) {
            QTest::keyClicks(&bound.name, QStringLiteral("Acme"));
        } else if (action == QLatin1String("set text")) {
            bound.name.setText(QStringLiteral("Acme"));
        } else if (action == QLatin1String("click box")) {
            bound.finalReturn.click();
        } else if (action == QLatin1String("set box")) {
            bound.finalReturn.setChecked(true);
        } else if (action == QLatin1String("click yes")) {
            bound.yes.click();
        } else if (action == QLatin1String("click option")) {
            bound.ssn.click();
        } else if (action == QLatin1String("set option")) {
            bound.ssn.setChecked(true);
        } else {
            // The show case writes the document first and lets showAll push it out, so the
            // controls follow the document rather than the other way round.
            bound.page1.txtName = QStringLiteral("Shown");
            bound.page1.chkFinalReturn = 1;
            bound.page1.chkBoxDNo = 1;
            bound.page1.chkFEIN = true;
            bound.binder->showAll();
            QCOMPARE(bound.name.text(), QStringLiteral("Shown"));
            QVERIFY(bound.fein.isChecked());
            QVERIFY(bound.no.isChecked());
        }
        // Whatever the action, the document must end up matching what the controls show.
        bound.verifyMatchesControls();
        QCOMPARE(bound.marked(), marked);
    }

    // Yes and No exclude each other, yet both may be unchecked: clicking the checked No again
    // leaves both at 0.
    void checkingOneOfYesAndNoClearsTheOther()
    {
        Bound bound(Marking::OnUserEdit);
        bound.yes.click();
        bound.no.click();
        QCOMPARE(bound.page1.chkBoxDYes, 0);
        QCOMPARE(bound.page1.chkBoxDNo, 1);
        bound.verifyMatchesControls();
        bound.no.click();
        QCOMPARE(bound.page1.chkBoxDNo, 0);
        QCOMPARE(bound.page1.chkBoxDYes, 0);
        bound.verifyMatchesControls();
    }

    void clickingTheChosenOptionKeepsIt_data()
    {
        QTest::addColumn<Marking>("marking");
        QTest::addColumn<bool>("marked");
        // A click is the user's edit even when nothing changes; a change
        // policy marks only what changes.
        QTest::newRow("on user edit") << Marking::OnUserEdit << true;
        QTest::newRow("on change") << Marking::OnChange << false;
    }

    // Under OnUserEdit a click on the option already chosen marks the return although nothing
    // changed; under OnChange it does not.
    void clickingTheChosenOptionKeepsIt()
    {
        QFETCH(Marking, marking);
        QFETCH(bool, marked);
        Bound bound(marking);
        QVERIFY(!bound.fein.isChecked() && !bound.ssn.isChecked());
        bound.fein.click();
        bound.session.state.FormsChanged = false;
        bound.fein.click();
        QVERIFY(bound.fein.isChecked());
        QVERIFY(!bound.ssn.isChecked());
        bound.verifyMatchesControls();
        QCOMPARE(bound.marked(), marked);
        bound.ssn.click();
        QVERIFY(!bound.fein.isChecked());
        bound.verifyMatchesControls();
    }

    // When the document holds both options, showing it and then clicking one leaves only that one
    // set, and the cleared option counts as a change.
    void aReturnHoldingBothOptionsKeepsTheOneClicked()
    {
        Bound bound(Marking::OnChange);
        bound.page1.chkFEIN = true;
        bound.page1.chkSSN = true;
        bound.binder->showAll();
        bound.fein.click();
        QVERIFY(bound.fein.isChecked());
        QVERIFY(!bound.ssn.isChecked());
        bound.verifyMatchesControls();
        QVERIFY(bound.marked());
    }

    void textReachesTheDocumentWithoutDoubleQuotes()
    {
        Bound bound(Marking::OnUserEdit);
        // Every double quote becomes a single quote on the way to the document, even for text set
        // by code.
        bound.name.setText(QStringLiteral("Joe\"s \"Diner\""));
        QCOMPARE(bound.page1.txtName, QStringLiteral("Joe's 'Diner'"));
    }

    void maskedFieldStoresPlaceHoldersAndCanShowFromTheStart_data()
    {
        QTest::addColumn<MaskedCursor>("cursor");
        QTest::addColumn<bool>("atStart");
        QTest::newRow("at start") << MaskedCursor::AtStart << true;
        QTest::newRow("as shown") << MaskedCursor::AsShown << false;
    }

    // The cursor policy only decides where the cursor lands when the document is shown; AtStart
    // puts it at position 0.
    void maskedFieldStoresPlaceHoldersAndCanShowFromTheStart()
    {
        QFETCH(MaskedCursor, cursor);
        QFETCH(bool, atStart);
        test::ScriptedPrompter prompter;
        Session session { prompter };
        FieldBinder binder(session, Marking::OnUserEdit, cursor);
        QLineEdit *ssn = maskedLineEdit("mskSSN", Mask::SSN, nullptr);
        // The edit is created without a parent, so this pointer deletes it; declared after the
        // binder, it is destroyed first.
        std::unique_ptr<QLineEdit> owner(ssn);
        binder.text(ssn, session.doc.page1.mskSSN);

        QTest::keyClicks(ssn, QStringLiteral("1234"));
        // The stored value is the whole mask text, placeholders included, not just the four
        // digits.
        QCOMPARE(session.doc.page1.mskSSN, QStringLiteral("123-4_-____"));
        QVERIFY(session.state.FormsChanged);

        session.doc.page1.mskSSN = QStringLiteral("987-65-4321");
        binder.showAll();
        QCOMPARE(ssn->displayText(), QStringLiteral("987-65-4321"));
        QCOMPARE(ssn->cursorPosition() == 0, atStart);
    }

    // Binding a multi-line field under OnUserEdit throws logic_error; it must be given OnChange
    // explicitly.
    void aMultiLineFieldCannotMarkOnUserEditsOnly()
    {
        test::ScriptedPrompter prompter;
        Session session { prompter };
        FieldBinder binder(session, Marking::OnUserEdit);
        LimitedTextEdit notes("txtGeneralNotes", 100, nullptr);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, binder.multiLine(&notes, session.doc.notes.txtGeneralNotes));
        binder.multiLine(&notes, session.doc.notes.txtGeneralNotes, Marking::OnChange);
        notes.setPlainText(QStringLiteral("one\ntwo"));
        // Line breaks are stored as CR LF.
        QCOMPARE(session.doc.notes.txtGeneralNotes, QStringLiteral("one\r\ntwo"));
        QVERIFY(session.state.FormsChanged);
    }

    // Once the binder is reset, the controls still change on screen, but nothing reaches the
    // document and the return stays unmarked.
    void controlsStopWritingOnceTheBinderIsGone()
    {
        Bound bound(Marking::OnChange);
        bound.binder.reset();
        bound.name.setText(QStringLiteral("After"));
        bound.finalReturn.click();
        bound.ssn.click();
        QVERIFY(bound.page1.txtName.isEmpty());
        QCOMPARE(bound.page1.chkFinalReturn, 0);
        QVERIFY(!bound.page1.chkSSN);
        QVERIFY(!bound.marked());
    }
};

QTEST_MAIN(FieldBinderTest)
#include "test_field_binder.moc"
