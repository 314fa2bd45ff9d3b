/*
 * Drives the QHTC page of the main window through Qt Test, checking that typing, clicking and the
 * fetch buttons store values in the session document and either set or leave the FormsChanged
 * flag. Each test builds a fresh QhtcFixture, which shows the shell window, waits until it is
 * active and selects tab 6, then finds the page's widgets by object name. Input goes through QTest
 * key and click events, so the page's own handling of width limits, quote replacement and input
 * masks is exercised. Other tests write document fields first and then have the page or window
 * redisplay them.
 */
#include "gui/widgets/form_sheet_widgets.h"
#include "gui/widgets/limited_text_edit.h"
#include "shell_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace karno;
using namespace karno::test;

class QhtcPageTest : public QObject
{
    Q_OBJECT

private:
    // Each test constructs its own fixture, so every test starts from a new window and session
    // rather than sharing state with the test before it.
    struct QhtcFixture : ShellFixture {
        gui::PageWindow *qhtc;
        QhtcFixture()
        {
            // The page is looked up before the window is shown; field() searches this page's
            // widget tree, not the whole window.
            qhtc = page("frmQHTC");
            window->resize(900, 600);
            window->show();
            window->activateWindow();
            // QTest key events reach only the focused widget, and focus needs an active window;
            // without it keystrokes would be lost and the failures would look like storage errors,
            // so the run stops here instead.
            if (!QTest::qWaitForWindowActive(window.get()))
                qFatal("the window did not become active");
            // Tab 6 is selected before any test moves focus, so the page's widgets are on screen
            // when they are given focus.
            window->selectTab(6);
        }
        // Looks a child of the page up by type and object name; qFatal ends the run on a missing
        // or mistyped name, so it is reported by name instead of crashing on a null pointer.
        template <typename T> T *field(const char *name) const
        {
            T *found = qhtc->findChild<T *>(QLatin1String(name));
            if (!found)
                qFatal("no field %s", name);
            return found;
        }
        // QAbstractButton::click emits clicked synchronously, so a test can check the button's
        // effects on the very next line.
        void click(const char *button) { field<QPushButton>(button)->click(); }
    };

private slots:
    void typedFieldsAreStoredAndMarkTheReturn()
    {
        QhtcFixture f;
        // Text fields keep their width; a typed double quote becomes an apostrophe.
        QLineEdit *lot = f.field<QLineEdit>("txtQHTCLot");
        lot->setFocus();
        // Five digits are typed; the document holds only the first four, "1234", and it is checked
        // without focus leaving the field, so storage happens as each key is typed.
        QTest::keyClicks(lot, QStringLiteral("12345"));
        QCOMPARE(f.session.doc.qhtc.txtQHTCLot, QStringLiteral("1234"));
        QVERIFY(f.session.state.FormsChanged);

        QLineEdit *name = f.field<QLineEdit>("txtQHTCBusinessName");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Joe\"s"));
        QCOMPARE(f.session.doc.qhtc.txtQHTCBusinessName, QStringLiteral("Joe's"));

        // Clearing the flag first shows that the phone field sets it on its own, not an earlier
        // field.
        f.session.state.FormsChanged = false;
        QLineEdit *phone = f.field<QLineEdit>("mskQHTCTelephoneNo");
        phone->setFocus();
        // With the cursor at the start, "202555" fills the area code and exchange; the stored
        // value keeps the mask's punctuation and the four unfilled underscores.
        phone->setCursorPosition(0);
        QTest::keyClicks(phone, QStringLiteral("202555"));
        QCOMPARE(f.session.doc.qhtc.mskQHTCTelephoneNo, QStringLiteral("(202) 555-____"));
        QVERIFY(f.session.state.FormsChanged);

        // The signature date is not checked on leaving.
        QLineEdit *date = f.field<QLineEdit>("mskQHTCSignatureDate");
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, QStringLiteral("1345"));
        // Moving focus to the phone field is what leaves the date field; "1345" gives month 13 and
        // day 45, yet the prompter records no message.
        phone->setFocus();
        QCOMPARE(f.session.doc.qhtc.mskQHTCSignatureDate, QStringLiteral("13/45/____"));
        QVERIFY(f.prompter.messages.isEmpty());

        f.session.state.FormsChanged = false;
        // Space toggles the focused check box; the document stores the ticked state as the integer
        // 1.
        QTest::keyClick(f.field<QCheckBox>("chkQHTCQuestion4c"), Qt::Key_Space);
        QCOMPARE(f.session.doc.qhtc.chkQHTCQuestion4c, 1);
        QVERIFY(f.session.state.FormsChanged);

        f.session.state.FormsChanged = false;
        auto *activity = f.field<gui::LimitedTextEdit>("txtQHTCQuestion8Text");
        activity->setFocus();
        // Fifty characters are typed and the document keeps only the first 44.
        QTest::keyClicks(activity, QString(50, QLatin1Char('a')));
        QCOMPARE(f.session.doc.qhtc.txtQHTCQuestion8Text, QString(44, QLatin1Char('a')));
        QVERIFY(f.session.state.FormsChanged);
        // Enter moves on instead of starting a line.
        activity->clear();
        QTest::keyClicks(activity, QStringLiteral("Software"));
        // QTRY_VERIFY polls because the focus change may arrive through the event loop; the stored
        // text stays "Software" with no line break added.
        QTest::keyClick(activity, Qt::Key_Return);
        QTRY_VERIFY(!activity->hasFocus());
        QCOMPARE(f.session.doc.qhtc.txtQHTCQuestion8Text, QStringLiteral("Software"));
    }

    // The SSN and FEIN buttons exclude each other both on screen and in the document, and
    // switching between them leaves FormsChanged false.
    void choiceButtonsAloneDoNotMarkTheReturn()
    {
        QhtcFixture f;
        f.field<QRadioButton>("chkQHTCSSN")->click();
        QVERIFY(f.session.doc.qhtc.chkQHTCSSN);
        f.field<QRadioButton>("chkQHTCFEIN")->click();
        QVERIFY(f.session.doc.qhtc.chkQHTCFEIN);
        QVERIFY(!f.session.doc.qhtc.chkQHTCSSN);
        QVERIFY(!f.field<QRadioButton>("chkQHTCSSN")->isChecked());
        QVERIFY(!f.session.state.FormsChanged);
    }

    void getPage1InformationCopiesIdentification()
    {
        QhtcFixture f;
        f.session.doc.qhtc.chkQHTCSSN = true;
        // The preset SSN choice is shown first, so the next checks prove that fetching from page 1
        // clears it when page 1 marks neither kind.
        f.qhtc->showReturn();
        f.session.doc.page1.TaxpayerIDNo = QStringLiteral("123456789");
        f.session.doc.page1.txtName = QStringLiteral("Acme Software");
        // Copies page 1's TaxpayerIDNo and txtName into the TIN and business name fields.
        f.click("cmdGetTINfromPage1");
        QCOMPARE(f.field<QLineEdit>("txtQHTC_TIN")->text(), QStringLiteral("123456789"));
        QCOMPARE(f.field<QLineEdit>("txtQHTCBusinessName")->text(), QStringLiteral("Acme Software"));
        // Neither kind marked on page 1: neither stays selected here.
        QVERIFY(!f.field<QRadioButton>("chkQHTCSSN")->isChecked());
        QVERIFY(!f.session.doc.qhtc.chkQHTCSSN);
        QVERIFY(f.session.state.FormsChanged);

        // Only the choice changing is not an edit.
        f.session.state.FormsChanged = false;
        // The TIN and name equal what the first click already copied, so on this click only the
        // radio choice differs.
        f.session.doc.page1.chkFEIN = true;
        f.click("cmdGetTINfromPage1");
        QVERIFY(f.field<QRadioButton>("chkQHTCFEIN")->isChecked());
        QVERIFY(!f.session.state.FormsChanged);
    }

    // Each row gives both page 1 addresses as five parts and the single address line expected on
    // this page.
    void getCompanyInformationBuildsAtMost52Characters_data()
    {
        QTest::addColumn<QStringList>("mailing"); // line 1, line 2, city, state, ZIP
        QTest::addColumn<QStringList>("business");
        QTest::addColumn<QString>("expected");
        // Five empty parts stand for a missing address.
        const QStringList none = { "", "", "", "", "" };
        // Both addresses are filled, and the mailing one wins; its empty second line leaves no
        // empty part between the commas.
        QTest::newRow("mailing address") << QStringList { "100 Main St", "", "Washington", "DC", "20001" }
                                         << QStringList { "9 K St", "", "Reston", "VA", "20190" }
                                         << "100 Main St, Washington, DC, 20001";
        QTest::newRow("business address when no mailing address")
            << none << QStringList { "9 K St", "Suite 4", "Reston", "VA", "20190" }
            << "9 K St, Suite 4, Reston, VA, 20190";
        // Trace: 30 a's fit; adding ", " and 25 b's would make 57, so that part is skipped; then
        // "Rome" (36), "NY" (40) and "20001" (47) still fit.
        QTest::newRow("a part too long is left out, later shorter ones kept") << QStringList { QString(30, 'a'),
            QString(25, 'b'), "Rome", "NY", "20001" } << none << QString(30, 'a') + ", Rome, NY, 20001";
        // 30 + 2 + 16 + 2 + 2 is exactly 52: the state fits, the ZIP code no longer does.
        QTest::newRow("exactly 52 characters") << QStringList { QString(30, 'a'), "", QString(16, 'c'), "DC", "20001" }
                                               << none << QString(30, 'a') + ", " + QString(16, 'c') + ", DC";
    }

    void getCompanyInformationBuildsAtMost52Characters()
    {
        QFETCH(QStringList, mailing);
        QFETCH(QStringList, business);
        QFETCH(QString, expected);
        QhtcFixture f;
        Page1 &p = f.session.doc.page1;
        p.txtName = QStringLiteral("Acme");
        p.txtMailingAddress = mailing[0];
        p.txtMailingAddress2 = mailing[1];
        p.txtCity = mailing[2];
        p.txtState = mailing[3];
        p.txtZipCode1 = mailing[4];
        // The ZIP plus four is set, yet no expected row contains it, so only the five-digit ZIP is
        // used.
        p.txtZipCode1plus4 = QStringLiteral("1234");
        p.txtPrincipalDCBusinessAddress = business[0];
        p.txtBusinessAddress2 = business[1];
        p.txtBusinessCity = business[2];
        p.txtBusinessState = business[3];
        p.txtZipCode2 = business[4];
        // One click fills both the company name and the address, on screen and in the document,
        // and sets FormsChanged.
        f.click("cmdQHTCCompanyInformation");
        QCOMPARE(f.field<QLineEdit>("txtQHTCCompanyAddress")->text(), expected);
        QCOMPARE(f.session.doc.qhtc.txtQHTCCompanyAddress, expected);
        QCOMPARE(f.field<QLineEdit>("txtQHTCCompanyName")->text(), QStringLiteral("Acme"));
        QVERIFY(f.session.state.FormsChanged);
    }

    void sheetShowsBarcodeAndInstructions()
    {
        QhtcFixture f;
        auto *barcode = f.field<gui::FormBarcode>("Barcod1");
        // The same twelve characters as the printed symbol: the year before the tax year, then the form code.
        QCOMPARE(barcode->caption(), QStringLiteral("183991S14872"));
        // readableText wraps the same caption in asterisks.
        QCOMPARE(barcode->readableText(), QStringLiteral("*183991S14872*"));
        // The sheet panel is taller than the page, so it must be scrolled to be seen whole.
        QVERIFY(f.qhtc->panel()->height() > f.qhtc->height());

        QTextDocument *text = f.field<QTextEdit>("RichTextBox1")->document();
        // The instructions hold 36 paragraphs, each ending in a space; only the first two are
        // centred and start in bold.
        QCOMPARE(text->blockCount(), 36);
        QTextBlock block = text->begin();
        for (int line = 1; block.isValid(); ++line, block = block.next()) {
            const bool heading = line <= 2;
            QVERIFY(block.text().endsWith(QLatin1Char(' ')));
            QCOMPARE(block.blockFormat().alignment() == Qt::AlignHCenter, heading);
            QCOMPARE(block.begin().fragment().charFormat().fontWeight() == QFont::Bold, heading);
        }
        QCOMPARE(text->begin().text(), QStringLiteral("INSTRUCTIONS FOR FORM QHTC-CERT, "));
        // findBlockByNumber counts from zero, so this is the 33rd paragraph.
        QCOMPARE(text->findBlockByNumber(32).text(), QStringLiteral("Act of 2000. "));
    }

    void showsTheReturnWithoutMarkingIt()
    {
        QhtcFixture f;
        f.session.doc.qhtc.txtQHTCCertYear = QStringLiteral("18");
        f.session.doc.qhtc.chkQHTCQuestion7 = 1;
        f.session.doc.qhtc.chkQHTCFEIN = true;
        f.session.doc.qhtc.mskQHTCFaxNo = QStringLiteral("(202) 555-0100");
        // returnLoaded pushes the document's values into the widgets without counting that as an
        // edit; the masked fax number is kept unchanged in the document.
        f.window->returnLoaded();
        QCOMPARE(f.field<QLineEdit>("txtQHTCCertYear")->text(), QStringLiteral("18"));
        QVERIFY(f.field<QCheckBox>("chkQHTCQuestion7")->isChecked());
        QVERIFY(f.field<QRadioButton>("chkQHTCFEIN")->isChecked());
        QCOMPARE(f.field<QLineEdit>("mskQHTCFaxNo")->displayText(), QStringLiteral("(202) 555-0100"));
        QVERIFY(!f.session.state.FormsChanged);
        QCOMPARE(f.session.doc.qhtc.mskQHTCFaxNo, QStringLiteral("(202) 555-0100"));

        // A new return clears the widgets, and the fax field falls back to its empty mask.
        f.session.NewReturn();
        QVERIFY(!f.field<QCheckBox>("chkQHTCQuestion7")->isChecked());
        QVERIFY(!f.field<QRadioButton>("chkQHTCFEIN")->isChecked());
        QCOMPARE(f.field<QLineEdit>("mskQHTCFaxNo")->displayText(), QStringLiteral("(___) ___-____"));
    }
};

// QTEST_MAIN creates the QApplication that widgets need; the moc include is required because this
// Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(QhtcPageTest)
#include "test_qhtc_page.moc"
