/*
 * Fills the main window's command slots with lambdas that hold its session by reference, so the
 * session must outlive the commands.
 */
#include "shell_wiring.h"

#include "core/session/caption.h"
#include "main_window.h"
#include "print_wiring.h"

namespace karno::gui
{

void connectCommands(MainWindow &window)
{
    Session &session = window.session();
    MainCommands &commands = window.commands();

    commands.newReturn = [&session]() {
        session.prompter.setBusy(true);
        session.NewReturn();
        session.prompter.setBusy(false);
    };
    commands.close = [&session]() {
        // The file name and caption are cleared only when NewReturn reports success.
        if (!session.NewReturn())
            return;
        session.state.CurrentFileName.clear();
        session.setCaption(emptiedCaption());
    };
    connectPrinting(window);
}

} // namespace karno::gui
