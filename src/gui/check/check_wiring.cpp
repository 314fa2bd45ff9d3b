/*
 * Connects the Check Return menu action, keeps a single CheckReturnWindow per main window (found
 * by its object name), and before printing asks whether the findings should be looked at first.
 */
#include "check_wiring.h"

#include "check_return_window.h"
#include "core/check/check_return.h"
#include "gui/shell/main_window.h"

#include <QAction>
#include <QTreeWidget>

namespace karno::gui
{

void connectCheckReturn(MainWindow &window)
{
    QObject::connect(window.action(QStringLiteral("mnuCheckReturn")), &QAction::triggered, &window,
        [&window]() { showCheckReturn(window); });
}

CheckReturnWindow &showCheckReturn(MainWindow &window)
{
    auto *checkWindow = window.findChild<CheckReturnWindow *>(QStringLiteral("frmCheckReturn"));
    // A new window checks the return in its constructor, so only an existing one needs recheck.
    if (!checkWindow)
        checkWindow = new CheckReturnWindow(window);
    else
        checkWindow->recheck();
    checkWindow->show();
    checkWindow->raise();
    checkWindow->findingList()->setFocus(Qt::OtherFocusReason);
    return *checkWindow;
}

bool offerCheckBeforePrinting(MainWindow &window)
{
    Session &session = window.session();
    const FindingCounts counts = countFindings(CheckReturn(session.doc));
    // A return without findings prints without a question.
    if (counts.errors == 0 && counts.warnings == 0)
        return true;
    Question question;
    question.title = QStringLiteral("Check Return");
    question.text = QStringLiteral("The check of this return found %1 error(s) and %2 warning(s).\n\n"
                                   "Look at them before printing?")
                        .arg(counts.errors)
                        .arg(counts.warnings);
    question.buttons = ButtonSet::YesNoCancel;
    question.defaultAnswer = Answer::Yes;
    question.icon = MessageIcon::Question;
    // Yes opens the findings and stops printing, No prints anyway, and Cancel or any other answer
    // stops printing.
    switch (session.prompter.ask(question)) {
    case Answer::Yes:
        showCheckReturn(window);
        return false;
    case Answer::No:
        return true;
    default:
        return false;
    }
}

} // namespace karno::gui
