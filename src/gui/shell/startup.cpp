/*
 * Runs start-up in a fixed order. First comes the migration step, then a splash shown while the
 * main window is disabled and its pages are sized, then the settings steps. Last, the main window
 * is shown on its first tab and any command-line return is opened. Optional steps arrive as
 * StartupSteps functions, and run() skips an empty one.
 */
#include "gui/shell/startup.h"

#include "core/session/caption.h"
#include "core/commands/file_commands.h"
#include "gui/pages/page_window.h"
#include "gui/shell/main_window.h"
#include "gui/shell/splash_window.h"
#include "gui/shell/window_helpers.h"
#include "gui/widgets/first_key_rule.h"

#include <QTabBar>

namespace karno::gui
{

namespace
{
void run(const std::function<void()> &step)
{
    if (step)
        step();
}
} // namespace

void runStartup(MainWindow &window, const StartupSteps &steps)
{
    Session &session = window.session();

    run(steps.firstRunMigration);

    SplashWindow splash;
    splash.setTitle(QStringLiteral("Welcome to KARNO - ") + QString::number(TaxYear));
    splash.setStatus(QString());
    splash.setBottom(QString());
    splash.show();
    // Painted at once, since the steps below run without returning to the event loop.
    splash.repaint();
    splash.setProgress(0);

    // The main window loads: its first caption and the recent files.
    window.setEnabled(false);
    session.state.StartupFlag = true;
    session.setCaption(startingCaption());
    run(steps.loadRecentFiles);
    window.clientAreaResized();

    // The pages load behind the splash, each sized to the client area.
    const QRect area(QPoint(0, 0), window.clientArea()->size());
    const EntryPages &pages = window.pages();
    struct Stage {
        const char *status;
        int progress;
        QStringList forms;
    };
    // The steps add up to 100 (0+25+0+25+25+25). A null status keeps the line shown before, so the
    // first stage sizes its two forms while the status is still empty.
    const Stage stages[] = {
        { nullptr, 0, { QStringLiteral("frmD3D4"), QStringLiteral("frmQHTC") } },
        { "Loading Extensions", 25, { QStringLiteral("frmExtension") } },
        { "Loading Location", 0, { QStringLiteral("frmLocation") } },
        { "Loading General Notes", 25, { QStringLiteral("frmNoteGeneral") } },
        { "Loading Page 2", 25, { QStringLiteral("frmSchedules") } },
        { "Loading Page 1", 25, { QStringLiteral("frmPage1") } },
    };
    for (const Stage &stage : stages) {
        if (stage.status)
            splash.setStatus(QLatin1String(stage.status));
        splash.addProgress(stage.progress);
        // The location form keeps its own size; the pages fill the client area.
        for (const QString &form : stage.forms)
            if (PageWindow *page = pages.byName(form); page && page != pages.location)
                page->setGeometry(area);
    }

    window.firstKeyRule().arm(FirstKeyRule::allPages());
    run(steps.readSettingsIntoForms);
    // The letters' first-time set-up runs only when the session has one.
    if (session.lettersFirstTimeSetUp)
        session.lettersFirstTimeSetUp(session);

    splash.setStatus(QString());
    splash.setBottom(QStringLiteral("Thanks for waiting."));
    splash.setStatus(QStringLiteral("P.S., Thanks for choosing Orlinde, Inc!"));
    splash.setProgress(100);
    // The finished splash stays up for pauseSeconds before it closes.
    PauseSeconds(steps.pauseSeconds);
    splash.close();

    SizeAndCenterForm(&window, 800, 600);
    session.setCaption(startedCaption());
    window.show();
    window.selectTab(0);
    window.setEnabled(true);
    // Opened only once the window is shown and enabled.
    OpenNamedFile(session, steps.returnFile);
}

} // namespace karno::gui
