#include "core/settings/settings.h"
#include "core/table/form_tables.h"
#include "gui/pages/page2_page.h"
#include "gui/table/table_palette.h"
#include "gui/table/table_view.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/first_key_rule.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "shell_fixture.h"
#include "support/sample_returns.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace karno;
using namespace karno::test;
using Kind = CellRole;
namespace Palette = gui::TablePalette;

namespace
{
// A shown main window on page 2 of a new return.
struct Page2Fixture : ShellFixture {
    // Set in the constructor once tab 1 is selected, and null until then.
    gui::TableView *grid = nullptr;

    // Takes the same steps as page 1's fixture, plus selecting page 2 so that its widgets are
    // shown and can take focus before any test touches them.
    Page2Fixture()
    {
        gui::conventionsContext().prompter = &prompter;
        window->resize(900, 600);
        window->show();
        session.NewReturn();
        window->selectTab(1);
        // The grid is looked up only after the tab switch.
        grid = field<gui::TableView>("grdComputationOfPPT");
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("main window not active");
    }

    // Searches frmPage2's descendants by object name, and yields null if the name is absent or the
    // widget is not a T.
    template <typename T = QWidget> T *field(const char *name) const
    {
        return page("frmPage2")->findChild<T *>(QLatin1String(name));
    }

    // Reads the stored document rather than the view, so it shows the record's own formatting,
    // such as thousands separators, after the grid has written back.
    QString cell(int row, int column) const { return session.doc.page2.grdComputationOfPPT.at(row, column); }

    // Moves to a cell (counted from 1) and types into it as the user does:
    // the first key opens the cell's editor, Enter closes it.
    void typeIntoCell(int row, int column, const QString &keys)
    {
        // The grid is focused before the cell is chosen so that the keys reach the grid and not
        // whichever widget had focus.
        grid->setFocus();
        grid->setActiveCell(row, column);
        // Each character goes separately to whatever holds focus at that moment. The first lands
        // on the grid and opens the editor, which takes focus and receives the rest. On a cell
        // that opens no editor, every key and the Return go to the grid itself.
        for (QChar key : keys)
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The editor hands its text over once the key has been handled.
        QCoreApplication::processEvents();
    }

    void typeInto(const char *name, const QString &keys)
    {
        QWidget *target = field(name);
        target->setFocus();
        QTest::keyClicks(target, keys);
    }
};

// The kinds of columns 2 and 3, row by row: Entered, Computed, Fixed, Locked.
const char *const ExpectedKinds[17]
    = { "LL", "EE", "EE", "EE", "EE", "CL", "LC", "LF", "LC", "LF", "LC", "LE", "LE", "LE", "LC", "LC", "LC" };

// Each of the 17 strings holds one letter for column 2 and then one for column 3. Any letter other
// than E, C or F, including L, maps to Locked.
Kind kindOf(char letter)
{
    switch (letter) {
    case 'E':
        return CellRole::Entered;
    case 'C':
        return CellRole::Computed;
    case 'F':
        return CellRole::Fixed;
    default:
        return CellRole::Locked;
    }
}
} // namespace

class Page2Test : public QObject
{
    Q_OBJECT

private slots:
    // For every row, column 1 must have the locked colour. Each amount cell's role in the table
    // must match ExpectedKinds, exactly the Entered cells may be edited in the model, and Computed
    // cells must have the computed colour.
    void onlyEnteredCellsTakeTyping()
    {
        Page2Fixture f;
        for (int row = 1; row <= 17; ++row) {
            QCOMPARE(f.grid->cellColour(row, 1), Palette::locked());
            for (int column = 2; column <= 3; ++column) {
                const Kind expected = kindOf(ExpectedKinds[row - 1][column - 2]);
                QCOMPARE(page2ComputationTable().role(row, column), expected);
                // The model counts rows and columns from 0, hence the minus one on both.
                const bool editable = f.grid->model()->index(row - 1, column - 1).flags() & Qt::ItemIsEditable;
                QCOMPARE(editable, expected == CellRole::Entered);
                if (expected == CellRole::Computed)
                    QCOMPARE(f.grid->cellColour(row, column), Palette::computed());
            }
        }
        // The fixed amount in row 8 and the rate in row 10 are shown as the table sets them.
        QCOMPARE(f.grid->cellText(8, 3), QStringLiteral("225,000"));
        QCOMPARE(f.grid->cellText(10, 3), QStringLiteral(".0340"));
        QCOMPARE(f.grid->cellText(13, 1),
            QStringLiteral("11.  If his is an amended 2019 return, payments made with original 2019  FP-31"));

        // Typing on a computed, a fixed and a locked cell changes nothing.
        const ReturnDocument before = f.session.doc;
        // Row 11 column 3 is Computed, row 8 column 3 is Fixed and row 6 column 3 is Locked, so
        // none of them may change the document copied just above.
        f.typeIntoCell(11, 3, QStringLiteral("9"));
        f.typeIntoCell(8, 3, QStringLiteral("9"));
        f.typeIntoCell(6, 3, QStringLiteral("9"));
        QCOMPARE(f.session.doc, before);
        QCOMPARE(f.grid->cellText(8, 3), QStringLiteral("225,000"));
    }

    // At the window's first size the page shows both amount columns whole,
    // and the largest amount a cell takes fits its column.
    void bothColumnsFitTheDefaultWindow()
    {
        Page2Fixture f;
        // The resize is awaited with QTRY because a window manager can apply it later.
        f.window->resize(800, 600);
        QTRY_COMPARE(f.window->size(), QSize(800, 600));
        gui::PageWindow *page = f.page("frmPage2");
        // The visible right edge is the page width or the left edge of the vertical scroll bar,
        // whichever is smaller, so a column running under the bar counts as cut off.
        const int visibleRight = std::min(page->width(), page->verticalBar()->x());
        const QString largest = QStringLiteral("999,999,999,999,999");
        for (int column = 2; column <= 3; ++column) {
            const int c = column - 1;
            // Maps the column's left edge from grid viewport coordinates into page coordinates and
            // adds the column width.
            const int right = f.grid->viewport()->mapTo(page, QPoint(f.grid->columnViewportPosition(c), 0)).x()
                + f.grid->columnWidth(c);
            QVERIFY2(right <= visibleRight,
                qPrintable(QStringLiteral("column %1 ends at %2 of %3").arg(column).arg(right).arg(visibleRight)));
            // Allows for the focus frame margin plus one pixel on each side. The 19 characters of
            // the largest amount must fit inside that.
            const int margins = 2 * (f.grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, f.grid) + 1);
            QVERIFY(f.grid->fontMetrics().horizontalAdvance(largest) + margins <= f.grid->columnWidth(c));
        }
    }

    void totalsFollowATypedAmount()
    {
        Page2Fixture f;
        f.typeIntoCell(3, 3, QStringLiteral("300000"));
        QCOMPARE(f.cell(3, 3), QStringLiteral("300,000"));
        QCOMPARE(f.cell(7, 3), QStringLiteral("300,000")); // line 6
        QCOMPARE(f.cell(9, 3), QStringLiteral("75,000")); // line 8
        QCOMPARE(f.cell(11, 3), QStringLiteral("2,550")); // tax
        // The view shows the same text as the record.
        QCOMPARE(f.grid->cellText(11, 3), QStringLiteral("2,550"));
        QVERIFY(f.session.state.FormsChanged);

        // A payment larger than the tax is an overpayment.
        f.typeIntoCell(12, 3, QStringLiteral("3000"));
        QCOMPARE(f.cell(15, 3), QStringLiteral("3,000")); // line 13
        QCOMPARE(f.cell(16, 3), QStringLiteral("0")); // balance due
        QCOMPARE(f.cell(17, 3), QStringLiteral("450")); // overpayment
        QCOMPARE(f.grid->cellText(17, 3), QStringLiteral("450"));

        // Column A recomputes line 5 alone; amounts are kept in whole dollars.
        f.typeIntoCell(3, 2, QStringLiteral("1234.5"));
        // 1234.5 is rounded up to 1,235, and row 6 of column A follows it.
        QCOMPARE(f.cell(3, 2), QStringLiteral("1,235"));
        QCOMPARE(f.cell(6, 2), QStringLiteral("1,235"));
        // The column 3 total stays at 300,000, untouched by the column A entry.
        QCOMPARE(f.cell(7, 3), QStringLiteral("300,000"));

        // Letters cannot be typed into an amount.
        f.typeIntoCell(2, 2, QStringLiteral("7x"));
        // The x is refused, leaving 7.
        QCOMPARE(f.cell(2, 2), QStringLiteral("7"));
    }

    // Space on an entered cell cuts it. The cell is emptied, its shown text goes to the clipboard
    // and the totals are recomputed. 250,000 first gives a tax of (250,000 − 225,000) × .0340 =
    // 850, and after the cut the tax reads 0.
    void spaceCutsEnteredCellsAndEnterOpensTheEditor()
    {
        Page2Fixture f;
        f.typeIntoCell(2, 3, QStringLiteral("250000"));
        QCOMPARE(f.cell(11, 3), QStringLiteral("850"));

        f.grid->setActiveCell(2, 3);
        QTest::keyClick(f.grid, Qt::Key_Space);
        QCOMPARE(f.cell(2, 3), QString());
        // The clipboard receives the formatted text, separator included.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("250,000"));
        QCOMPARE(f.cell(11, 3), QStringLiteral("0"));
        QCOMPARE(f.grid->cellText(2, 3), QString());

        // Space on a computed or fixed cell leaves it.
        f.grid->setActiveCell(11, 3);
        QTest::keyClick(f.grid, Qt::Key_Space);
        QCOMPARE(f.grid->cellText(11, 3), QStringLiteral("0"));
        f.grid->setActiveCell(10, 3);
        QTest::keyClick(f.grid, Qt::Key_Space);
        QCOMPARE(f.grid->cellText(10, 3), QStringLiteral(".0340"));

        // Enter opens the editor of an entered cell and types nothing.
        f.grid->setActiveCell(12, 3);
        // Return on an entered cell opens an empty editor. Escape then closes it without storing
        // anything.
        QTest::keyClick(f.grid, Qt::Key_Return);
        QVERIFY(f.grid->isEditing());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QVERIFY(editor->text().isEmpty());
        QTest::keyClick(editor, Qt::Key_Escape);
        // ... and nothing on a locked one.
        f.grid->setActiveCell(7, 3);
        // Row 7 column 3 is not an Entered cell, so Return opens no editor there.
        QTest::keyClick(f.grid, Qt::Key_Return);
        QVERIFY(!f.grid->isEditing());
    }

    // Focusing the grid while the cursor sits on locked row 1 moves the cursor to the first
    // entered cell, row 2 column 2, and paints that cell with the highlight colour.
    void gridFocusStartsOnLineOneColumnA()
    {
        Page2Fixture f;
        f.grid->setActiveCell(1, 1);
        f.grid->setFocus();
        QCOMPARE(f.grid->activeCell(), QPoint(2, 2));
        QCOMPARE(f.grid->cellColour(2, 2), Palette::highlight());

        // The highlight goes with the cursor, to entered cells only.
        f.grid->setActiveCell(12, 3);
        // Moving the cursor repaints the cell it left with the entered colour.
        QCOMPARE(f.grid->cellColour(2, 2), Palette::entered());
        QCOMPARE(f.grid->cellColour(12, 3), Palette::highlight());
        f.grid->setActiveCell(11, 3);
        // A computed cell keeps its own colour under the cursor.
        QCOMPARE(f.grid->cellColour(11, 3), Palette::computed());

        // Leaving the grid puts the cursor back on line 1, column A.
        f.grid->setActiveCell(13, 3);
        // Losing focus puts the active cell back on row 2 column 2 and removes the highlight from
        // every cell.
        f.field("txtTitle")->setFocus();
        QCOMPARE(f.grid->activeCell(), QPoint(2, 2));
        QCOMPARE(f.grid->cellColour(13, 3), Palette::entered());
        QCOMPARE(f.grid->cellColour(2, 2), Palette::entered());
    }

    // The grid appears once in the expected list, even though Tab stops on several of its cells.
    void tabVisitsTheFieldsInTheirOrderOnThePage()
    {
        Page2Fixture f;
        const QStringList expected = { "txtTaxPayerName", "grdComputationOfPPT", "rdoPaymentOutSideUSYes",
            "rdoPaymentOutSideUSNo", "rdoOutSideUSYes", "rdoOutSideUSNo", "chkDesignee", "txtDesignee",
            "mskDesigneePhoneNumber", "txtTitle", "mskOwnerDate", "mskDayTimePhone", "cmdPreparerInformation",
            "txtFirmName", "mskPreparerDate", "txtPreparerPTIN", "txtAddress", "mskDayTimePhonePreparer" };
        f.field("txtTaxPayerName")->setFocus();
        QStringList visited = { QApplication::focusWidget()->objectName() };
        // Tab walks the grid's entry cells first, then leaves it.
        for (int keys = 0; visited.size() < expected.size() && keys < 200; ++keys) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            // The grid's editor or viewport may have no object name, so the nearest named ancestor
            // stands in for it.
            while (focus && !focus->objectName().size())
                focus = focus->parentWidget();
            // Consecutive stops on the same named widget count once, which folds the grid's cells
            // into a single entry.
            if (focus && focus->objectName() != visited.last())
                visited.append(focus->objectName());
        }
        QCOMPARE(visited, expected);
    }

    // Rows cover length limits, quote replacement and masked phone and date fields. A masked field
    // stores its literals and keeps place holders in the places not typed.
    void typedFieldsAreStoredAsShown_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("name cut at 29") << "txtTaxPayerName" << QString(31, QLatin1Char('n'))
                                        << QString(29, QLatin1Char('n'));
        QTest::newRow("title, quote becomes apostrophe") << "txtTitle"
                                                         << "\"Boss\""
                                                         << "'Boss'";
        QTest::newRow("PTIN cut at 9") << "txtPreparerPTIN"
                                       << "P123456789"
                                       << "P12345678";
        // Ten digits fill the phone mask, and the brackets, space and dash come from the mask.
        QTest::newRow("designee phone") << "mskDesigneePhoneNumber"
                                        << "2025551234"
                                        << "(202) 555-1234";
        // Three digits fill only the area code, and the rest stays as underscores.
        QTest::newRow("part of a phone") << "mskDayTimePhone"
                                         << "301"
                                         << "(301) ___-____";
        // Four digits fill month and day, and the year stays as place holders.
        QTest::newRow("part of a date") << "mskOwnerDate"
                                        << "0701"
                                        << "07/01/____";
        QTest::newRow("firm address cut at 35")
            << "txtAddress" << QString(36, QLatin1Char('a')) << QString(35, QLatin1Char('a'));
    }

    // Types into the named field and compares the Page2 member stored under the same name.
    void typedFieldsAreStoredAsShown()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Page2Fixture f;
        f.typeInto(field.toLatin1().constData(), typed);
        const Page2 &p = f.session.doc.page2;
        const QHash<QString, QString> values = { { "txtTaxPayerName", p.txtTaxPayerName }, { "txtTitle", p.txtTitle },
            { "txtPreparerPTIN", p.txtPreparerPTIN }, { "mskDesigneePhoneNumber", p.mskDesigneePhoneNumber },
            { "mskDayTimePhone", p.mskDayTimePhone }, { "mskOwnerDate", p.mskOwnerDate },
            { "txtAddress", p.txtAddress } };
        QCOMPARE(values.value(field), stored);
    }

    // 13/45/2019 is refused on Enter. One message goes through the fixture's prompter, the stored
    // date returns to the empty mask and focus stays in the field for retyping.
    void enterChecksThePreparersDate()
    {
        Page2Fixture f;
        f.typeInto("mskPreparerDate", QStringLiteral("13452019"));
        QTest::keyClick(f.field("mskPreparerDate"), Qt::Key_Return);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.last().text, gui::invalidDateMessage(QStringLiteral("13/45/2019")));
        QCOMPARE(f.session.doc.page2.mskPreparerDate, QStringLiteral("__/__/____"));
        QCOMPARE(QApplication::focusWidget(), f.field("mskPreparerDate"));

        // Cursor at 0 so that the new digits fill the mask from the month onward.
        f.field<QLineEdit>("mskPreparerDate")->setCursorPosition(0);
        QTest::keyClicks(f.field("mskPreparerDate"), QStringLiteral("07012019"));
        QTest::keyClick(f.field("mskPreparerDate"), Qt::Key_Return);
        // With a valid date, Enter moves on to the PTIN field, and the message count stays at 1.
        QTRY_COMPARE(QApplication::focusWidget(), f.field("txtPreparerPTIN"));
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.session.doc.page2.mskPreparerDate, QStringLiteral("07/01/2019"));
    }

    void enterOnTheLastFieldGoesToTheSchedules()
    {
        Page2Fixture f;
        // Scrolled down first so that the reset to the top can be seen.
        f.page("frmPage2")->verticalBar()->setValue(300);
        f.field("mskDayTimePhonePreparer")->setFocus();
        QTest::keyClick(f.field("mskDayTimePhonePreparer"), Qt::Key_Return);
        // Enter on the last field selects tab index 2. The untouched phone is stored as its empty
        // mask.
        QCOMPARE(f.window->tabStrip()->currentIndex(), 2);
        QCOMPARE(f.page("frmPage2")->verticalBar()->value(), 0);
        QCOMPARE(f.session.doc.page2.mskDayTimePhonePreparer, QStringLiteral("(___) ___-____"));
    }

    void preparersInformationFillsThePreparersBlock()
    {
        Page2Fixture f;
        QTemporaryDir folder;
        // A Settings object over an INI file in a temporary folder supplies the preparer data, and
        // the session points at it for the click.
        Settings settings(folder.filePath(QStringLiteral("KARNO.INI")), folder.path());
        // Five setup lines. The checks below expect the second line as the firm name and the fifth
        // as the address.
        settings.preparer.txtSetup = { QStringLiteral("Pat Doe"), QStringLiteral("Doe Tax Service"),
            QStringLiteral("1 Main St"), QString(), QStringLiteral("Washington, DC 20001") };
        settings.preparer.mskPreparerPhone = QStringLiteral("(202) 555-0101");
        settings.preparer.txtPreparerPTIN = QStringLiteral("P01234567");
        settings.preparer.mskPreparerSSN = QStringLiteral("123-45-6789");
        settings.preparer.mskPreparerFEIN = QStringLiteral("12-3456789");
        f.session.settings = &settings;

        // The click copies into both the Page2 record and the visible fields, including the SSN
        // and FEIN, whose widgets are hidden, and it marks the return changed.
        QTest::mouseClick(f.field<QPushButton>("cmdPreparerInformation"), Qt::LeftButton);
        const Page2 &p = f.session.doc.page2;
        QCOMPARE(p.txtFirmName, QStringLiteral("Doe Tax Service"));
        QCOMPARE(p.txtAddress, QStringLiteral("Washington, DC 20001"));
        QCOMPARE(p.mskDayTimePhonePreparer, QStringLiteral("(202) 555-0101"));
        QCOMPARE(p.txtPreparerPTIN, QStringLiteral("P01234567"));
        QCOMPARE(p.mskPreparerSSN, QStringLiteral("123-45-6789"));
        QCOMPARE(p.mskPreparerFEIN, QStringLiteral("12-3456789"));
        QCOMPARE(f.field<QLineEdit>("txtFirmName")->text(), QStringLiteral("Doe Tax Service"));
        QCOMPARE(f.field<QLineEdit>("mskDayTimePhonePreparer")->displayText(), QStringLiteral("(202) 555-0101"));
        QVERIFY(f.session.state.FormsChanged);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("KARNO - 2019 NEW -- NOT SAVED and HAS CHANGED"));
    }

    // Two radio pairs, each exclusive within itself. A click in one pair leaves the other pair
    // untouched.
    void optionPairsExcludeEachOther()
    {
        Page2Fixture f;
        const Page2 &p = f.session.doc.page2;
        auto *paymentYes = f.field<QRadioButton>("rdoPaymentOutSideUSYes");
        auto *paymentNo = f.field<QRadioButton>("rdoPaymentOutSideUSNo");
        QVERIFY(!paymentYes->isChecked() && !paymentNo->isChecked());
        QTest::mouseClick(paymentNo, Qt::LeftButton);
        QVERIFY(p.rdoPaymentOutSideUSNo && !p.rdoPaymentOutSideUSYes);
        QVERIFY(f.session.state.FormsChanged);
        QTest::mouseClick(paymentYes, Qt::LeftButton);
        QVERIFY(p.rdoPaymentOutSideUSYes && !p.rdoPaymentOutSideUSNo);
        QVERIFY(!paymentNo->isChecked());
        // The refund pair is a pair of its own.
        QVERIFY(!p.rdoOutSideUSYes && !p.rdoOutSideUSNo);
        QTest::mouseClick(f.field<QRadioButton>("rdoOutSideUSYes"), Qt::LeftButton);
        // Yes in the refund pair leaves Yes in the payment pair set.
        QVERIFY(p.rdoOutSideUSYes && p.rdoPaymentOutSideUSYes);
    }

    // Selecting page 2 copies the name and number from page 1 without marking the return. The
    // number is read again whenever the name field gains focus.
    void choosingTheTabCopiesNameAndNumberWithoutMarking()
    {
        Page2Fixture f;
        f.window->selectTab(0);
        QWidget *page1 = f.page("frmPage1");
        // The name and number are typed on page 1 as a user would type them.
        for (auto [name, keys] :
            { std::pair { "txtName", "Acme Supply" }, std::pair { "TaxpayerIDNo", "123456789" } }) {
            page1->findChild<QWidget *>(QLatin1String(name))->setFocus();
            QTest::keyClicks(page1->findChild<QWidget *>(QLatin1String(name)), QLatin1String(keys));
        }
        // Cleared so that the check below sees only the tab switch.
        f.session.state.FormsChanged = false;
        f.window->selectTab(1);
        QCOMPARE(f.field<QLineEdit>("txtTaxPayerName")->text(), QStringLiteral("Acme Supply"));
        QCOMPARE(f.field<QLabel>("lblFEIN_SSN")->text(), QStringLiteral("123456789"));
        QVERIFY(!f.session.state.FormsChanged);

        // The number is read again when the name field gains the focus.
        f.session.doc.page1.TaxpayerIDNo = QStringLiteral("555555555");
        // The number was changed in the record alone, so only the refresh on focus can carry it to
        // the label. Focus leaves the name field and returns to trigger that refresh.
        f.field("txtTitle")->setFocus();
        f.field("txtTaxPayerName")->setFocus();
        QCOMPARE(f.field<QLabel>("lblFEIN_SSN")->text(), QStringLiteral("555555555"));

        // New empties the number shown beside the name.
        f.session.NewReturn();
        // New empties both the copied number and the name.
        QVERIFY(f.field<QLabel>("lblFEIN_SSN")->text().isEmpty());
        QVERIFY(f.field<QLineEdit>("txtTaxPayerName")->text().isEmpty());
    }

    // Loads sample 5 with tracking off and checks the fields, the check box, the radio button and
    // one grid cell against the record, which must remain unchanged and unmarked.
    void showsTheReturnWithoutMarkingIt()
    {
        Page2Fixture f;
        f.session.state.ChangeTrackingOn = false;
        f.session.doc = filledReturn(5);
        f.window->returnLoaded();
        f.session.state.ChangeTrackingOn = true;
        const Page2 &p = f.session.doc.page2;
        QCOMPARE(f.field<QLineEdit>("txtFirmName")->text(), p.txtFirmName);
        QCOMPARE(f.field<QLineEdit>("mskOwnerDate")->displayText(), p.mskOwnerDate);
        QCOMPARE(f.field<QLineEdit>("mskDesigneePhoneNumber")->displayText(), p.mskDesigneePhoneNumber);
        QCOMPARE(f.field<QCheckBox>("chkDesignee")->isChecked(), p.chkDesignee != 0);
        QCOMPARE(f.field<QRadioButton>("rdoOutSideUSNo")->isChecked(), p.rdoOutSideUSNo);
        QCOMPARE(f.grid->cellText(12, 3), p.grdComputationOfPPT.at(12, 3));
        QCOMPARE(f.session.doc, filledReturn(5));
        QVERIFY(!f.session.state.FormsChanged);
    }

    void editsAfterTheFirstKeyStillMarkTheReturn()
    {
        // Page 2 is not armed again by Save: an edit there must still count.
        Page2Fixture f;
        f.typeInto("txtTitle", QStringLiteral("O"));
        QVERIFY(f.session.state.FormsChanged);
        // After the first key, the first-key rule is no longer armed for page 2. The steps below
        // show that later edits, in fields and in the grid alike, still mark the return.
        QVERIFY(!f.window->firstKeyRule().isArmed(QStringLiteral("frmPage2")));
        f.session.state.FormsChanged = false; // as Save leaves it
        f.typeInto("txtTitle", QStringLiteral("wner"));
        QVERIFY(f.session.state.FormsChanged);
        f.session.state.FormsChanged = false;
        f.typeIntoCell(12, 3, QStringLiteral("10"));
        QVERIFY(f.session.state.FormsChanged);
    }

    // Page 2's barcode caption differs from page 1's, and its readable text is the caption framed
    // by asterisks. The preparer SSN and FEIN widgets exist on the page but are never shown.
    void barcodeAndInstructionsAreBuiltFromTheTaxYear()
    {
        Page2Fixture f;
        auto *barcode = f.field<gui::FormBarcode>("Barcod1");
        QCOMPARE(barcode->property("Caption").toString(), QStringLiteral("190310224872"));
        QCOMPARE(barcode->readableText(), QStringLiteral("*190310224872*"));
        QVERIFY(f.field<QLabel>("lblPaymentInstructions")
                    ->text()
                    .contains(QStringLiteral("Include your TIN, \"FP-31\" and the tax year 2019 on your payment.")));
        for (const char *hidden : { "mskPreparerSSN", "mskPreparerFEIN" })
            QVERIFY(!f.field(hidden)->isVisible());
    }
};

// Creates the QApplication and runs each private slot, and the moc include provides the Q_OBJECT
// code for this .cpp class.
QTEST_MAIN(Page2Test)
#include "test_page2.moc"
