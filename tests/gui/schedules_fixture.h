/*
 * Test fixture that starts a new return in a shown main window and opens the Schedules tab, then
 * gives tests ways to reach its grids, cells and footers. It also drives them with keystrokes that
 * go to whichever widget has focus, reads the document's Page 2 grid directly, and steps through
 * the location form. Key input depends on the window being active, which the constructor waits
 * for. Grid rows and columns passed in are 1-based where the helpers convert them.
 */
#pragma once

#include "gui/schedules/schedules_page.h"
#include "gui/table/table_view.h"
#include "gui/widgets/field_conventions.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace karno::test
{

using gui::TableView;

// The main window shown on the Schedules tab of a new return.
struct SchedulesFixture : ShellFixture {
    // Null if the page named frmSchedules is not a SchedulesPage, because qobject_cast returns
    // null on a failed cast.
    gui::SchedulesPage *schedules = nullptr;

    SchedulesFixture()
    {
        // Routes the field conventions' prompts to the scripted prompter so no real message box
        // blocks a test.
        gui::conventionsContext().prompter = &prompter;
        session.NewReturn();
        window->resize(1000, 800);
        window->show();
        // Index 2 is the Schedules tab that `schedules` is looked up from below.
        window->selectTab(2);
        schedules = qobject_cast<gui::SchedulesPage *>(page("frmSchedules"));
        // Key clicks go to QApplication::focusWidget(), which needs an active window; a failure
        // here only warns, and later key steps may then miss their target.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("main window not active");
    }

    TableView *grid(const char *name) const { return schedules->grid(name); }

    QString cell(const char *gridName, int row, int column) const { return grid(gridName)->cellText(row, column); }

    // Finds any TableView child by object name, including grids that SchedulesPage::grid does not
    // return.
    TableView *headingGrid(const char *name) const { return schedules->findChild<TableView *>(QLatin1String(name)); }
    QString footer(const char *name, int row, int column) const
    {
        const QAbstractItemModel *model = headingGrid(name)->model();
        // The caller's row and column are 1-based; the model index is 0-based, so footer(1, 1)
        // reads model cell (0, 0).
        return model->index(row - 1, column - 1).data().toString();
    }

    // Keys go where the focus is: the grid, or the cell editor it opened.
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }

    // Types each text into a cell of `row` from column 1, with Enter after each.
    void typeRow(const char *gridName, int row, const QStringList &cells)
    {
        TableView *g = grid(gridName);
        g->setFocus();
        // Starting at column 1 means the first text goes to the row's first cell; each Enter moves
        // the editor on to the next cell.
        g->setActiveCell(row, 1);
        for (const QString &text : cells) {
            type(text);
            press(Qt::Key_Return);
        }
    }

    // Reads the document's grid directly, bypassing the view, to check what the typed input
    // stored.
    QString page2(int row, int column) const { return session.doc.page2.grdComputationOfPPT.at(row, column); }

    QWidget *form(const char *name) const { return window->findChild<QWidget *>(QLatin1String(name)); }
    template <typename T> T *field(const char *formName, const char *name) const
    {
        return form(formName)->findChild<T *>(QLatin1String(name));
    }

    void switchLocation(Qt::ArrowType direction, int steps = 1)
    {
        // Opens the location form; the arrow clicks only change the location shown there until
        // pressOk confirms it.
        QTest::mouseClick(field<QPushButton>("frmSchedules", "cmdLocation"), Qt::LeftButton);
        const char *arrow = direction == Qt::UpArrow ? "UpDown1Up" : "UpDown1Down";
        for (int i = 0; i < steps; ++i)
            field<QToolButton>("frmLocation", arrow)->click();
    }
    void pressOk() { field<QPushButton>("frmLocation", "cmdOKLocation")->click(); }
};

} // namespace karno::test
