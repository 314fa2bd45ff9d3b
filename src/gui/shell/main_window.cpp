/*
 * Builds and runs the program's main window: the menu bar, the toolbar with its clock panel, the
 * tab strip, and a client area where the entry pages are stacked and only the selected tab's page
 * is shown. Menu entries and toolbar keys reach the return in one of two ways: through the
 * MainCommands hooks, which are read only when an entry runs, or directly through the undo
 * recorder, the clock panel and the focused field. The window registers itself as the session's
 * view and its ReturnModel as the session's model, and the session calls back into it when the
 * caption changes or a return is reset or loaded. Undo and redo reach the window through the
 * model's changed signal, which refreshes only the pages that show the touched groups. Leaving
 * always goes through Exit, whether from the Exit entry or the window's close box.
 */
#include "gui/shell/main_window.h"

#include "core/commands/file_commands.h"
#include "core/commands/import_prior_year.h"
#include "core/document/page2_identity.h"
#include "core/session/caption.h"
#include "gui/pages/page_window.h"
#include "gui/shell/clock_panel.h"
#include "gui/shell/launcher.h"
#include "gui/shell/shell_utilities.h"
#include "gui/shell/toolbar_icons.h"
#include "gui/shell/undo_recorder.h"
#include "gui/widgets/accessible_names.h"
#include "gui/widgets/enter_presses_button.h"
#include "gui/widgets/field_conventions.h"
#include "gui/widgets/first_key_rule.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTabBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace karno::gui
{

namespace
{

// Button codes of the exit answers, as the program has always kept them.
constexpr int AnswerCancel = 2;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;

// How many recent-file entries the File menu holds: mnufilearray(1) to (5), placed after the
// hidden separator mnufilearray(0).
constexpr int RecentFileCount = 5;

} // namespace

// The event filters and the model come first. Then the two panels are made under the names
// Picture1 and Picture2, which must exist before they are looked up by name and put in the column.
MainWindow::MainWindow(Session &session, Launcher &launcher, QWidget *parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_launcher(launcher)
{
    setObjectName(QStringLiteral("mdiMain"));
    // The field conventions reach the session's prompter through this context.
    conventionsContext().prompter = &session.prompter;
    m_firstKeyRule = new FirstKeyRule(session, this);
    // A filter installed on the application sees the events of every widget. The destructor
    // removes both filters again.
    qApp->installEventFilter(m_firstKeyRule);
    m_enterPressesButton = new EnterPressesButton(this);
    qApp->installEventFilter(m_enterPressesButton);
    m_returnModel = new ReturnModel(session, this);
    // From here on the session reaches the return through this model. The destructor clears the
    // pointer only if it still points here.
    session.model = m_returnModel;
    m_undoRecorder = new UndoRecorder(*m_returnModel, this);
    // Every change of the return reaches showChange, which acts only on undo and redo.
    connect(m_returnModel, &ReturnModel::changed, this, &MainWindow::showChange);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    buildMenus();
    buildTopPanel();
    buildTabs();

    m_clientArea = new QWidget(central);
    m_clientArea->setObjectName(QStringLiteral("clientArea"));
    // The window watches the client area's resizes itself; see eventFilter.
    m_clientArea->installEventFilter(this);
    // These names must match the panels made by buildTopPanel and buildTabs, or findChild finds
    // nothing to put in the column.
    column->addWidget(findChild<QWidget *>(QStringLiteral("Picture1")));
    column->addWidget(findChild<QWidget *>(QStringLiteral("Picture2")));
    // Stretch 1 gives the client area all the height the two panels leave.
    column->addWidget(m_clientArea, 1);

    // The pages are children of the client area, so layoutPages can size them to it.
    m_pages = createEntryPages(session, m_clientArea);

    // The file commands of the return on the screen.
    installFileCommands(session);
    // Each lambda holds the session by reference, so the session must outlive the window. Hooks
    // left unset here, such as print or the letters, do nothing until they are set.
    m_commands.newReturn = [&session]() { FileNew(session); };
    m_commands.open = [&session]() { FileOpen(session); };
    m_commands.close = [&session]() { FileClose(session); };
    m_commands.save = [&session]() { FileSave(session); };
    m_commands.saveAs = [&session]() { FileSaveAs(session); };
    m_commands.openRecent = [&session](int index, const QString &path) { OpenRecentFile(session, index, path); };
    m_commands.importPriorYear = [&session]() { ImportPriorYear(session); };

    // Loading the window: its first caption and the recent files.
    session.view = this;
    // The view is set before the starting caption, so the session already has its view when the
    // caption is set.
    session.setCaption(startingCaption());

    nameAccessibleControls(this);
    installAccessibleNames(qApp);
}

// Undoes what the constructor placed outside the window: the two application-wide event filters
// and the session's pointers to this view and its model. Each pointer is cleared only while it
// still points here, so a registration made by another window is left as it is.
MainWindow::~MainWindow()
{
    qApp->removeEventFilter(m_firstKeyRule);
    qApp->removeEventFilter(m_enterPressesButton);
    if (m_session.view == this)
        m_session.view = nullptr;
    if (m_session.model == m_returnModel)
        m_session.model = nullptr;
}

// Adds a named action to a menu and records it in m_actions by object name, where action() and
// runToolbarKey find it. A second entry with the same name would replace the first there. The
// command runs through run(), so an empty one makes the entry do nothing.
QAction *MainWindow::addEntry(
    QMenu *menu, const char *name, const QString &caption, std::function<void()> run, const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, run]() { this->run(run); });
    menu->addAction(action);
    m_actions.insert(action->objectName(), action);
    return action;
}

// Calling an empty std::function would throw std::bad_function_call, so an unset command is
// skipped.
void MainWindow::run(const std::function<void()> &command)
{
    if (command)
        command();
}

void MainWindow::buildMenus()
{
    // Each top-level menu gets an object name so it can be found by name like the entries.
    auto menu = [this](const char *name, const QString &caption) {
        QMenu *m = menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    // The commands are looked up when an entry runs, so they can be set later.
    auto command
        = [this](std::function<void()> MainCommands::*member) { return [this, member]() { run(m_commands.*member); }; };

    // Example: command(&MainCommands::save) reads m_commands.save only when Save is chosen, so a
    // save hook set after construction still runs.
    QMenu *file = menu("mnuFile", QStringLiteral("&File"));
    addEntry(
        file, "mnuNew", QStringLiteral("New"), command(&MainCommands::newReturn), QKeySequence(Qt::CTRL | Qt::Key_N));
    addEntry(
        file, "mnuOpen", QStringLiteral("&Open ..."), command(&MainCommands::open), QKeySequence(Qt::CTRL | Qt::Key_O));
    addEntry(file, "mnuClose", QStringLiteral("&Close"), command(&MainCommands::close));
    file->addSeparator();
    // The submenu and its menu action carry the same object name, so either can be found by it.
    // Neither goes into m_actions.
    QMenu *import = file->addMenu(QStringLiteral("&Import Prior Year"));
    import->setObjectName(QStringLiteral("mnuImportPriorYearMenu"));
    import->menuAction()->setObjectName(QStringLiteral("mnuImportPriorYearMenu"));
    addEntry(import, "mnuImportPriorYear", QStringLiteral("Single Client"), command(&MainCommands::importPriorYear));
    addEntry(import, "mnuBatchImport", QStringLiteral("Multiple Clients"), command(&MainCommands::batchImport));
    file->addSeparator();
    addEntry(
        file, "mnuSave", QStringLiteral("&Save"), command(&MainCommands::save), QKeySequence(Qt::CTRL | Qt::Key_S));
    addEntry(file, "mnuSaveAs", QStringLiteral("Save &As ..."), command(&MainCommands::saveAs));
    file->addSeparator();
    addEntry(file, "mnuPrint", QStringLiteral("&Print ..."), command(&MainCommands::print),
        QKeySequence(Qt::CTRL | Qt::Key_P));
    addEntry(file, "mnuBatch", QStringLiteral("&Batch Print ..."), command(&MainCommands::batchPrint));
    addEntry(file, "mnuCheckReturn", QStringLiteral("Chec&k Return ..."), {}, QKeySequence(Qt::CTRL | Qt::Key_K));
    file->addSeparator();
    // The answer Exit gives is dropped here; the window closes itself when the preparer confirms.
    addEntry(file, "mnuExit", QStringLiteral("E&xit"), [this]() { Exit(); });

    // mnufilearray(0) is the separator above the recent files.
    auto *separator = file->addSeparator();
    separator->setObjectName(QStringLiteral("mnufilearray(0)"));
    // Hidden until showRecentFiles shows a path, so a menu with no recent files ends at Exit.
    separator->setVisible(false);
    m_recentEntries.append(separator);
    // The loop's i is both the number in the entry's name and the index handed to openRecent, from
    // 1 to 5. m_recentEntries holds the separator at 0, so entry i sits at m_recentEntries[i].
    for (int i = 1; i <= RecentFileCount; ++i) {
        const QString name = QStringLiteral("mnufilearray(%1)").arg(i);
        auto *entry = new QAction(this);
        entry->setObjectName(name);
        entry->setVisible(false);
        // The path is read from the entry's text when it is chosen, so it is whatever
        // showRecentFiles last put there.
        connect(entry, &QAction::triggered, this, [this, entry, i]() {
            if (m_commands.openRecent)
                m_commands.openRecent(i, entry->text());
        });
        file->addAction(entry);
        m_recentEntries.append(entry);
    }

    QMenu *edit = menu("mnuEdit", QStringLiteral("&Edit"));
    QAction *undo
        = addEntry(edit, "mnuUndo", QStringLiteral("&Undo       Ctrl+Z"), [this]() { m_undoRecorder->undo(); });
    QAction *redo
        = addEntry(edit, "mnuRedo", QStringLiteral("&Redo       Ctrl+Y"), [this]() { m_undoRecorder->redo(); });
    // The keys themselves are taken by the recorder, which knows when they
    // belong to the field being typed in; the menu shows what a step undoes.
    connect(&m_returnModel->undoStack(), &QUndoStack::undoTextChanged, undo,
        [undo](const QString &text) { undo->setToolTip(QStringLiteral("Undo ") + text); });
    connect(&m_returnModel->undoStack(), &QUndoStack::redoTextChanged, redo,
        [redo](const QString &text) { redo->setToolTip(QStringLiteral("Redo ") + text); });
    edit->addSeparator();
    // Cut, copy and paste are sent by slot name to whichever widget has the focus.
    addEntry(edit, "mnuCut", QStringLiteral("Cu&t          Ctrl+X"), []() { editFocusedField("cut"); });
    addEntry(edit, "mnuCopy", QStringLiteral("&Copy       Ctrl+C"), []() { editFocusedField("copy"); });
    addEntry(edit, "mnuPaste", QStringLiteral("&Paste      Ctrl+V"), []() { editFocusedField("paste"); });
    edit->addSeparator();
    addEntry(
        edit, "mnuClearElapsedTime", QStringLiteral("&Clear Time and Billing"), [this]() { m_clockPanel->clear(); });
    addEntry(
        edit, "mnuCalculator", QStringLiteral("Calcu&lator"), [this]() { emit calculatorRequested(); },
        QKeySequence(Qt::Key_F9));

    QMenu *preferences = menu("mnuPreferences", QStringLiteral("&Preferences"));
    // Each time the menu is about to open, the preferencesOpening hook runs before the preferences
    // entries appear.
    connect(preferences, &QMenu::aboutToShow, this, [this]() { run(m_commands.preferencesOpening); });
    addEntry(preferences, "mnuPrepareInfo", QStringLiteral("&Preparer's Information..."),
        command(&MainCommands::preparerInformation));
    addEntry(preferences, "mnuDefaultDirectories", QStringLiteral("Default Direc&tories..."),
        command(&MainCommands::defaultDirectories));
    // This entry is checkable but hidden, and it runs nothing.
    QAction *noRotate = addEntry(preferences, "mnuNoRotate", QStringLiteral("&Do Not Rotate Print"), {});
    noRotate->setCheckable(true);
    noRotate->setVisible(false);

    QMenu *letters = menu("mnuLetters", QStringLiteral("&Letters"));
    addEntry(letters, "mnuPreparerLetter", QStringLiteral("Preparer..."), command(&MainCommands::preparerLetter));
    addEntry(letters, "mnuBillingLetter", QStringLiteral("Billing..."), command(&MainCommands::billingLetter));

    QMenu *help = menu("mnuHelp", QStringLiteral("&Help"));
    addEntry(help, "mnuAbout", QStringLiteral("&About"), [this]() { emit aboutRequested(); });
    help->addSeparator();
    QMenu *web = help->addMenu(QStringLiteral("Orlinde on the &Web"));
    web->setObjectName(QStringLiteral("mnuWeb"));
    web->menuAction()->setObjectName(QStringLiteral("mnuWeb"));
    addEntry(web, "mnuWebHome", QStringLiteral("Orlinde &Home Page"), [this]() { showHomePage(); });
    addEntry(help, "mnuUpdate", QStringLiteral("Check for Updates"), [this]() { checkForUpdates(); });
    help->addSeparator();
    addEntry(help, "mnuHelpIndex", QStringLiteral("&Index"), [this]() { showHelpIndex(); });
}

// Builds the Picture1 panel: a fixed toolbar of eleven keys, then the clock panel, then a stretch
// that takes the rest of the row.
void MainWindow::buildTopPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 0, 8, 0);

    m_toolbar = new QToolBar(panel);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(22, 22));
    m_toolbar->setFloatable(false);
    m_toolbar->setMovable(false);
    static const char *const keys[]
        = { "New", "Open", "Save", "Print", "Cut", "Copy", "Paste", "Undo", "Redo", "Calculator", "Check" };
    for (const char *key : keys) {
        const QString name = QLatin1String(key);
        // Each key's name serves as its text, tooltip, data and object-name suffix, and it is the
        // string runToolbarKey receives.
        QAction *button = m_toolbar->addAction(toolbarIcon(name), name);
        button->setObjectName(QStringLiteral("Toolbar1_") + name);
        button->setData(name);
        button->setToolTip(name);
        connect(button, &QAction::triggered, this, [this, name]() { runToolbarKey(name); });
        // Separators after Print and Redo split the keys into file, editing and tool groups.
        if (name == QLatin1String("Print") || name == QLatin1String("Redo"))
            m_toolbar->addSeparator();
    }
    row->addWidget(m_toolbar);
    // The clock sits right after the toolbar, so its check box keeps its
    // place however long the time and the billing amount grow.
    row->addSpacing(16);
    m_clockPanel = new ClockPanel(m_session, panel);
    row->addWidget(m_clockPanel);
    // The stretch after the clock keeps both the toolbar and the clock at the left.
    row->addStretch(1);
}

// Builds the Picture2 panel: the tab strip, with one tab per caption from tabCaptions(), and the
// keys that move between tabs and open help.
void MainWindow::buildTabs()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture2"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 2, 0, 0);
    m_tabs = new QTabBar(panel);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(true);
    // The strip spreads over the window's width but never holds the window
    // wider than the preparer wants it: narrow, it scrolls.
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setSizePolicy(QSizePolicy::Ignored, m_tabs->sizePolicy().verticalPolicy());
    for (const QString &caption : tabCaptions())
        m_tabs->addTab(caption);
    row->addWidget(m_tabs);
    // Every change of the selected tab shows its page through tabChanged. Choosing the tab that is
    // already selected is covered by selectTab.
    connect(m_tabs, &QTabBar::currentChanged, this, &MainWindow::tabChanged);

    // Each key moves one tab forward (1) or back (-1). Ctrl+Shift+Tab is listed with both Backtab
    // and Tab, so the combination is caught whichever key code it arrives with.
    const struct {
        QKeySequence keys;
        int step;
    } tabKeys[] = {
        { QKeySequence(Qt::CTRL | Qt::Key_Tab), 1 },
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1 },
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1 },
        { QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1 },
        { QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1 },
    };
    // F1 opens the help chapter of whichever tab is selected when it is pressed.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this,
        [this]() { ShowHelpChapter(helpChapterOfTab(m_tabs->currentIndex()), m_launcher, m_session.prompter); });
    for (const auto &tabKey : tabKeys) {
        auto *shortcut = new QShortcut(tabKey.keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = tabKey.step]() { stepTab(step); });
    }
    // The height is taken after the tabs are added, so the size hint includes their captions.
    conventionsContext().tabStripHeight = m_tabs->sizeHint().height();
}

// The four file keys and Check trigger the menu actions by name, so they do exactly what those
// entries do. buildMenus must have run first, since a missing name gives a null action.
void MainWindow::runToolbarKey(const QString &key)
{
    // What a key runs; any other key does nothing.
    if (key == QLatin1String("New"))
        m_actions.value(QStringLiteral("mnuNew"))->trigger();
    else if (key == QLatin1String("Open"))
        m_actions.value(QStringLiteral("mnuOpen"))->trigger();
    else if (key == QLatin1String("Save"))
        m_actions.value(QStringLiteral("mnuSave"))->trigger();
    else if (key == QLatin1String("Print"))
        m_actions.value(QStringLiteral("mnuPrint"))->trigger();
    else if (key == QLatin1String("Cut"))
        editFocusedField("cut");
    else if (key == QLatin1String("Copy"))
        editFocusedField("copy");
    else if (key == QLatin1String("Paste"))
        editFocusedField("paste");
    else if (key == QLatin1String("Undo"))
        m_undoRecorder->undo();
    else if (key == QLatin1String("Redo"))
        m_undoRecorder->redo();
    else if (key == QLatin1String("Calculator"))
        emit calculatorRequested();
    else if (key == QLatin1String("Check"))
        m_actions.value(QStringLiteral("mnuCheckReturn"))->trigger();
}

// invokeMethod calls the slot by name, right away, on the focused widget. With no focused widget
// nothing happens.
void MainWindow::editFocusedField(const char *command)
{
    // Text fields of every kind have these four as slots; other widgets ignore them.
    if (QWidget *field = QApplication::focusWidget())
        QMetaObject::invokeMethod(field, command);
}

// Entry i shows paths[i-1] for i from 1 to 5, and paths after the fifth are ignored. Example: with
// two paths, entries 1 and 2 show them, while entries 3 to 5 keep their old text and visibility.
// Any shown path also shows the separator; nothing here hides an entry again.
void MainWindow::showRecentFiles(const QStringList &paths)
{
    for (int i = 1; i <= RecentFileCount; ++i) {
        const QString path = i <= paths.size() ? paths.at(i - 1) : QString();
        // An empty entry keeps what it showed.
        if (path.isEmpty())
            continue;
        m_recentEntries[i]->setText(path);
        m_recentEntries[i]->setVisible(true);
        m_recentEntries[0]->setVisible(true);
    }
}

// Always returns five texts, from entries 1 to 5, including the empty text of entries never shown.
QStringList MainWindow::recentFiles() const
{
    QStringList paths;
    for (int i = 1; i <= RecentFileCount; ++i)
        paths.append(m_recentEntries[i]->text());
    return paths;
}

// QList::value gives null for an index with no page, such as -1 when no tab is selected.
PageWindow *MainWindow::currentPage() const
{
    return m_pages.tabPages.value(m_tabs->currentIndex());
}

QWidget *MainWindow::homeField() const
{
    PageWindow *page = currentPage();
    return page ? page->fieldForTab() : nullptr;
}

// QTabBar emits currentChanged only when the index changes. Choosing the selected tab again
// therefore calls tabChanged directly, which shows and focuses its page anew.
void MainWindow::selectTab(int index)
{
    if (m_tabs->currentIndex() == index)
        tabChanged(index);
    else
        m_tabs->setCurrentIndex(index);
}

// Walks at most count steps round the strip, skipping disabled or hidden tabs. Example: with 7
// tabs, index 0 and step -1, (0 - 1 + 7) % 7 gives 6. If only the current tab can be chosen, the
// walk comes back to it and selectTab shows it again. If no tab can be chosen, nothing happens.
void MainWindow::stepTab(int step)
{
    const int count = m_tabs->count();
    int index = m_tabs->currentIndex();
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        if (m_tabs->isTabEnabled(index) && m_tabs->isTabVisible(index)) {
            selectTab(index);
            return;
        }
    }
}

// Hides the six fixed pages and the previous tab's page, then shows and raises the new one.
// m_previousTab starts at 0 and is updated before the page is checked, so an index with no page
// still becomes the previous tab.
void MainWindow::tabChanged(int index)
{
    static const QStringList hiddenFirst
        = { QStringLiteral("frmPage1"), QStringLiteral("frmPage2"), QStringLiteral("frmSchedules"),
              QStringLiteral("frmExtension"), QStringLiteral("frmNoteGeneral"), QStringLiteral("frmQHTC") };
    // byName must find each of these names, since its result is used without a check.
    for (const QString &name : hiddenFirst)
        m_pages.byName(name)->hide();
    if (PageWindow *previous = m_pages.tabPages.value(m_previousTab))
        previous->hide();
    m_previousTab = index;
    PageWindow *page = m_pages.tabPages.value(index);
    if (!page)
        return;
    page->show();
    page->raise();
    // Before Page 2 is shown, it takes page 1's identity and the taxpayer number into the session,
    // then shows the return with them.
    if (page->objectName() == QLatin1String("frmPage2")) {
        FollowPage1Identity(m_session.doc);
        m_session.state.lblFEIN_SSN = m_session.doc.page1.TaxpayerIDNo;
        page->showReturn();
    }
    // The keyboard goes with the page: typing goes on at once.
    page->focusFieldForTab();
}

// Sizes every page to fill the client area, sizing the current page last.
void MainWindow::layoutPages()
{
    const QRect area(QPoint(0, 0), m_clientArea->size());
    PageWindow *current = currentPage();
    for (PageWindow *page : m_pages.tabPages)
        if (page != current)
            page->setGeometry(area);
    if (current)
        current->setGeometry(area);
}

// Only the client area's resize events are acted on, and every event still goes on to the base
// class.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_clientArea && event->type() == QEvent::Resize)
        clientAreaResized();
    return QMainWindow::eventFilter(watched, event);
}

// The first resize seen clears StartupFlag, so that resize skips the layout and each later one
// lays the pages out.
void MainWindow::clientAreaResized()
{
    // The first resize during start-up lays nothing out.
    if (!m_session.state.StartupFlag)
        layoutPages();
    m_session.state.StartupFlag = false;
}

// Asks at most two questions and records the outcome in the session state. ExitRequested is set
// first, so closeEvent, reached through close(), accepts at once instead of asking again.
bool MainWindow::Exit()
{
    AppState &state = m_session.state;
    state.ExitRequested = true;
    // With unsaved edits there are three outcomes. Cancel stops here and records the cancel code;
    // Yes saves through the session's save command if one is set; No goes on without saving.
    if (state.FormsChanged) {
        const Answer answer = m_session.prompter.ask(
            { QStringLiteral("Exit"), QStringLiteral("Tax Forms Changed -- Do you wish to Save before exit?"),
                ButtonSet::YesNoCancel, Answer::Cancel, MessageIcon::Question });
        if (answer == Answer::Cancel) {
            state.ExitAnswer = AnswerCancel;
            state.ExitRequested = false;
            return false;
        }
        if (answer == Answer::Yes && m_session.saveCommand)
            m_session.saveCommand();
    }
    // This question defaults to No, so pressing Enter alone does not end the program.
    const Answer sure = m_session.prompter.ask({ applicationTitle(), QStringLiteral("Are you sure you want to exit?"),
        ButtonSet::YesNo, Answer::No, MessageIcon::Critical });
    state.ExitAnswer = sure == Answer::Yes ? AnswerYes : AnswerNo;
    if (sure != Answer::Yes) {
        state.ExitRequested = false;
        return false;
    }
    // close() runs closeEvent while ExitRequested is still set, so the window closes without
    // further questions; exitConfirmed is emitted after it.
    close();
    emit exitConfirmed();
    return true;
}

// The close() that Exit makes arrives with ExitRequested set and is accepted. Any other close,
// such as the close box, runs Exit and closes only if it answers yes.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_session.state.ExitRequested) {
        event->accept();
        return;
    }
    if (Exit())
        event->accept();
    else
        event->ignore();
}

void MainWindow::captionChanged(const QString &caption)
{
    setWindowTitle(caption);
}

// Tabs 1 and 2 are the Page 2 and Schedules tabs, whose captions can change with the return.
void MainWindow::refreshTabCaptions()
{
    m_tabs->setTabText(1, m_session.state.Page2TabCaption);
    m_tabs->setTabText(2, m_session.state.SchedulesTabCaption);
}

// Shows a new return. The first-key rule is armed for the pages that follow New, tab 0 is
// selected, every page shows the return, and three pages scroll to the top. The focus is set last,
// on frmPage1's TaxpayerIDNo field if it has one, so it replaces the focus selectTab gave that
// page's tab field.
void MainWindow::returnReset()
{
    m_firstKeyRule->arm(FirstKeyRule::pagesAfterNew());
    m_clockPanel->showReturn();
    refreshTabCaptions();
    selectTab(0);
    for (PageWindow *page : m_pages.tabPages)
        page->showReturn();
    m_pages.location->showReturn();
    for (const char *name : { "frmPage1", "frmSchedules", "frmExtension" })
        m_pages.byName(QLatin1String(name))->scrollToTop();
    if (auto *id = m_pages.byName(QStringLiteral("frmPage1"))->findChild<QWidget *>(QStringLiteral("TaxpayerIDNo")))
        id->setFocus();
}

// After a save, the rule is armed again with the pages for that case.
void MainWindow::firstKeyRuleRearmed()
{
    m_firstKeyRule->arm(FirstKeyRule::pagesAfterSave());
}

// A loaded return is shown like a new one, but it keeps the selected tab, the scroll positions and
// the focus, and it does not arm the first-key rule.
void MainWindow::returnLoaded()
{
    m_clockPanel->showReturn();
    refreshTabCaptions();
    for (PageWindow *page : m_pages.tabPages)
        page->showReturn();
    m_pages.location->showReturn();
}

namespace
{

// The groups of the return each page shows; a page shows its own group's
// grids too.
QStringList groupsShownBy(const QString &formName)
{
    static const QHash<QString, QStringList> groups {
        { QStringLiteral("frmPage1"), { QStringLiteral("page1") } },
        // Page 2 shows page 1's taxpayer number.
        { QStringLiteral("frmPage2"), { QStringLiteral("page2"), QStringLiteral("page1") } },
        { QStringLiteral("frmSchedules"), { QStringLiteral("schedules"), QStringLiteral("locations") } },
        { QStringLiteral("frmExtension"),
            { QStringLiteral("extension"), QStringLiteral("page1"), QStringLiteral("page2") } },
        { QStringLiteral("frmNoteGeneral"), { QStringLiteral("notes") } },
        { QStringLiteral("frmD3D4"), { QStringLiteral("d3d4") } },
        { QStringLiteral("frmQHTC"), { QStringLiteral("qhtc") } },
        { QStringLiteral("frmLocation"), { QStringLiteral("locations") } },
    };
    // A form missing from the table gets an empty list, so that page is shown anew only while it
    // is current.
    return groups.value(formName);
}

} // namespace

// The current page is always shown anew, and so is any page, the location page included, whose
// groups the change touches. Example: a change touching locations refreshes the pages named
// frmSchedules and frmLocation even when neither is current.
void MainWindow::showChange(const ReturnChange &change)
{
    // What the preparer typed is on the screen already, and a new or opened
    // return was shown as it was read.
    if (change.origin != ReturnChange::Origin::Undo && change.origin != ReturnChange::Origin::Redo)
        return;
    // The tab captions come from the session state and are refreshed on every undo or redo.
    refreshTabCaptions();
    PageWindow *current = currentPage();
    QList<PageWindow *> pages = m_pages.tabPages;
    pages << m_pages.location;
    for (PageWindow *page : pages) {
        const QStringList groups = groupsShownBy(page->objectName());
        const bool shown = page == current
            || std::any_of(groups.begin(), groups.end(), [&](const QString &group) { return change.touches(group); });
        if (shown)
            page->showReturn();
    }
}

void MainWindow::showHelpIndex()
{
    ShowHelpTopic(1, m_launcher, m_session.prompter);
}

void MainWindow::showHomePage()
{
    // The gui:: qualifier calls the free function of the same name rather than this member, which
    // would call itself.
    gui::showHomePage(m_launcher, this);
}

void MainWindow::checkForUpdates()
{
    // Likewise the free function, which takes the prompter for its messages.
    gui::checkForUpdates(m_launcher, m_session.prompter, this);
}

} // namespace karno::gui
