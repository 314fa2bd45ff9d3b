/*
 * Assembles the desktop program around one MainWindow. The constructor points the session at the
 * settings, then wires the menus, tools, letters, printing, office, return checking and asset
 * import. Dialogs and tool windows are created on first use, parented to the main window and held
 * by QPointer, so a window deleted elsewhere is built again on its next use. startupSteps hands
 * start-up closures that act on these same settings and on this window.
 */
#include "gui/shell/desktop_shell.h"

#include "core/letters/letter_editor_model.h"
#include "core/settings/first_run_migration.h"
#include "core/settings/settings.h"
#include "gui/assets/import_assets_wiring.h"
#include "gui/batch/batch_finder_window.h"
#include "gui/check/check_wiring.h"
#include "gui/dialogs/about_dialog.h"
#include "gui/dialogs/default_directories_dialog.h"
#include "gui/dialogs/preparer_dialog.h"
#include "gui/letters/letter_editor_window.h"
#include "gui/office/office_wiring.h"
#include "gui/printing/print_wiring.h"
#include "gui/shell/shell_utilities.h"
#include "gui/tools/calculator_window.h"

#include <QAction>

namespace karno::gui
{

DesktopShell::DesktopShell(Session &session, Settings &settings, Launcher &launcher)
    : m_session(session)
    , m_settings(settings)
    , m_launcher(launcher)
    , m_window(std::make_unique<MainWindow>(session, launcher))
{
    session.settings = &settings;
    connectSettings();
    connectTools();
    connectLettersAndPrinting();
    installOffice(*m_window, settings);
    connectCheckReturn(*m_window);
    connectImportAssets(*m_window, &settings);
}

DesktopShell::~DesktopShell()
{
    // Members are destroyed in reverse order after this body, so m_letters goes before m_window.
    // Deleting the editor here keeps it from outliving the LetterEditorModel it was built on, as
    // it would if it died only with the main window.
    if (m_letterEditor)
        delete m_letterEditor.data();
    // The session is held by reference and outlives this object, so its lettersFirstTimeSetUp is
    // cleared here.
    if (m_session.lettersFirstTimeSetUp)
        m_session.lettersFirstTimeSetUp = nullptr;
}

StartupSteps DesktopShell::startupSteps()
{
    StartupSteps steps;
    // Each step captures this, so start-up must run them while the shell exists.
    steps.firstRunMigration = [this]() { FirstRunMigration(m_settings, yearlyMarkerName()); };
    steps.loadRecentFiles = [this]() { m_settings.recentFiles.load(m_settings.file); };
    steps.readSettingsIntoForms = [this]() {
        m_settings.loadAtStartUp();
        m_window->action(QStringLiteral("mnuNoRotate"))->setChecked(m_settings.mnuNoRotate);
    };
    return steps;
}

void DesktopShell::connectSettings()
{
    // The File menu shows the recent files whenever the list changes.
    auto showRecent = [this]() {
        QStringList paths;
        // Recent-file entries are numbered from 1 up to and including RecentFileCount.
        for (int i = 1; i <= RecentFileCount; ++i)
            paths.append(m_settings.recentFiles.entry(i));
        m_window->showRecentFiles(paths);
    };
    connect(&m_settings.recentFiles, &RecentFiles::changed, this, showRecent);

    MainCommands &commands = m_window->commands();
    QAction *noRotate = m_window->action(QStringLiteral("mnuNoRotate"));
    // Rereads the stored setting each time the preferences open, so the check mark matches it even
    // if it changed elsewhere.
    commands.preferencesOpening = [this, noRotate]() {
        m_settings.readDoNotRotatePrint();
        noRotate->setChecked(m_settings.mnuNoRotate);
    };
    // The check mark is set from the toggled setting rather than left to the action's own
    // toggling, so menu and settings cannot drift apart.
    connect(noRotate, &QAction::triggered, this, [this, noRotate]() {
        m_settings.toggleDoNotRotatePrint();
        noRotate->setChecked(m_settings.mnuNoRotate);
    });
    commands.preparerInformation = [this]() { preparerDialog().openDialog(); };
    commands.defaultDirectories = [this]() {
        DefaultDirectoriesDialog &dialog = defaultDirectoriesDialog();
        dialog.show();
        // raise brings forward a dialog that is already open and possibly behind the main window.
        dialog.raise();
    };
}

void DesktopShell::connectTools()
{
    connect(m_window.get(), &MainWindow::calculatorRequested, this, [this]() { calculator().open(); });
    connect(m_window.get(), &MainWindow::aboutRequested, this, &DesktopShell::showAbout);
}

void DesktopShell::connectLettersAndPrinting()
{
    m_letters = std::make_unique<LetterEditorModel>(m_session);
    installLetterEditorModel(m_session, *m_letters);
    // Owned by the main window, so that it stays above it while open.
    m_letterEditor = new LetterEditorWindow(*m_letters, m_window.get());
    m_letterEditor->hide();

    MainCommands &commands = m_window->commands();
    commands.preparerLetter = [this]() { m_letterEditor->showLetter(LetterKind::Preparer); };
    commands.billingLetter = [this]() { m_letterEditor->showLetter(LetterKind::Billing); };

    connectPrinting(*m_window);
    commands.batchImport = [this]() { openBatchFinder(true); };
    commands.batchPrint = [this]() { openBatchFinder(false); };
}

BatchFinderWindow *DesktopShell::batchFinder() const
{
    return m_finder;
}

BatchFinderWindow &DesktopShell::openBatchFinder(bool importMode)
{
    // The session's batch flags are set before the finder is built or shown, also when an existing
    // finder is reused.
    m_session.state.BatchImportMode = importMode;
    m_session.state.BatchActive = true;
    // A finder left open in the other mode is loaded anew for this one.
    if (m_finder && m_finder->importMode() != importMode)
        delete m_finder.data();
    if (!m_finder) {
        m_finder = new BatchFinderWindow(m_session, importMode, m_window.get());
        connect(m_finder, &BatchFinderWindow::printRequested, this, [this]() {
            BatchFinderWindow *finder = m_finder;
            BatchPrintSource source;
            source.selectedFiles = [finder]() { return finder ? finder->selectedFiles() : QStringList(); };
            // Each selected path is opened as a return through the session for batch printing.
            source.openReturn = [this](const QString &path) { return openForBatchPrint(m_session, path); };
            source.showFinder = [finder]() {
                if (finder)
                    finder->show();
            };
            ShowBatchPrintDialog(*m_window, std::move(source));
        });
    }
    // Runs for both a new and a reused finder, so the call always ends with it visible and in
    // front.
    m_finder->show();
    m_finder->raise();
    return *m_finder;
}

PreparerDialog &DesktopShell::preparerDialog()
{
    if (!m_preparer)
        m_preparer = new PreparerDialog(m_settings, m_window.get());
    return *m_preparer;
}

DefaultDirectoriesDialog &DesktopShell::defaultDirectoriesDialog()
{
    if (!m_directories)
        m_directories = new DefaultDirectoriesDialog(m_settings, m_window.get());
    return *m_directories;
}

CalculatorWindow &DesktopShell::calculator()
{
    if (!m_calculator)
        m_calculator = new CalculatorWindow(m_session.prompter, m_window.get());
    return *m_calculator;
}

void DesktopShell::showAbout()
{
    // A modal dialog on the stack, gone when exec returns. Its system information request goes to
    // the launcher.
    AboutDialog about(m_window.get());
    connect(&about, &AboutDialog::systemInfoRequested, this,
        [this]() { showSystemInformation(m_launcher, m_session.prompter); });
    about.exec();
}

} // namespace karno::gui
