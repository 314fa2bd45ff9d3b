/*
 * Drives the extension page of the shell window through real key and mouse events, then checks
 * both the widgets and the session document behind them. Each test builds an ExtensionFixture,
 * which shows and activates the window, opens the page's tab and finds the estimated-cost
 * worksheet grid. Fields are then looked up by object name. The tests cover the worksheet
 * arithmetic and its focus handling, which edits set FormsChanged, date validation, the copy
 * buttons that read page 1 and the preparer settings, the hidden return-type boxes, scrolling, the
 * tax-year texts, and loading a return without marking it.
 */
#include "core/settings/settings.h"
#include "gui/pages/extension_page.h"
#include "gui/table/table_view.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "shell_fixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

class ExtensionPageTest : public QObject
{
    Q_OBJECT

private:
    // Builds on ShellFixture, whose window, session, prompter and page lookup it uses; every test
    // constructs a fresh one so no state leaks between cases.
    struct ExtensionFixture : ShellFixture {
        gui::PageWindow *extension;
        gui::TableView *worksheet;
        ExtensionFixture()
        {
            extension = page("frmExtension");
            window->resize(900, 600);
            window->show();
            window->activateWindow();
            // Key clicks only reach focused widgets in an active window, so a window that never
            // activates would make every later check meaningless; qFatal stops the run instead.
            if (!QTest::qWaitForWindowActive(window.get()))
                qFatal("the window did not become active");
            window->selectTab(4);
            // The grid is looked up only after the tab is selected.
            worksheet = field<gui::TableView>("grdEstimatedCost");
        }
        // Aborts on a missing object name rather than returning null, so a renamed control fails
        // loudly here instead of crashing later in a test.
        template <typename T> T *field(const char *name) const
        {
            T *found = extension->findChild<T *>(QLatin1String(name));
            if (!found)
                qFatal("no field %s", name);
            return found;
        }
        // Types into worksheet line 1 and presses Enter.
        void enterLine1(const QString &typed)
        {
            worksheet->setFocus();
            // The first key opens the cell's editor, which takes the rest.
            QTest::keyClick(worksheet, typed.at(0).toLatin1());
            QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Enter commits the edit and moves the focus out of the grid; waiting until neither
            // the grid nor its cell editor holds the focus makes sure the document has been
            // updated before a test reads it.
            QTRY_VERIFY(!worksheet->isAncestorOf(QApplication::focusWidget()) && !worksheet->hasFocus());
        }
        // Reads column 3 of the document's worksheet, where row is the worksheet line number; this
        // is the stored text, not what the grid paints.
        const QString &line(int row) const { return session.doc.extension.grdEstimatedCost.at(row, 3); }
    };

private slots:
    void worksheetComputesTheBalanceDue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line3");
        QTest::newRow("25,000") << "25000"
                                << "25,000"
                                << "850";
        QTest::newRow("14 rounds down") << "14"
                                        << "14"
                                        << "0";
        QTest::newRow("25 rounds half up") << "25"
                                           << "25"
                                           << "1";
        QTest::newRow("separators typed") << "1,000,000"
                                          << "1,000,000"
                                          << "34,000";
        QTest::newRow("nine digits at most") << "999999999"
                                             << "999,999,999"
                                             << "34,000,000";
    }

    void worksheetComputesTheBalanceDue()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line1);
        QFETCH(QString, line3);
        ExtensionFixture f;
        f.enterLine1(typed);
        QCOMPARE(f.line(1), line1);
        QCOMPARE(f.line(3), line3);
        QCOMPARE(f.worksheet->cellText(3, 3), line3);
        QCOMPARE(f.worksheet->cellText(2, 3), QStringLiteral("0.0340"));
    }

    void spaceClearsLine1AndEnterLeavesTheGrid()
    {
        ExtensionFixture f;
        f.enterLine1(QStringLiteral("25000"));
        // Enter moved on to the next field in tab order.
        QVERIFY(QApplication::focusWidget() != nullptr);
        // The focus stays on the page rather than leaving the window or going nowhere.
        QVERIFY(f.extension->isAncestorOf(QApplication::focusWidget()));

        f.worksheet->setFocus();
        QCOMPARE(f.worksheet->activeCell(), QPoint(3, 1));
        // The active cell is painted cyan only while the grid holds the focus.
        QCOMPARE(f.worksheet->cellColour(1, 3), QColor(0, 255, 255));
        QTest::keyClick(f.worksheet, Qt::Key_Space);
        QCOMPARE(f.line(1), QString());
        QCOMPARE(f.line(3), QStringLiteral("0"));
        f.field<QLineEdit>("txtName")->setFocus();
        QCOMPARE(f.worksheet->cellColour(1, 3), QColor(Qt::white));
    }

    void onlyTheListedFieldsMarkTheReturn()
    {
        ExtensionFixture f; // the first-key rule is not armed in the fixture
        QLineEdit *name = f.field<QLineEdit>("txtName");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Acme \"Best\""));
        // Double quotes typed into a text field reach the document as single quotes.
        QCOMPARE(f.session.doc.extension.txtName, QStringLiteral("Acme 'Best'"));
        QLineEdit *date = f.field<QLineEdit>("mskOwnerDate");
        date->setFocus();
        date->setCursorPosition(0);
        QTest::keyClicks(date, QStringLiteral("07152019"));
        // The date mask adds the slashes, so only the eight digits are typed.
        QCOMPARE(f.session.doc.extension.mskOwnerDate, QStringLiteral("07/15/2019"));
        f.enterLine1(QStringLiteral("100"));
        // None of the name, the owner date or the worksheet sets FormsChanged, even though each
        // changed the document.
        QVERIFY(!f.session.state.FormsChanged);

        QLineEdit *tin = f.field<QLineEdit>("TaxpayerIDNo");
        tin->setFocus();
        tin->setCursorPosition(0);
        QTest::keyClicks(tin, QStringLiteral("12"));
        // The mask fills untyped positions with underscores, and that full masked text is what is
        // stored; unlike the fields above, this one sets FormsChanged.
        QCOMPARE(f.session.doc.extension.TaxpayerIDNo, QStringLiteral("12_______"));
        QVERIFY(f.session.state.FormsChanged);

        f.session.state.FormsChanged = false;
        // The flag is cleared before each control so every check proves that control alone set it;
        // the X key checks the box, stored as the integer 1.
        QTest::keyClick(f.field<QCheckBox>("chkPowerOfAttorney"), Qt::Key_X);
        QCOMPARE(f.session.doc.extension.chkPowerOfAttorney, 1);
        QVERIFY(f.session.state.FormsChanged);

        f.session.state.FormsChanged = false;
        f.field<QRadioButton>("chkSSN")->click();
        QVERIFY(f.session.doc.extension.chkSSN);
        QVERIFY(f.session.state.FormsChanged);

        // The option button is cyan while focused and grey again once left.
        auto *ssn = f.field<QRadioButton>("chkSSN");
        ssn->setFocus();
        QCOMPARE(ssn->palette().color(QPalette::Window), QColor(0, 255, 255));
        name->setFocus();
        // QTRY_COMPARE polls, allowing the grey to be restored after the focus change has been
        // processed rather than at once.
        QTRY_COMPARE(ssn->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    }

    void invalidSignatureDateIsEmptied()
    {
        ExtensionFixture f;
        QLineEdit *date = f.field<QLineEdit>("mskPreparerDate");
        date->setFocus();
        date->setCursorPosition(0);
        // A month of 13 makes the date invalid.
        QTest::keyClicks(date, QStringLiteral("13452019"));
        f.field<QLineEdit>("txtFirmName")->setFocus();
        // Leaving the field raises exactly one message through the fixture's prompter, the field
        // is reset to its empty mask, and the focus goes back to the date.
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.session.doc.extension.mskPreparerDate, QStringLiteral("__/__/____"));
        QVERIFY(date->hasFocus());
    }

    void copyButtonsDoNotMarkTheReturn()
    {
        ExtensionFixture f;
        QTemporaryDir folder;
        // Settings are backed by an INI file in a temporary folder, so the test reads no user
        // settings and leaves no file behind.
        Settings settings(folder.filePath(QStringLiteral("KARNO.INI")), folder.path());
        settings.preparer.txtSetup = { "Pat Preparer", "Pat Tax Co", "1 Main St", "Suite 2", "Arlington, VA 22201" };
        settings.preparer.mskPreparerPhone = QStringLiteral("(703) 555-0100");
        settings.preparer.txtPreparerPTIN = QStringLiteral("P01234567");
        // The session holds a pointer to this local object, so it is cleared again at the end of
        // the test before the object is destroyed.
        f.session.settings = &settings;
        f.session.NewReturn();
        const QString caption = f.window->windowTitle();

        Page1 &p = f.session.doc.page1;
        p.TaxpayerIDNo = QStringLiteral("521234567");
        p.txtName = QStringLiteral("Acme");
        p.chkFEIN = true;
        p.txtPrincipalDCBusinessAddress = QStringLiteral("9 K St");
        p.txtBusinessCity = QStringLiteral("Washington");
        p.txtMailingAddress = QStringLiteral("PO Box 5");
        p.txtCity = QStringLiteral("Reston");
        p.txtZipCode1plus4 = QStringLiteral("1234");

        // Command1 fills the business address from page 1's mailing address and city, the second
        // ZIP extension from page 1's, and the taxpayer number and FEIN choice as well.
        f.field<QPushButton>("Command1")->click();
        QCOMPARE(f.field<QLineEdit>("txtPrincipalDCBusinessAddress")->text(), QStringLiteral("PO Box 5"));
        QCOMPARE(f.field<QLineEdit>("txtBusinessCity")->text(), QStringLiteral("Reston"));
        QCOMPARE(f.field<QLineEdit>("txtZipCode2plus4")->text(), QStringLiteral("1234"));
        QCOMPARE(f.field<QLineEdit>("TaxpayerIDNo")->displayText(), QStringLiteral("521234567"));
        QVERIFY(f.field<QRadioButton>("chkFEIN")->isChecked());

        // Without a mailing address the business address is taken.
        p.txtMailingAddress.clear();
        f.field<QPushButton>("Command1")->click();
        QCOMPARE(f.session.doc.extension.txtPrincipalDCBusinessAddress, QStringLiteral("9 K St"));
        QCOMPARE(f.session.doc.extension.txtBusinessCity, QStringLiteral("Washington"));

        // The firm name comes from the second setup entry and the address field from the fifth;
        // phone and PTIN are copied as stored.
        f.field<QPushButton>("cmdPreparerInformation")->click();
        QCOMPARE(f.field<QLineEdit>("txtFirmName")->text(), QStringLiteral("Pat Tax Co"));
        QCOMPARE(f.field<QLineEdit>("txtAddress")->text(), QStringLiteral("Arlington, VA 22201"));
        QCOMPARE(f.field<QLineEdit>("mskDayTimePhonePreparer")->displayText(), QStringLiteral("(703) 555-0100"));
        QCOMPARE(f.session.doc.extension.txtPreparerPTIN, QStringLiteral("P01234567"));

        // Copying fills the page, but the return stays unmarked and the window title is the one
        // taken right after NewReturn.
        QVERIFY(!f.session.state.FormsChanged);
        QCOMPARE(f.window->windowTitle(), caption);
        f.session.settings = nullptr;
    }

    void returnTypeBoxesAreHiddenAndExcludeEachOther()
    {
        ExtensionFixture f;
        auto *fp31 = f.field<QCheckBox>("chkFP31");
        auto *fp33 = f.field<QCheckBox>("chkFP33");
        QVERIFY(!fp31->isVisible());
        // The return-type boxes and their frame are never shown to the user, though they still
        // hold and show document values.
        QVERIFY(!f.field<QFrame>("FrameExtensionCheckBoxes")->isVisible());

        f.session.doc.extension.chkFP31 = 1;
        // showReturn pushes the document into the controls without setting FormsChanged.
        f.extension->showReturn();
        QVERIFY(fp31->isChecked());
        QVERIFY(!f.session.state.FormsChanged);

        // Clicking one return-type box clears the other in both the document and the control, and
        // the click marks the return.
        fp33->click();
        QCOMPARE(f.session.doc.extension.chkFP33, 1);
        QCOMPARE(f.session.doc.extension.chkFP31, 0);
        QVERIFY(!fp31->isChecked());
        QVERIFY(f.session.state.FormsChanged);
    }

    void businessAddress2ScrollsToItsOwnTop()
    {
        ExtensionFixture f;
        // A 300-pixel-high window gives the page a scroll range, and processEvents lets the new
        // layout settle before positions are measured.
        f.window->resize(900, 300);
        QCoreApplication::processEvents();
        QLineEdit *address2 = f.field<QLineEdit>("txtBusinessAddress2");
        address2->setFocus();
        const int top = address2->mapTo(f.extension->panel(), QPoint(0, 0)).y();
        // The expected scroll value is the field's top within the panel plus 2, capped at the
        // bar's maximum; the second check shows that the page really scrolled.
        QTRY_COMPARE(f.extension->verticalBar()->value(), std::min(top + 2, f.extension->verticalBar()->maximum()));
        QVERIFY(f.extension->verticalBar()->value() > 0);
    }

    void textsAreBuiltFromTheTaxYear()
    {
        ExtensionFixture f;
        // These texts come from static functions, so they can be checked without reading any
        // control.
        QVERIFY(gui::ExtensionPage::worksheetLine1Label().endsWith(QStringLiteral("as of July 1, 2018")));
        QCOMPARE(gui::ExtensionPage::taxYearLine(),
            QStringLiteral("Tax year beginning July 1, 2018       and ending June 30, 2019       Due Date: July 31, "
                           "2018 OFFICIAL USE"));
        QCOMPARE(gui::ExtensionPage::requestLine(),
            QStringLiteral("Request for a 3-month extension until October 31, 2018  Amount submitted with this form "
                           "(see Line 3 above)."));
        QVERIFY(gui::ExtensionPage::paymentInstructions().contains(
            QStringLiteral("Include your FEIN/SSN, \"FP-129A\" and tax year 2019 on your payment.")));
        auto *barcode = f.field<gui::FormBarcode>("Barcod1");
        // The readable form is the caption wrapped in asterisks.
        QCOMPARE(barcode->caption(), QStringLiteral("191290214872"));
        QCOMPARE(barcode->readableText(), QStringLiteral("*191290214872*"));
    }

    void showsTheReturnWithoutMarkingIt()
    {
        ExtensionFixture f;
        Extension &e = f.session.doc.extension;
        e.grdEstimatedCost.at(1, 3) = QStringLiteral("10,000");
        e.grdEstimatedCost.at(3, 3) = QStringLiteral("340");
        e.txtName = QStringLiteral("Acme");
        e.chkSSN = true;
        e.mskDayTimePhone = QStringLiteral("(202) 555-0100");
        // returnLoaded refreshes the worksheet, text, option and masked fields from the document,
        // still without marking the return.
        f.window->returnLoaded();
        QCOMPARE(f.worksheet->cellText(1, 3), QStringLiteral("10,000"));
        QCOMPARE(f.worksheet->cellText(3, 3), QStringLiteral("340"));
        QCOMPARE(f.field<QLineEdit>("txtName")->text(), QStringLiteral("Acme"));
        QVERIFY(f.field<QRadioButton>("chkSSN")->isChecked());
        QCOMPARE(f.field<QLineEdit>("mskDayTimePhone")->displayText(), QStringLiteral("(202) 555-0100"));
        QVERIFY(!f.session.state.FormsChanged);

        // NewReturn empties the worksheet lines but leaves the rate row, clears the options and
        // shows the masked phone as placeholders only.
        f.session.NewReturn();
        QCOMPARE(f.worksheet->cellText(1, 3), QString());
        QCOMPARE(f.worksheet->cellText(2, 3), QStringLiteral("0.0340"));
        QVERIFY(!f.field<QRadioButton>("chkSSN")->isChecked());
        QCOMPARE(f.field<QLineEdit>("mskDayTimePhone")->displayText(), QStringLiteral("(___) ___-____"));
    }
};

QTEST_MAIN(ExtensionPageTest)
#include "test_extension_page.moc"
