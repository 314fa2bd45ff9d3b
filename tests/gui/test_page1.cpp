/*
 * Drives page 1 of the return through the shown main window as a user would, with real key
 * presses, mouse clicks and focus moves, and checks both the widgets and the Page1 record in
 * session.doc that they write to. Each test builds its own Page1Fixture, which shows the window at
 * 900 by 600 on a new return and sends field prompts to the fixture's prompter. The fixture's
 * field helper finds any widget on the frmPage1 page by object name. Data-driven tests pair a
 * _data method that fills a column table with a test that reads one row at a time through QFETCH.
 * Change marking is checked through session.state.FormsChanged and the window title.
 */
#include "gui/pages/page1_page.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "print/pdf_probe.h"
#include "shell_fixture.h"
#include "support/sample_returns.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;

namespace
{
// A shown main window on page 1 of a new return.
struct Page1Fixture : ShellFixture {
    // Sets the prompter before anything can show a message, then shows the window and starts a new
    // return. Key clicks and setFocus only act as a user's would inside the active window, so the
    // constructor waits for activation. A failed wait only warns, which leaves the later checks to
    // report the actual symptom.
    Page1Fixture()
    {
        gui::conventionsContext().prompter = &prompter;
        window->resize(900, 600);
        window->show();
        session.NewReturn();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("main window not active");
    }

    // Searches every descendant of the frmPage1 page by object name. findChild yields null when no
    // child has that name or the child is not a T, so a misspelt name gives a null pointer at its
    // first use.
    template <typename T = QWidget> T *field(const char *name) const
    {
        return page("frmPage1")->findChild<T *>(QLatin1String(name));
    }
    QCheckBox *box(const char *name) const { return field<QCheckBox>(name); }

    // Focus is set before typing so the field is in the state a user's keys would find it. The
    // keys then pass one by one through the field's own filter, mask and length limit.
    void typeInto(const char *name, const QString &keys)
    {
        QWidget *target = field(name);
        target->setFocus();
        QTest::keyClicks(target, keys);
    }
};
} // namespace

class Page1Test : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a field, the keys typed and what the Page1 member must hold afterwards.
    // Limits and filters are therefore checked on the stored record, not only on the widget.
    void typedTextIsStoredAsShown_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // A typed double quote is stored as an apostrophe.
        QTest::newRow("name, quote becomes apostrophe") << "txtName"
                                                        << "Joe\"s Diner"
                                                        << "Joe's Diner";
        // 35 characters are typed and only the first 30 are kept.
        QTest::newRow("name cut at 30") << "txtName" << QString(35, QLatin1Char('N')) << QString(30, QLatin1Char('N'));
        // The identification number is a nine-place mask. Four digits typed leave the other five
        // places as underscores in the stored value.
        QTest::newRow("identification number keeps place holders") << "TaxpayerIDNo"
                                                                   << "1234"
                                                                   << "1234_____";
        // The letter is refused, so the three digits close up and six place holders remain.
        QTest::newRow("identification number takes digits only") << "TaxpayerIDNo"
                                                                 << "12a3"
                                                                 << "123______";
        // The third letter is dropped at the two-character limit.
        QTest::newRow("state cut at 2") << "txtBusinessState"
                                        << "DCX"
                                        << "DC";
        QTest::newRow("plus four cut at 4") << "txtZipCode1plus4"
                                            << "123456"
                                            << "1234";
        QTest::newRow("kind of business cut at 38")
            << "txtKindofBusiness" << QString(40, QLatin1Char('k')) << QString(38, QLatin1Char('k'));
        // Any character is accepted here and only the four-character limit applies, so "a1b2c"
        // keeps its first four.
        QTest::newRow("locations take any text") << "txtNoDCLocation"
                                                 << "a1b2c"
                                                 << "a1b2";
    }

    // Runs once per row of the table above. It types into the named field and then reads back the
    // member stored under the same name; a field missing from the values map would compare against
    // an empty string.
    void typedTextIsStoredAsShown()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Page1Fixture f;
        // The QByteArray temporary from toLatin1 lives until the end of the full expression, which
        // covers the whole call.
        f.typeInto(field.toLatin1().constData(), typed);

        const Page1 &page1 = f.session.doc.page1;
        // Maps each tested field's object name to its Page1 member, so this map must grow with the
        // table above.
        const QHash<QString, QString> values = { { "txtName", page1.txtName }, { "TaxpayerIDNo", page1.TaxpayerIDNo },
            { "txtBusinessState", page1.txtBusinessState }, { "txtZipCode1plus4", page1.txtZipCode1plus4 },
            { "txtKindofBusiness", page1.txtKindofBusiness }, { "txtNoDCLocation", page1.txtNoDCLocation } };
        QCOMPARE(values.value(field), stored);
        // Any accepted key marks the return as changed, and the title then shows the new, unsaved
        // and changed state.
        QVERIFY(f.session.state.FormsChanged);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("KARNO - 2019 NEW -- NOT SAVED and HAS CHANGED"));
    }

    // Also checks that the two count fields at the end are right aligned.
    void everyFieldWritesItsOwnMember()
    {
        // Each text field of the page lands in the member of its own name.
        Page1Fixture f;
        const char *names[] = { "txtName", "txtPrincipalDCBusinessAddress", "txtBusinessAddress2", "txtBusinessCity",
            "txtBusinessState", "txtZipCode2", "txtZipCode2plus4", "txtMailingAddress", "txtMailingAddress2", "txtCity",
            "txtState", "txtZipCode1", "txtZipCode1plus4", "txtKindofBusiness", "txtNoDCLocation", "txtNoOfRooms" };
        // Each field gets the single digit i % 10, so even the two-place state fields store it
        // whole. The digits repeat after the tenth of the sixteen fields.
        for (int i = 0; i < int(std::size(names)); ++i)
            f.typeInto(names[i], QString::number(i % 10));
        const Page1 &p = f.session.doc.page1;
        const QStringList stored = { p.txtName, p.txtPrincipalDCBusinessAddress, p.txtBusinessAddress2,
            p.txtBusinessCity, p.txtBusinessState, p.txtZipCode2, p.txtZipCode2plus4, p.txtMailingAddress,
            p.txtMailingAddress2, p.txtCity, p.txtState, p.txtZipCode1, p.txtZipCode1plus4, p.txtKindofBusiness,
            p.txtNoDCLocation, p.txtNoOfRooms };
        // The stored list must follow the names array entry for entry, because both are indexed
        // with the same i.
        for (int i = 0; i < stored.size(); ++i)
            QCOMPARE(stored[i], QString::number(i % 10));
        // Only the horizontal bits of the alignment are compared, so any vertical alignment
        // passes.
        QCOMPARE(f.field<QLineEdit>("txtNoDCLocation")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(f.field<QLineEdit>("txtNoOfRooms")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }

    // Starts at the first expected name and presses Tab until as many widgets have been visited as
    // the list holds. Because the count bounds the loop, a wrong order shows as a differing list
    // rather than as a loop that never ends.
    void tabVisitsTheFieldsInTheirOrderOnThePage()
    {
        Page1Fixture f;
        const QStringList expected = { "TaxpayerIDNo", "chkFEIN", "chkSSN", "txtName", "txtPrincipalDCBusinessAddress",
            "txtBusinessAddress2", "txtBusinessCity", "txtBusinessState", "txtZipCode2", "txtZipCode2plus4",
            "txtMailingAddress", "txtMailingAddress2", "txtCity", "txtState", "txtZipCode1", "txtZipCode1plus4",
            "chkAmendedReturn", "chkQHTC", "chkFinalReturn", "chkUnder50000", "txtKindofBusiness", "txtNoDCLocation",
            "txtNoOfRooms", "chkBoxDYes", "chkBoxDNo", "chkBoxEYes", "chkBoxENo", "chkBoxFYes", "chkBoxFNo",
            "chkBoxGYes", "chkBoxGNo" };
        f.field(expected.first().toLatin1().constData())->setFocus();
        // The first entry is whatever actually took focus, so a field that refuses focus fails the
        // compare at position 0.
        QStringList visited = { QApplication::focusWidget()->objectName() };
        while (visited.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, expected);
    }

    // The Yes and No boxes of one question act as a pair, stored as 1 or 0. Checking one box
    // clears its partner in both the record and the widget.
    void yesNoPairsNeverHoldBoth()
    {
        Page1Fixture f;
        const Page1 &page1 = f.session.doc.page1;
        // No is checked first so that the later click on Yes has a partner to clear.
        QTest::mouseClick(f.box("chkBoxENo"), Qt::LeftButton);
        QCOMPARE(page1.chkBoxENo, 1);
        QTest::mouseClick(f.box("chkBoxEYes"), Qt::LeftButton);
        QCOMPARE(page1.chkBoxEYes, 1);
        QCOMPARE(page1.chkBoxENo, 0);
        QVERIFY(!f.box("chkBoxENo")->isChecked());
        // Clearing a box leaves both clear.
        QTest::mouseClick(f.box("chkBoxEYes"), Qt::LeftButton);
        QCOMPARE(page1.chkBoxEYes, 0);
        QCOMPARE(page1.chkBoxENo, 0);
        // The space bar checks the partner of D and clears its Yes box.
        QTest::mouseClick(f.box("chkBoxDYes"), Qt::LeftButton);
        // The key goes to the focused No box, which is the way the keyboard reaches it.
        f.box("chkBoxDNo")->setFocus();
        QTest::keyClick(f.box("chkBoxDNo"), Qt::Key_Space);
        QCOMPARE(page1.chkBoxDNo, 1);
        QCOMPARE(page1.chkBoxDYes, 0);
        // The pairs are independent of each other.
        QCOMPARE(page1.chkBoxENo, 0);
    }

    // True rows are boxes that an x checks. False rows are boxes on which x has no effect.
    void xChecksOnlyTheListedBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("checks");
        for (const char *name :
            { "chkBoxDYes", "chkBoxEYes", "chkBoxFYes", "chkBoxGYes", "chkBoxGNo", "chkQHTC", "chkUnder50000" })
            QTest::newRow(name) << name << true;
        for (const char *name : { "chkBoxDNo", "chkBoxENo", "chkBoxFNo", "chkAmendedReturn", "chkFinalReturn" })
            QTest::newRow(name) << name << false;
    }

    // Types x on the focused box and expects it checked only for rows marked true. A second,
    // capital X must neither clear nor toggle the box, and the stored int must be 1 or 0 to match.
    void xChecksOnlyTheListedBoxes()
    {
        QFETCH(QString, box);
        QFETCH(bool, checks);
        Page1Fixture f;
        QCheckBox *target = f.box(box.toLatin1().constData());
        target->setFocus();
        QTest::keyClick(target, Qt::Key_X);
        QCOMPARE(target->isChecked(), checks);
        // Typed again (in capitals) it stays as it is: "x" never clears.
        QTest::keyClick(target, Qt::Key_X, Qt::ShiftModifier);
        QCOMPARE(target->isChecked(), checks);
        const Page1 &p = f.session.doc.page1;
        // Lookup from each tested box name to its Page1 member, as in the text field test.
        const QHash<QString, int> stored = { { "chkBoxDYes", p.chkBoxDYes }, { "chkBoxEYes", p.chkBoxEYes },
            { "chkBoxFYes", p.chkBoxFYes }, { "chkBoxGYes", p.chkBoxGYes }, { "chkBoxGNo", p.chkBoxGNo },
            { "chkQHTC", p.chkQHTC }, { "chkUnder50000", p.chkUnder50000 }, { "chkBoxDNo", p.chkBoxDNo },
            { "chkBoxENo", p.chkBoxENo }, { "chkBoxFNo", p.chkBoxFNo }, { "chkAmendedReturn", p.chkAmendedReturn },
            { "chkFinalReturn", p.chkFinalReturn } };
        QCOMPARE(stored.value(box), checks ? 1 : 0);
    }

    // G's No box is one that x checks, and like a click inside a pair it clears G's Yes.
    void xOnTheNoBoxOfGClearsYes()
    {
        Page1Fixture f;
        QTest::mouseClick(f.box("chkBoxGYes"), Qt::LeftButton);
        f.box("chkBoxGNo")->setFocus();
        QTest::keyClick(f.box("chkBoxGNo"), Qt::Key_X);
        QCOMPARE(f.session.doc.page1.chkBoxGNo, 1);
        QCOMPARE(f.session.doc.page1.chkBoxGYes, 0);
    }

    // FEIN and SSN are radio buttons that both start unchecked on a new return. Clicking one
    // stores true for it and false for the other, and a repeated click does not uncheck it.
    void feinAndSsnExcludeEachOtherAndTurnGreyAgain()
    {
        Page1Fixture f;
        auto *fein = f.field<QRadioButton>("chkFEIN");
        auto *ssn = f.field<QRadioButton>("chkSSN");
        QVERIFY(!fein->isChecked() && !ssn->isChecked());
        QTest::mouseClick(fein, Qt::LeftButton);
        QVERIFY(f.session.doc.page1.chkFEIN);
        QVERIFY(f.session.state.FormsChanged);
        // A second click keeps the choice.
        QTest::mouseClick(fein, Qt::LeftButton);
        QVERIFY(fein->isChecked());
        QTest::mouseClick(ssn, Qt::LeftButton);
        QVERIFY(f.session.doc.page1.chkSSN);
        QVERIFY(!f.session.doc.page1.chkFEIN);
        QVERIFY(!fein->isChecked());

        // While focused, the button's Window colour is (0, 255, 255). Once focus moves to another
        // field, the colour returns to this grey.
        const QColor grey(0xC0, 0xC0, 0xC0);
        fein->setFocus();
        QCOMPARE(fein->palette().color(QPalette::Window), QColor(0, 255, 255));
        f.field("txtName")->setFocus();
        QCOMPARE(fein->palette().color(QPalette::Window), grey);
        // The unselected button's circle stays white, so it does not look disabled.
        QCOMPARE(ssn->palette().color(QPalette::Base), QColor(Qt::white));
    }

    void enterMovesOnAndTheLastBoxGoesToPage2()
    {
        Page1Fixture f;
        f.typeInto("txtName", QStringLiteral("Acme Supply"));
        f.typeInto("TaxpayerIDNo", QStringLiteral("987654321"));
        // After the number comes the kind of number, then the name.
        for (const char *next : { "chkFEIN", "chkSSN", "txtName" }) {
            // Enter moves focus on to the next field. QTRY_COMPARE keeps polling because the move
            // need not be finished when keyClick returns.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), f.field(next));
        }
        // The name is unchanged by the Enter presses that passed through it.
        QCOMPARE(f.field<QLineEdit>("txtName")->text(), QStringLiteral("Acme Supply"));

        // Cleared here so that the last check sees only what the move to page 2 does.
        f.session.state.FormsChanged = false;
        // Scrolled away from the top first so that the reset on leaving can be seen.
        f.page("frmPage1")->verticalBar()->setValue(200);
        f.box("chkBoxGNo")->setFocus();
        QTest::keyClick(f.box("chkBoxGNo"), Qt::Key_Return);
        // Enter on the last box selects tab index 1 (page 2) and scrolls page 1 back to the top.
        // It also focuses page 2's name field and copies in the name and number typed on page 1.
        QCOMPARE(f.window->tabStrip()->currentIndex(), 1);
        QCOMPARE(f.page("frmPage1")->verticalBar()->value(), 0);
        QWidget *page2 = f.page("frmPage2");
        QCOMPARE(QApplication::focusWidget(), page2->findChild<QWidget *>("txtTaxPayerName"));
        QCOMPARE(page2->findChild<QLineEdit *>("txtTaxPayerName")->text(), QStringLiteral("Acme Supply"));
        QCOMPARE(page2->findChild<QLabel *>("lblFEIN_SSN")->text(), QStringLiteral("987654321"));
        // Enter does not toggle the box it is pressed on.
        QVERIFY(!f.box("chkBoxGNo")->isChecked());
        // Going to page 2 and the copy it makes are no edits.
        QVERIFY(!f.session.state.FormsChanged);
    }

    // Change tracking is off while the sample return is set and shown, so filling the widgets
    // cannot mark it. Tracking is turned back on before the checks.
    void showsTheReturnWithoutMarkingIt()
    {
        Page1Fixture f;
        f.session.state.ChangeTrackingOn = false;
        f.session.doc = filledReturn(3);
        f.window->returnLoaded();
        f.session.state.ChangeTrackingOn = true;

        const Page1 &p = f.session.doc.page1;
        QCOMPARE(f.field<QLineEdit>("txtName")->text(), p.txtName);
        QCOMPARE(f.field<QLineEdit>("txtCity")->text(), p.txtCity);
        // displayText is compared because the field is masked and the stored value keeps its place
        // holders.
        QCOMPARE(f.field<QLineEdit>("TaxpayerIDNo")->displayText(), p.TaxpayerIDNo);
        QCOMPARE(f.box("chkBoxFYes")->isChecked(), p.chkBoxFYes != 0);
        QCOMPARE(f.field<QRadioButton>("chkSSN")->isChecked(), p.chkSSN);
        // The document still equals a fresh filledReturn(3), so showing it wrote nothing back.
        QCOMPARE(f.session.doc, filledReturn(3));
        QVERIFY(!f.session.state.FormsChanged);

        // New empties every field again; the masked field keeps its place holders.
        f.session.NewReturn();
        // New clears the text fields but refills the masked number with its nine place holders,
        // both on screen and in the record.
        QVERIFY(f.field<QLineEdit>("txtName")->text().isEmpty());
        QCOMPARE(f.field<QLineEdit>("TaxpayerIDNo")->displayText(), QStringLiteral("_________"));
        QCOMPARE(f.session.doc.page1.TaxpayerIDNo, QStringLiteral("_________"));
        QVERIFY(!f.box("chkBoxFYes")->isChecked());
        QVERIFY(!f.field<QRadioButton>("chkSSN")->isChecked());
        // After New, focus lands on the identification number, which is first in tab order.
        QCOMPARE(QApplication::focusWidget(), f.field("TaxpayerIDNo"));
        QVERIFY(!f.session.state.FormsChanged);
    }

    // The barcode caption, the form title and the tax-year texts are compared with their full 2019
    // strings.
    void textsAreBuiltFromTheTaxYear()
    {
        Page1Fixture f;
        auto *barcode = f.field<gui::FormBarcode>("Barcod1");
        QCOMPARE(barcode->property("Caption").toString(), QStringLiteral("190310214872"));
        // The readable text is the caption framed by asterisks.
        QCOMPARE(barcode->readableText(), QStringLiteral("*190310214872*"));
        QCOMPARE(f.field<QLabel>("lblFormTitle1")->text(), QStringLiteral("2019 FP-31 Personal"));
        QCOMPARE(f.field<QLabel>("lblTaxYear")->text(),
            QStringLiteral(
                "Tax year beginning July 1, 2018       and ending June 30, 2019    Due Date: July 31, 2018"));
        QCOMPARE(f.field<QLabel>("lblOfficeNote")->text(),
            QStringLiteral("Office building owners must attach a list of tenants as of July 1, 2018.  Include the "
                           "building address, taxpayer ID and room number"));
        // The hidden fields of the return are on the page but never shown.
        for (const char *hidden : { "chkAddressChange", "mskFedEmployerIDNo", "mskSSN" })
            QVERIFY(!f.field(hidden)->isVisible());
        // The sheet is larger than the window.
        QVERIFY(f.page("frmPage1")->panel()->height() > f.page("frmPage1")->height());
    }

    // Renders the on-screen barcode into an image and decodes it with zbarimg, so the drawn bars
    // are checked and not just the caption. The test is skipped where findExecutable cannot find
    // zbarimg on the PATH.
    void onScreenBarcodeReadsBack()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
            QSKIP("zbarimg is not installed");
        Page1Fixture f;
        auto *barcode = f.field<gui::FormBarcode>("Barcod1");
        // Drawn three times larger than on screen, with a quiet zone around it.
        constexpr int Scale = 3;
        // The image is the widget plus 20 pixels on each side, all multiplied by Scale. A 200 by
        // 50 widget would give 720 by 270 pixels.
        QImage image((barcode->size() + QSize(40, 40)) * Scale, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(Scale, Scale);
        // The target point is in unscaled units because the painter is already scaled, so the
        // 20-pixel margin becomes 60 pixels in the image.
        barcode->render(&painter, QPoint(20, 20), QRegion(), QWidget::DrawChildren);
        // The painter is ended before saving so that all drawing has reached the image.
        painter.end();
        // The folder and the PNG in it are deleted when folder goes out of scope at the end of the
        // test.
        QTemporaryDir folder;
        const QString png = folder.filePath(QStringLiteral("barcode.png"));
        QVERIFY(image.save(png));

        // The decoded content must equal the caption checked in the previous test.
        QCOMPARE(zbarDecode(png), QStringLiteral("190310214872"));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs each private slot as a test.
// The moc include provides the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(Page1Test)
#include "test_page1.moc"
