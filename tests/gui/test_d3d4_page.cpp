/*
 * Tests the page holding the D-3 and D-4 schedule grids. D3D4Fixture shows and activates the main
 * window, selects tab 5 and finds both grids. Its type method then enters text into a cell the way
 * a user would, ending with Enter. The checks compare the document's cells, reached through cells,
 * with the text each grid shows. They cover per-column formatting, totals in row 6, the
 * billion-dollar limit warning, date checks, Enter movement, header fields, the barcode,
 * horizontal scrolling, and loading a return without marking it changed.
 */
#include "gui/table/table_view.h"
#include "gui/widgets/form_sheet_widgets.h"
#include "shell_fixture.h"

#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

using namespace karno;
using namespace karno::test;

class D3D4PageTest : public QObject
{
    Q_OBJECT

private:
    struct D3D4Fixture : ShellFixture {
        gui::PageWindow *d3d4;
        gui::TableView *d3;
        gui::TableView *d4;
        D3D4Fixture()
        {
            d3d4 = page("frmD3D4");
            window->resize(1100, 700);
            window->show();
            window->activateWindow();
            // Focus and key tests depend on an active window. qFatal stops the run, because a
            // constructor has no test to fail.
            if (!QTest::qWaitForWindowActive(window.get()))
                qFatal("the window did not become active");
            window->selectTab(5);
            d3 = d3d4->findChild<gui::TableView *>(QStringLiteral("grdScheduleD3"));
            d4 = d3d4->findChild<gui::TableView *>(QStringLiteral("grdScheduleD4"));
        }
        // Types into a cell and presses Enter: the first key opens the
        // cell's editor, which takes the rest.
        void type(gui::TableView *grid, int row, int column, const QString &text)
        {
            grid->setFocus();
            grid->setActiveCell(row, column);
            // The first character goes to the grid to open the editor. The rest, and Enter, go to
            // whatever then has focus, which is that editor.
            QTest::keyClick(grid, text.at(0).toLatin1());
            QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Waits for the editor to close and focus to return to the grid before the next call.
            QTRY_VERIFY(grid->hasFocus());
            QCoreApplication::processEvents(); // the move after Enter
        }
        const D3D4Grid &cells(gui::TableView *grid) const
        {
            // Any grid other than d3 is treated as D-4.
            return grid == d3 ? session.doc.d3d4.grdScheduleD3 : session.doc.d3d4.grdScheduleD4;
        }
    };

    static QString limitWarning(const char *what, const char *schedule)
    {
        // The expected text is compared exactly, wording included, with the amount kind and
        // schedule name filled in.
        return QStringLiteral("The total %1 exceeds $1,000,000,000.  DC will not except this %2 Schedule.  Check with "
                              "DC to see how to handle this situation.")
            .arg(QLatin1String(what), QLatin1String(schedule));
    }

private slots:
    void cellsStoreWhatTheirKindTakes()
    {
        D3D4Fixture f;
        QVERIFY(f.d3 && f.d4);
        f.type(f.d3, 2, 1, QStringLiteral("Servers\"X\" and more"));
        // The 19 typed characters are cut to 13, and double quotes become single ones.
        QCOMPARE(f.cells(f.d3).at(2, 1), QStringLiteral("Servers'X' an")); // 13 characters, quotes filtered
        f.type(f.d3, 2, 2, QStringLiteral("07012018"));
        // Eight digits are stored as a date in the form 07-01-2018.
        QCOMPARE(f.cells(f.d3).at(2, 2), QStringLiteral("07-01-2018"));
        f.type(f.d3, 2, 4, QStringLiteral("1234.5"));
        QCOMPARE(f.cells(f.d3).at(2, 4), QStringLiteral("1,234.50"));
        // Row 6 is the total row; with a single amount in column 4 the total equals it.
        QCOMPARE(f.d3->cellText(6, 4), QStringLiteral("1,234.50"));
        f.type(f.d4, 3, 7, QStringLiteral("-99999.99"));
        QCOMPARE(f.cells(f.d4).at(3, 7), QStringLiteral("-99,999.99"));
        QVERIFY(f.session.state.FormsChanged);
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A full date shows whole in every date column ("02-08-201" was cut),
    // and the grids still lie within the page.
    void dateColumnsShowAWholeDate()
    {
        D3D4Fixture f;
        const QString date = QStringLiteral("02-08-2019");
        for (gui::TableView *grid : { f.d3, f.d4 }) {
            for (int column : { 2, 3, 8 }) {
                // Model indexes count from zero while the tests' columns count from one, hence
                // column - 1.
                const QModelIndex cell = grid->model()->index(1, column - 1);
                const QVariant cellFont = cell.data(Qt::FontRole);
                const QFontMetrics metrics(cellFont.isValid() ? cellFont.value<QFont>() : grid->font());
                // Each side needs the focus-frame margin plus one pixel. The column width less one
                // must hold the date's width plus both margins.
                const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
                QVERIFY2(grid->columnWidth(column - 1) - 1 >= metrics.horizontalAdvance(date) + 2 * margin,
                    qPrintable(QStringLiteral("%1 column %2").arg(grid->objectName()).arg(column)));
            }
            // Both grids must still end inside the page's panel.
            QVERIFY(grid->geometry().right() < f.d3d4->panel()->width());
        }
    }

    void originalCostLimitWarnsOnce()
    {
        D3D4Fixture f;
        f.type(f.d3, 2, 4, QStringLiteral("600000000"));
        QVERIFY(f.prompter.messages.isEmpty());
        // 600,000,000 alone stays quiet. Adding 500,000,000 brings the column total to
        // 1,100,000,000, which warns once.
        f.type(f.d3, 3, 4, QStringLiteral("500000000"));
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.last().text, limitWarning("original cost", "D-3"));
        QCOMPARE(f.d3->cellText(6, 4), QStringLiteral("1,100,000,000.00"));

        // A column 4 total over the limit does not warn when column 5 changes.
        f.type(f.d3, 2, 5, QStringLiteral("10"));
        // Only changes to column 4 warn about the original cost, so an edit in column 5 adds no
        // message.
        QCOMPARE(f.prompter.messages.size(), 1);

        // D-4 names its own schedule; exactly the limit is accepted quietly.
        f.type(f.d4, 2, 5, QStringLiteral("600000000"));
        f.type(f.d4, 3, 5, QStringLiteral("400000000"));
        // 600,000,000 + 400,000,000 is exactly 1,000,000,000, which gives no warning. The further
        // 0.01 triggers the D-4 remaining cost message.
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.d4->cellText(6, 5), QStringLiteral("1,000,000,000.00"));
        f.type(f.d4, 4, 5, QStringLiteral("0.01"));
        QCOMPARE(f.prompter.last().text, limitWarning("remaining cost", "D-4"));
    }

    void spaceClearsACellAndEmptiesAnEmptyColumnsTotal()
    {
        D3D4Fixture f;
        f.type(f.d3, 2, 4, QStringLiteral("0"));
        QCOMPARE(f.d3->cellText(6, 4), QStringLiteral("0.00"));
        f.d3->setActiveCell(2, 4);
        // Space clears a numeric cell. Once column 4 has no values, its total becomes empty both
        // on screen and in the document's row 6.
        QTest::keyClick(f.d3, Qt::Key_Space);
        QCOMPARE(f.cells(f.d3).at(2, 4), QString());
        QCOMPARE(f.d3->cellText(6, 4), QString());
        QCOMPARE(f.cells(f.d3).at(6, 4), QString());

        // In the text columns a space is typed.
        f.type(f.d3, 2, 6, QStringLiteral("A B"));
        QCOMPARE(f.cells(f.d3).at(2, 6), QStringLiteral("A B"));
    }

    void invalidDateIsReportedAndKept()
    {
        D3D4Fixture f;
        // "13452019" is formatted as 13-45-2019 and reported. Grid row 5 is named row 4 in the
        // message, and the invalid date is still stored.
        f.type(f.d4, 5, 8, QStringLiteral("13452019"));
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.last().text,
            QStringLiteral(
                "Schedule D-4, row 4:\r\n\r\nThe Date 13-45-2019 is invalid. \r\n\r\nPlease enter a valid date.\n"));
        QCOMPARE(f.cells(f.d4).at(5, 8), QStringLiteral("13-45-2019"));
    }

    void enterMovesAlongTheRowThenDown()
    {
        D3D4Fixture f;
        f.type(f.d3, 2, 1, QStringLiteral("PC"));
        // Enter after typing in column 1 of row 2 moves along to column 2 of that row.
        QCOMPARE(f.d3->activeCell(), QPoint(2, 2));
        f.type(f.d3, 3, 8, QStringLiteral("01012019"));
        // From column 8, the last column of row 3, Enter goes down to the first column of row 4,
        // read here as QPoint(1, 4).
        QCOMPARE(f.d3->activeCell(), QPoint(1, 4));

        // Locked rows are never coloured; the active property cell is cyan.
        QCOMPARE(f.d3->cellColour(4, 1), QColor(0, 255, 255));
        // Choosing a cell in the total row colours nothing and leaves no highlighted cell, and the
        // property cell turns white.
        f.d3->setActiveCell(6, 8);
        QVERIFY(!f.d3->cellColour(6, 8).isValid());
        QCOMPARE(f.d3->highlightedCell(), QPoint());
        QCOMPARE(f.d3->cellColour(4, 1), QColor(Qt::white));
        // Enter on the total row moves focus out of the grid.
        QTest::keyClick(f.d3, Qt::Key_Return);
        QTRY_VERIFY(!f.d3->hasFocus());
    }

    void headerFieldsAndGetPage1Information()
    {
        D3D4Fixture f;
        auto *name = f.d3d4->findChild<QLineEdit *>(QStringLiteral("txtD3D4TaxPayerName"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Acme"));
        QCOMPARE(f.session.doc.d3d4.txtD3D4TaxPayerName, QStringLiteral("Acme"));
        QVERIFY(f.session.state.FormsChanged);

        auto *beginning = f.d3d4->findChild<QLineEdit *>(QStringLiteral("mskTaxYearBeginning"));
        beginning->setFocus();
        beginning->setCursorPosition(0);
        // The date entered is February 30. On leaving the field it is reported once, and the
        // stored value falls back to the empty mask.
        QTest::keyClicks(beginning, QStringLiteral("02302019"));
        name->setFocus();
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.session.doc.d3d4.mskTaxYearBeginning, QStringLiteral("__/__/____"));

        f.session.state.FormsChanged = false;
        f.session.doc.page1.txtName = QStringLiteral("Acme Holdings");
        // The button copies page 1's name. Page 1's empty TINs show as mask placeholders in both
        // TIN fields, and the return is marked changed.
        f.d3d4->findChild<QPushButton *>(QStringLiteral("cmdGetTINfromPage1"))->click();
        for (const char *tin : { "mskD3D4Tin", "mskD3D4Tin2" })
            QCOMPARE(f.d3d4->findChild<QLineEdit *>(QLatin1String(tin))->displayText(), QStringLiteral("_________"));
        QCOMPARE(name->text(), QStringLiteral("Acme Holdings"));
        QVERIFY(f.session.state.FormsChanged);
    }

    void sheetShowsHeadingsAndBarcode()
    {
        D3D4Fixture f;
        QCOMPARE(f.d3->cellText(1, 3), QStringLiteral("QHTC CERT Date"));
        QCOMPARE(f.d4->cellText(1, 3), QStringLiteral("Lessee's CERT Date"));
        QCOMPARE(f.d4->cellText(6, 3), QStringLiteral("Total:"));
        // Row 6 column 4 (model index 5, 3) and the top-left cell cannot be edited.
        QVERIFY(!(f.d3->model()->index(5, 3).flags() & Qt::ItemIsEditable));
        QVERIFY(!(f.d3->model()->index(0, 0).flags() & Qt::ItemIsEditable));
        auto *barcode = f.d3d4->findChild<gui::FormBarcode *>(QStringLiteral("Barcod1"));
        QCOMPARE(barcode->caption(), QStringLiteral("190310234872"));
    }

    void horizontalBarReachesTheRightEdgeInASmallWindow()
    {
        D3D4Fixture f;
        f.window->resize(800, 600);
        QCoreApplication::processEvents();
        auto *bar = f.d3d4->findChild<QScrollBar *>(QStringLiteral("HScroll1"));
        QWidget *panel = f.d3d4->panel();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // Scrolling fully right moves the panel left by the bar's maximum.
        QCOMPARE(panel->x(), -bar->maximum());
        // the panel's right edge is now at the window's inner edge
        QVERIFY(panel->geometry().right() < f.d3d4->width());
        // The right edge must lie within the bar's height plus 2 pixels of the page's inner edge.
        QVERIFY(panel->geometry().right() >= f.d3d4->width() - bar->height() - 2);
    }

    void showsTheReturnWithoutMarkingIt()
    {
        D3D4Fixture f;
        f.session.doc.d3d4.grdScheduleD4.at(4, 6) = QStringLiteral("Lessor Inc, 1 Main St");
        f.session.doc.d3d4.grdScheduleD4.at(6, 4) = QStringLiteral("5.00");
        f.session.doc.d3d4.mskD3D4Tin2 = QStringLiteral("123456789");
        // Loading fills the grids and fields but must leave FormsChanged false.
        f.window->returnLoaded();
        QCOMPARE(f.d4->cellText(4, 6), QStringLiteral("Lessor Inc, 1 Main St"));
        QCOMPARE(f.d4->cellText(6, 4), QStringLiteral("5.00"));
        QCOMPARE(
            f.d3d4->findChild<QLineEdit *>(QStringLiteral("mskD3D4Tin2"))->displayText(), QStringLiteral("123456789"));
        QVERIFY(!f.session.state.FormsChanged);

        // A new return empties the data cells, while fixed labels such as Total: remain.
        f.session.NewReturn();
        QCOMPARE(f.d4->cellText(4, 6), QString());
        QCOMPARE(f.d4->cellText(6, 3), QStringLiteral("Total:"));
    }
};

QTEST_MAIN(D3D4PageTest)
#include "test_d3d4_page.moc"
