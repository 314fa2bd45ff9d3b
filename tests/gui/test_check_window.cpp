/*
 * Tests the return-check window that docks into the main window. Each case starts from a
 * ShellFixture holding a clean return, breaks one or two fields so that findings appear, and opens
 * the window with showCheckReturn. It then acts on the finding list. Findings are looked up by
 * their code through itemWithCode. Activating a finding with Enter or a double click must switch
 * to the right tab, select the location where needed and focus the field. Edits and the
 * Recalculate button must update the list.
 */
#include "core/check/check_return.h"
#include "core/entry/schedule_a.h"
#include "gui/check/check_return_window.h"
#include "gui/check/check_wiring.h"
#include "shell_fixture.h"
#include "support/check_samples.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>

using namespace karno;

namespace
{

// Scans the top-level items in order and compares column 2, the finding code. It returns the first
// match, or null when no item has that code.
QTreeWidgetItem *itemWithCode(QTreeWidget *list, const char *code)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(2) == QLatin1String(code))
            return list->topLevelItem(i);
    return nullptr;
}

// Gives a widget's rectangle in screen coordinates, so that a page field and the dock, which have
// different parents, can be tested for overlap.
QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

class CheckWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Docked below the pages, the window leaves the field it goes to in sight;
    // Enter and a double click on a finding both go there.
    void enterAndDoubleClickGoToTheFieldBesideTheWindow()
    {
        test::ShellFixture f;
        f.session.doc = test::checkedCleanReturn();
        // The two edits to the otherwise clean return produce the ZIP and signer-title findings
        // used below.
        f.session.doc.page1.txtZipCode2 = QStringLiteral("22201");
        f.session.doc.page2.txtTitle.clear();
        // The size leaves room for the dock under the pages. The window must be active, or the
        // focus comparisons would not hold.
        f.window->resize(1000, 760);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        gui::CheckReturnWindow &window = gui::showCheckReturn(*f.window);
        QCOMPARE(f.window->dockWidgetArea(&window), Qt::BottomDockWidgetArea);
        QTreeWidget *list = window.findingList();

        list->setCurrentItem(itemWithCode(list, "P1-ZIP-NOT-DC"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        QWidget *zip = f.page("frmPage1")->findChild<QWidget *>(QStringLiteral("txtZipCode2"));
        QCOMPARE(QApplication::focusWidget(), zip);
        // The field that was focused must stay uncovered by the docked window.
        QVERIFY(!globalRect(zip).intersects(globalRect(&window)));

        QTreeWidgetItem *title = itemWithCode(list, "SIGN-TITLE-MISSING");
        // The first click of the two selects the finding, the second goes.
        const QPoint at = list->visualItemRect(title).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        // The title field lives on the second tab, at index 1, so the double click must both
        // switch tabs and focus txtTitle.
        QCOMPARE(f.window->tabStrip()->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtTitle"));
    }

    // A location's total sits in the totals grid below its schedule.
    void aStaleTotalGoesToItsLocationsTotals()
    {
        test::ShellFixture f;
        f.session.doc = test::checkedCleanReturn();
        // An address for location 2 and a total in its ScheduleATotals row make the check report
        // SA-TOTAL-STALE for that location.
        f.session.doc.locations.LocationAddresses.at(2, 1) = QStringLiteral("500 Water Street SW");
        f.session.doc.schedules.ScheduleATotals.at(2, 2) = QStringLiteral("10.00");
        f.window->show();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        gui::CheckReturnWindow &window = gui::showCheckReturn(*f.window);
        QTreeWidget *list = window.findingList();
        list->setCurrentItem(itemWithCode(list, "SA-TOTAL-STALE"));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(f.window->tabStrip()->currentIndex(), 2);
        // Going to the finding also makes location 2 the effective location, and focus lands on
        // the totals grid below the schedule.
        QCOMPARE(effectiveLocation(f.session.state), 2);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("grdScheduleAFooter"));
    }

    void listFollowsEachEdit()
    {
        test::ShellFixture f;
        f.session.doc = test::checkedCleanReturn();
        f.session.doc.page1.txtName.clear();
        // returnLoaded refreshes the pages from the edited document before the check window is
        // opened.
        f.window->returnLoaded();
        f.window->show();
        gui::CheckReturnWindow &window = gui::showCheckReturn(*f.window);
        QVERIFY(itemWithCode(window.findingList(), "P1-NAME-MISSING"));

        auto *name = f.page("frmPage1")->findChild<QLineEdit *>(QStringLiteral("txtName"));
        QTest::keyClicks(name, QStringLiteral("Corner Bakery LLC"));
        QCOMPARE(f.session.doc.page1.txtName, QStringLiteral("Corner Bakery LLC"));
        // QTRY_COMPARE polls, because the list is expected to catch up with the edit rather than
        // change within keyClicks itself.
        QTRY_COMPARE(window.findingList()->topLevelItemCount(), 0);
    }

    void recalculatePutsStaleFiguresRight()
    {
        test::ShellFixture f;
        f.session.doc = test::checkedCleanReturn();
        // The reference stays bound to the document cell, so the final comparison sees the cell's
        // value after the recalculation.
        QString &rate = f.session.doc.schedules.ScheduleARows.at(scheduleATableRow(1, 1), 4);
        rate = QStringLiteral("20.00");
        gui::CheckReturnWindow &window = gui::showCheckReturn(*f.window);
        auto *recalculate = window.findChild<QPushButton *>(QStringLiteral("cmdRecalculate"));
        QVERIFY(itemWithCode(window.findingList(), "SA-STALE"));
        QVERIFY(recalculate->isEnabled());

        recalculate->click();
        QVERIFY(!HasStaleFigures(f.session.doc));
        QCOMPARE(window.findingList()->topLevelItemCount(), 0);
        QVERIFY(!recalculate->isEnabled());
        // Recalculating clears the stale findings and disables the button, yet the rate that was
        // typed stays 20.00.
        QCOMPARE(rate, QStringLiteral("20.00"));
    }
};

QTEST_MAIN(CheckWindowTest)
#include "test_check_window.moc"
